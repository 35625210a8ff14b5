// The local leaderboard's file, leaderboard.json beside the preferences: per board the best
// score and the most recent reports (score and ISO date), written atomically after each report
// (files/AtomicFile; a failed write is tried again on later ticks with a growing wait). A
// damaged file is moved aside as a numbered leaderboard.json.corrupt copy, logged, and a fresh
// board starts; one with entries of the wrong type keeps the rest, logs each dropped entry and
// keeps the original as such a copy; a file that cannot be read now is left alone and never
// written over. A store that may write removes the temporary files a crash left; one that may
// not (a second vexlo on the data folder) keeps its reports in memory. Depends on
// files/, nlohmann-json, JsonParse and Log. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/AtomicFile.h"
#include "files/WriteRetry.h"

namespace vexlo::platform::online {

class LeaderboardStore {
  public:
    static constexpr const char* kFileName = "leaderboard.json";
    static constexpr std::size_t kRecentReports = 10;
    // A board file of ours stays far below this; a larger one is damaged.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    struct Report {
        std::int64_t score = 0;
        std::string date;  // ISO 8601 local time
    };
    struct Board {
        std::int64_t best = 0;
        std::vector<Report> recent;  // newest first
    };
    using Boards = std::map<std::string, Board>;

    // mayWrite false: another store owns the data folder, so nothing is ever written here.
    explicit LeaderboardStore(std::filesystem::path file, bool mayWrite = true);

    // The boards of a file's text; none when it is not a JSON object. Entries of the wrong
    // type are dropped, each named in `dropped` (escaped, at most kMaxDroppedLines and one line
    // counting the rest); scores outside 0 to 2^63-1 are of the wrong type.
    static std::optional<Boards> Parse(std::string_view text, std::vector<std::string>& dropped);
    static std::optional<Boards> Parse(std::string_view text) {
        std::vector<std::string> dropped;
        return Parse(text, dropped);
    }
    static constexpr std::size_t kMaxDroppedLines = 10;

    // Records one report and saves; false (logged) when the file could not be written.
    bool Record(const std::string& boardId, std::int64_t score, const std::string& date);
    // Once a frame: tries a failed save again when its wait is over (`now` in seconds).
    void SaveIfDue(double now);
    const Board* Find(const std::string& boardId) const;
    const std::filesystem::path& file() const { return file_; }
    bool Dirty() const { return dirty_; }

    // Test seams of every write (see files::AtomicFile::Hooks).
    void SetWriteHooks(files::AtomicFile::Hooks hooks) { hooks_ = std::move(hooks); }

  private:
    void Load();
    // Logs what was dropped and keeps the original beside the file.
    void KeepOriginal(const std::string& text, const std::vector<std::string>& dropped);
    void SetAside(const std::string& why);
    void StopWriting(const std::string& why);
    bool Save();

    std::filesystem::path file_;
    bool mayWrite_;
    Boards boards_;
    bool dirty_ = false;
    bool lastSaveFailed_ = false;
    bool unsyncedSaid_ = false;
    files::WriteRetry retry_;
    double now_ = 0;  // the time of the last tick, for a failed save in between
    files::AtomicFile::Hooks hooks_;
};

}  // namespace vexlo::platform::online
