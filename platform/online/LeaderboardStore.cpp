// The local leaderboard file.
#include "platform/online/LeaderboardStore.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "json/JsonParse.h"
#include "platform/os/Log.h"
#include "platform/os/LogText.h"

namespace vexlo::platform::online {

namespace {

using files::AtomicFile;
using files::ReadResult;
using files::WriteResult;
using nlohmann::json;

// A score as stored: a whole number from 0 to the largest int64; none for anything else.
std::optional<std::int64_t> ScoreOf(const json& value) {
    // Unsigned values come first because is_number_integer is true for them too, and reading one
    // above the int64 maximum as signed would turn it negative: 9223372036854775808 is refused
    // here.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
        return value.get<std::int64_t>();
    // Reached by negative numbers, by fractions, by 5.0 (stored as a floating-point value) and by
    // anything that is not a number.
    return std::nullopt;
}

// "a number", "an array": a JSON value's type with its article.
std::string TypeOf(const json& value) {
    const std::string type = value.type_name();
    // Only "array" and "object" among the JSON type names need "an"; "number", "string", "boolean"
    // and "null" take "a".
    return (type.front() == 'a' || type.front() == 'o' ? "an " : "a ") + type;
}

// Collects the lines about dropped entries, a bounded number of them.
class Drops {
  public:
    explicit Drops(std::vector<std::string>& lines) : lines_(lines) {}
    // The count of unlisted entries can only be written once no more can come, so it is added when
    // the collector goes out of scope. The list must outlive the collector, and can end one line
    // longer than kMaxDroppedLines.
    ~Drops() {
        if (unsaid_ > 0)
            lines_.push_back("and " + std::to_string(unsaid_) + " more entries are dropped");
    }
    Drops(const Drops&) = delete;
    Drops& operator=(const Drops&) = delete;

    void Add(std::string_view board, const std::string& what) {
        // A badly damaged file could have thousands of bad entries; past the limit they are
        // counted and not described.
        if (lines_.size() >= LeaderboardStore::kMaxDroppedLines) {
            ++unsaid_;
            return;
        }
        lines_.push_back("board \"" + LogText::Escape(board, 64) + "\": " + what + " is dropped");
    }

  private:
    std::vector<std::string>& lines_;
    std::size_t unsaid_ = 0;
};

// The reports of one board's "recent" array, newest first, at most kRecentReports.
std::vector<LeaderboardStore::Report> ReportsOf(const std::string& id, const json& recent,
                                                Drops& drops) {
    std::vector<LeaderboardStore::Report> out;
    // The limit counts the reports kept, not the entries read, so a bad entry does not use up a
    // place. Entries after the last place is filled are left out without a line in drops.
    for (std::size_t i = 0; i < recent.size() && out.size() < LeaderboardStore::kRecentReports;
         ++i) {
        const json& entry = recent[i];
        const std::string where = "report " + std::to_string(i);
        // The contains test is needed because operator[] on a const json object must not be given
        // a missing key.
        const auto score =
            entry.is_object() && entry.contains("score") ? ScoreOf(entry["score"]) : std::nullopt;
        if (!score) {
            drops.Add(id,
                      where + (entry.is_object() ? " without a score from 0 to 2^63-1"
                                                 : ", " + TypeOf(entry) + " and not an object,"));
            continue;
        }
        // The entry is known to be an object here, as it gave a score. A date that is missing or
        // not a string does not cost the report: the score stays with an empty date, and only the
        // wrong type is noted.
        const auto date = entry.find("date");
        const bool dated = date != entry.end() && date->is_string();
        if (date != entry.end() && !dated) drops.Add(id, "the date of " + where);
        out.push_back({*score, dated ? date->get<std::string>() : ""});
    }
    return out;
}

}  // namespace

// With mayWrite false the file is only read: no temporaries are removed, no copy is made, nothing
// is set aside and nothing is saved, while boards still work in memory.
LeaderboardStore::LeaderboardStore(std::filesystem::path file, bool mayWrite)
    : file_(std::move(file)), mayWrite_(mayWrite) {
    Load();
}

// Gives none only when the text as a whole is not a JSON object. Damage further in costs just the
// part it is in: the rest is returned, and a line for each loss is added to dropped, up to its
// limit.
std::optional<LeaderboardStore::Boards> LeaderboardStore::Parse(std::string_view text,
                                                                std::vector<std::string>& dropped) {
    const vexlo::json::JsonParse::Result parsed = vexlo::json::JsonParse::Parse(text);
    if (!parsed || !parsed.value->is_object()) return std::nullopt;
    Boards boards;
    Drops drops(dropped);
    for (const auto& [id, b] : parsed.value->items()) {
        if (!b.is_object()) {
            drops.Add(id, TypeOf(b) + " where a board belongs");
            continue;
        }
        Board board;
        if (const auto best = b.find("best"); best != b.end()) {
            if (const auto score = ScoreOf(*best)) {
                board.best = *score;
            } else {
                // The board stays, with its default best score, and its recent reports are still
                // read.
                drops.Add(id, "its best score, not a whole number from 0 to 2^63-1,");
            }
        }
        if (const auto r = b.find("recent"); r != b.end()) {
            if (r->is_array()) {
                board.recent = ReportsOf(id, *r, drops);
            } else {
                drops.Add(id, "its recent reports, not an array,");
            }
        }
        boards[id] = std::move(board);
    }
    return boards;
}

void LeaderboardStore::Load() {
    // Writes that died before their rename left temporary files; no other writer uses one while
    // this store may write.
    if (mayWrite_) AtomicFile::RemoveTemporaries(file_);
    const ReadResult read = AtomicFile::Read(file_, kMaxFileBytes);
    switch (read.status) {
        case ReadResult::Status::Missing:
            // No file yet is the normal first start: the boards are empty and the first Record
            // creates it.
            return;
        case ReadResult::Status::Unreadable:
            // Not damaged: it may read again once the rights or the disk are back.
            Log::Warning("Leaderboard file " + file_.string() + " cannot be read (" + read.why +
                         "); it is left as it is and a board in memory starts");
            // Without this the next save would replace a file whose contents may still be good
            // with an almost empty board.
            StopWriting("the file that holds it cannot be read");
            return;
        case ReadResult::Status::TooLarge:
            SetAside(read.why);
            return;
        case ReadResult::Status::Read:
            break;
    }
    std::vector<std::string> dropped;
    auto boards = Parse(read.text, dropped);
    if (!boards) {
        SetAside("it is not a JSON object");
        return;
    }
    // Taken over before the copy is tried, so the readable entries are in memory even if keeping
    // the original fails.
    boards_ = std::move(*boards);
    if (!dropped.empty()) KeepOriginal(read.text, dropped);
}

void LeaderboardStore::KeepOriginal(const std::string& text,
                                    const std::vector<std::string>& dropped) {
    for (const std::string& line : dropped) {
        Log::Warning("Leaderboard file " + file_.string() + ": " + line);
    }
    if (!mayWrite_) return;
    // The next save writes the rest; the original, with what could not be read, stays beside.
    std::string why;
    // The copy is made from the text that was parsed, and before any save can overwrite the file.
    // If it fails, writing stops, as a save would destroy the only record of the dropped entries.
    if (const auto copy = AtomicFile::KeepCopy(file_, text, why)) {
        Log::Warning("Leaderboard file " + file_.string() + " had entries that cannot be read; " +
                     "the rest are kept, and the original is kept as " + copy->string());
        return;
    }
    Log::Error("Leaderboard file " + file_.string() + " had entries that cannot be read, and " +
               "no copy of it could be kept (" + why + ")");
    StopWriting("a copy of the damaged file could not be kept");
}

void LeaderboardStore::SetAside(const std::string& why) {
    if (!mayWrite_) {
        Log::Warning("Leaderboard file " + file_.string() + " is damaged (" + why +
                     "); a fresh board starts in memory");
        return;
    }
    std::string failure;
    // Once the damaged file is moved away its path is free, so writing stays on and the next save
    // starts a new file there.
    if (const auto aside = AtomicFile::SetAside(file_, failure)) {
        Log::Warning("Leaderboard file " + file_.string() + " was set aside as " + aside->string() +
                     " (" + why + "); a fresh board starts");
        return;
    }
    Log::Error("Leaderboard file " + file_.string() + " is damaged (" + why +
               ") and could not be set aside: " + failure);
    StopWriting("the damaged file could not be set aside");
}

void LeaderboardStore::StopWriting(const std::string& why) {
    // Nothing turns writing on again for this store, so the reason is logged once.
    if (!mayWrite_) return;
    mayWrite_ = false;
    Log::Warning("The leaderboard will not be saved: " + why + "; reports are kept in memory");
}

// Updates memory first, then tries to save. A best of 40 stays 40 after a score of 25, but the 25
// still goes to the front of the recent reports, and the oldest one drops off when the list is
// over its limit. False means the report is in memory only and SaveIfDue will try again.
bool LeaderboardStore::Record(const std::string& boardId, std::int64_t score,
                              const std::string& date) {
    Board& board = boards_[boardId];
    board.best = std::max(board.best, score);
    board.recent.insert(board.recent.begin(), Report{score, date});
    if (board.recent.size() > kRecentReports) board.recent.resize(kRecentReports);
    if (!mayWrite_) return true;  // kept for this run, as the store was told
    dirty_ = true;
    retry_.Succeeded();  // a new report is worth a try at once
    if (Save()) return true;
    // Record is given no clock, so the wait before the next try counts from the time of the last
    // SaveIfDue call.
    retry_.Failed(now_);
    return false;
}

void LeaderboardStore::SaveIfDue(double now) {
    // Kept even when there is nothing to save, because Record needs it if its own save fails.
    now_ = now;
    if (!dirty_ || !mayWrite_ || !retry_.Due(now)) return;
    if (!Save()) retry_.Failed(now);
}

// Unlike Record, looking up an unknown board does not create it; the answer is null.
const LeaderboardStore::Board* LeaderboardStore::Find(const std::string& boardId) const {
    auto it = boards_.find(boardId);
    return it == boards_.end() ? nullptr : &it->second;
}

// Writes every board anew, not only the changed one. The dirty mark goes only once the new file is
// in place, so a failed save stays due.
bool LeaderboardStore::Save() {
    json doc = json::object();
    for (const auto& [id, board] : boards_) {
        json recent = json::array();
        for (const Report& r : board.recent)
            recent.push_back({{"score", r.score}, {"date", r.date}});
        doc[id] = {{"best", board.best}, {"recent", recent}};
    }
    AtomicFile::WriteOptions options;
    options.hooks = hooks_;
    // By default dump throws on text that is not valid UTF-8; with replace, a bad byte in a board
    // id or date becomes a replacement character and the save goes on.
    const WriteResult written = AtomicFile::Write(
        file_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n", options);
    if (!written.InPlace()) {
        // Only the first failure in a row is logged, so the retries do not fill the log; a save
        // that works arms the message again.
        if (!lastSaveFailed_) Log::Error("Could not save the leaderboard: " + written.why);
        lastSaveFailed_ = true;
        return false;
    }
    lastSaveFailed_ = false;
    dirty_ = false;
    // The new file is in place, so this counts as saved and is not retried; the warning is given
    // once per store.
    if (written.status == WriteResult::Status::Unsynced && !unsyncedSaid_) {
        unsyncedSaid_ = true;
        Log::Warning("Leaderboard saved, but " + written.why +
                     "; a crash may lose the last report");
    }
    return true;
}

}  // namespace vexlo::platform::online
