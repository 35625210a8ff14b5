// The local leaderboard file.
#include "platform/online/LeaderboardStore.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "json/JsonParse.h"
#include "platform/os/Log.h"

namespace vexlo::platform::online {

namespace {

using files::AtomicFile;
using files::ReadResult;
using files::WriteResult;
using nlohmann::json;

// A score as stored: a whole number from 0 to the largest int64; none for anything else.
std::optional<std::int64_t> ScoreOf(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0) return it->get<std::int64_t>();
    return std::nullopt;
}

}  // namespace

LeaderboardStore::LeaderboardStore(std::filesystem::path file, bool mayWrite)
    : file_(std::move(file)), mayWrite_(mayWrite) {
    Load();
}

std::optional<LeaderboardStore::Boards> LeaderboardStore::Parse(std::string_view text) {
    const vexlo::json::JsonParse::Result parsed = vexlo::json::JsonParse::Parse(text);
    if (!parsed || !parsed.value->is_object()) return std::nullopt;
    Boards boards;
    for (const auto& [id, b] : parsed.value->items()) {
        if (!b.is_object()) continue;
        Board board;
        board.best = ScoreOf(b, "best").value_or(0);
        if (const auto r = b.find("recent"); r != b.end() && r->is_array()) {
            for (const auto& entry : *r) {
                if (!entry.is_object()) continue;
                const auto score = ScoreOf(entry, "score");
                if (!score) continue;
                const auto date = entry.find("date");
                board.recent.push_back({*score, date != entry.end() && date->is_string()
                                                    ? date->get<std::string>()
                                                    : ""});
                if (board.recent.size() == kRecentReports) break;
            }
        }
        boards[id] = std::move(board);
    }
    return boards;
}

void LeaderboardStore::Load() {
    const ReadResult read = AtomicFile::Read(file_, kMaxFileBytes);
    switch (read.status) {
        case ReadResult::Status::Missing:
            return;
        case ReadResult::Status::Unreadable:
            // Not damaged: it may read again once the rights or the disk are back.
            Log::Warning("Leaderboard file " + file_.string() + " cannot be read (" + read.why +
                         "); it is left as it is and a board in memory starts");
            StopWriting("the file that holds it cannot be read");
            return;
        case ReadResult::Status::TooLarge:
            SetAside(read.why);
            return;
        case ReadResult::Status::Read:
            break;
    }
    if (auto boards = Parse(read.text)) {
        boards_ = std::move(*boards);
    } else {
        SetAside("it is not a JSON object");
    }
}

void LeaderboardStore::SetAside(const std::string& why) {
    if (!mayWrite_) {
        Log::Warning("Leaderboard file " + file_.string() + " is damaged (" + why +
                     "); a fresh board starts in memory");
        return;
    }
    std::string failure;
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
    if (!mayWrite_) return;
    mayWrite_ = false;
    Log::Warning("The leaderboard will not be saved: " + why + "; reports are kept in memory");
}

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
    retry_.Failed(now_);
    return false;
}

void LeaderboardStore::SaveIfDue(double now) {
    now_ = now;
    if (!dirty_ || !mayWrite_ || !retry_.Due(now)) return;
    if (!Save()) retry_.Failed(now);
}

const LeaderboardStore::Board* LeaderboardStore::Find(const std::string& boardId) const {
    auto it = boards_.find(boardId);
    return it == boards_.end() ? nullptr : &it->second;
}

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
    const WriteResult written = AtomicFile::Write(
        file_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n", options);
    if (!written.InPlace()) {
        if (!lastSaveFailed_) Log::Error("Could not save the leaderboard: " + written.why);
        lastSaveFailed_ = true;
        return false;
    }
    lastSaveFailed_ = false;
    dirty_ = false;
    if (written.status == WriteResult::Status::Unsynced && !unsyncedSaid_) {
        unsyncedSaid_ = true;
        Log::Warning("Leaderboard saved, but " + written.why +
                     "; a crash may lose the last report");
    }
    return true;
}

}  // namespace vexlo::platform::online
