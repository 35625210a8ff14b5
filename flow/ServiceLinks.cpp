// The tips panel and the leaderboard, or a notice when they are not there.
#include "flow/ServiceLinks.h"

#include "flow/NotificationController.h"
#include "frontend/Localization.h"
#include "platform/online/Leaderboard.h"
#include "platform/online/OnlineServices.h"
#include "platform/os/Log.h"
#include "services/PanelBuyCoin.h"
#include "state/GameManager.h"

namespace vexlo::flow {

namespace {

void Notice(const char* key) {
    if (NotificationController* n = NotificationController::Instance())
        n->ShowNoti(frontend::Localization::Get(key), ServiceLinks::kNoticeSeconds);
}

}  // namespace

bool ServiceLinks::ShowStore() {
    if (services::PanelBuyCoin* panel = services::PanelBuyCoin::Instance.get()) {
        panel->ShowStore();
        return true;
    }
    platform::Log::Warning("Tips panel asked for, but this scene has none");
    Notice("tipsUnavailable");
    return false;
}

void ServiceLinks::ShowLeaderboard(platform::Engine& engine) {
    platform::online::OnlineServices* online = platform::online::OnlineServices::Of(engine);
    platform::online::Leaderboard* board = online ? online->leaderboard : nullptr;
    if (!board || !board->IsAuthenticated()) {
        platform::Log::Info("Leaderboard asked for, but it is not signed in");
        Notice("leaderboardUnavailable");
        return;
    }
    state::GameManager::getInstance().ShowLeaderboard(board);
}

}  // namespace vexlo::flow
