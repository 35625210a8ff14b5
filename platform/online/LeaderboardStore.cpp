// The local leaderboard file.
#include "platform/online/LeaderboardStore.h"

#include <nlohmann/json.hpp>

#include "platform/os/AtomicFile.h"
#include "platform/os/JsonParse.h"
#include "platform/os/Log.h"

namespace vexlo::platform::online {

namespace {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;

}  // namespace

LeaderboardStore::LeaderboardStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void LeaderboardStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::string why;
    const auto text = AtomicFile::Read(file_, kMaxFileBytes, why);
    JsonParse::Result parsed;
    if (text) parsed = JsonParse::Parse(*text);
    if (text && (!parsed || !parsed.value->is_object())) why = "it is not a JSON object";
    if (!text || !why.empty()) {
        const std::filesystem::path aside(file_.string() + ".corrupt");
        std::filesystem::rename(file_, aside, ec);
        Log::Warning("Leaderboard file " + file_.string() + " was set aside (" + why +
                     "); a fresh board starts");
        return;
    }
    for (const auto& [id, b] : parsed.value->items()) {
        if (!b.is_object()) continue;
        Board board;
        if (const auto best = b.find("best"); best != b.end() && best->is_number_integer()) {
            board.best = best->get<std::int64_t>();
        }
        if (const auto r = b.find("recent"); r != b.end() && r->is_array()) {
            for (const auto& entry : *r) {
                if (!entry.is_object() || !entry.contains("score") || !entry["score"].is_number_integer()) continue;
                const auto date = entry.find("date");
                board.recent.push_back({entry["score"].get<std::int64_t>(),
                                        date != entry.end() && date->is_string() ? date->get<std::string>() : ""});
                if (board.recent.size() == kRecentReports) break;
            }
        }
        boards_[id] = std::move(board);
    }
}

bool LeaderboardStore::Record(const std::string& boardId, std::int64_t score, const std::string& date) {
    Board& board = boards_[boardId];
    board.best = std::max(board.best, score);
    board.recent.insert(board.recent.begin(), Report{score, date});
    if (board.recent.size() > kRecentReports) board.recent.resize(kRecentReports);
    return Save();
}

const LeaderboardStore::Board* LeaderboardStore::Find(const std::string& boardId) const {
    auto it = boards_.find(boardId);
    return it == boards_.end() ? nullptr : &it->second;
}

bool LeaderboardStore::Save() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [id, board] : boards_) {
        nlohmann::json recent = nlohmann::json::array();
        for (const Report& r : board.recent) recent.push_back({{"score", r.score}, {"date", r.date}});
        doc[id] = {{"best", board.best}, {"recent", recent}};
    }
    if (auto why = AtomicFile::Write(file_, doc.dump(2) + "\n")) {
        Log::Error("Could not save the leaderboard: " + *why);
        return false;
    }
    return true;
}

}  // namespace vexlo::platform::online
