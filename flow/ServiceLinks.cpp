// The tips panel and the leaderboard, or a notice when they are not there.
#include "flow/ServiceLinks.h"

#include "flow/InputStack.h"
#include "flow/NotificationController.h"
#include "frontend/Localization.h"
#include "frontend/PopUp.h"
#include "platform/online/Leaderboard.h"
#include "platform/online/LeaderboardScreen.h"
#include "platform/online/OnlineServices.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "services/PanelBuyCoin.h"
#include "state/GameManager.h"

namespace vexlo::flow {

namespace {

// Shows the localized text of the key; in a scene without a NotificationController the request is
// silently dropped.
void Notice(const char* key) {
    if (NotificationController* n = NotificationController::Instance())
        n->ShowNoti(frontend::Localization::Get(key), ServiceLinks::kNoticeSeconds);
}

}  // namespace

// Returns false when there was no panel to open; the log line and the notice have then already
// been given, so a caller may ignore the result, as TipPanel does.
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
    // Missing online services, a missing leaderboard and a player not signed in all end in the
    // same notice. The null test comes first, so IsAuthenticated is asked only of an existing
    // board.
    if (!board || !board->IsAuthenticated()) {
        platform::Log::Info("Leaderboard asked for, but it is not signed in");
        Notice("leaderboardUnavailable");
        return;
    }
    // The screen is looked up only after this call, so one that the call creates is found as well.
    state::GameManager::getInstance().ShowLeaderboard(board);
    // The leaderboard's screen holds the input while it is up; the back key closes it.
    platform::GameObject* screen =
        engine.scenes.Find(platform::online::LeaderboardScreen::kObjectName);
    auto* view = screen ? screen->GetComponent<platform::online::LeaderboardScreen>() : nullptr;
    // A screen that already carries a PopUp keeps it, so opening the leaderboard again does not
    // stack a second one on the same object.
    if (!view || screen->GetComponent<frontend::PopUp>()) return;
    const platform::Handle<platform::online::LeaderboardScreen> shown(view);
    auto& modal = screen->AddComponent<frontend::PopUp>();
    modal.layer = InputStack::kOverlayLayer;
    modal.onBack = [shown] {
        if (platform::online::LeaderboardScreen* s = shown.get()) s->Close();
    };
}

}  // namespace vexlo::flow
