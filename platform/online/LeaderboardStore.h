// The local leaderboard's file, leaderboard.json beside the preferences: per board the best
// score and the most recent reports (score and ISO date), written atomically after each report.
// A corrupt file is kept aside as leaderboard.json.corrupt, logged, and a fresh board starts.
// Depends on nlohmann-json, JsonParse, AtomicFile and Log. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vexlo::platform::online {

class LeaderboardStore {
  public:
    static constexpr const char* kFileName = "leaderboard.json";
    static constexpr std::size_t kRecentReports = 10;

    struct Report {
        std::int64_t score = 0;
        std::string date;  // ISO 8601 local time
    };
    struct Board {
        std::int64_t best = 0;
        std::vector<Report> recent;  // newest first
    };

    explicit LeaderboardStore(std::filesystem::path file);

    // Records one report and saves; false (logged) when the file could not be written.
    bool Record(const std::string& boardId, std::int64_t score, const std::string& date);
    const Board* Find(const std::string& boardId) const;
    const std::filesystem::path& file() const { return file_; }

  private:
    void Load();
    bool Save() const;

    std::filesystem::path file_;
    std::map<std::string, Board> boards_;
};

}  // namespace vexlo::platform::online
