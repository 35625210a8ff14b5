// Fuzz target: the local leaderboard's file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/online/LeaderboardStore.h"

// Input the parser refuses ends the run early. An accepted file must keep the store's limits: no
// negative best or report score, and at most kRecentReports recent reports per board; anything
// else aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vexlo::platform::online::LeaderboardStore;
    const auto boards =
        LeaderboardStore::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!boards) return 0;
    for (const auto& [id, board] : *boards) {
        if (board.best < 0 || board.recent.size() > LeaderboardStore::kRecentReports) std::abort();
        for (const auto& report : board.recent) {
            if (report.score < 0) std::abort();
        }
    }
    return 0;
}
