// The tips panel and the leaderboard, as far as the game has them.
#include "flow/ServiceLinks.h"

#include "flow/NotificationController.h"
#include "frontend/Localization.h"
#include "platform/os/Log.h"

namespace vexlo::flow {

namespace {

void Notice(const char* key) {
    if (NotificationController* n = NotificationController::Instance())
        n->ShowNoti(frontend::Localization::Get(key), ServiceLinks::kNoticeSeconds);
}

}  // namespace

bool ServiceLinks::ShowStore() {
    platform::Log::Info("Tips panel asked for: not in this build yet (notice shown)");
    Notice("tipsSoon");
    return false;
}

void ServiceLinks::ShowLeaderboard() {
    platform::Log::Info("Leaderboard asked for: not in this build yet (notice shown)");
    Notice("leaderboardSoon");
}

}  // namespace vexlo::flow
