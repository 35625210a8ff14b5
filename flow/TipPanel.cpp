// The hint panel: balance, spend or not, and the way to more tips.
#include "flow/TipPanel.h"

#include <string>

#include "flow/ServiceLinks.h"
#include "frontend/Localization.h"
#include "frontend/SoundManager.h"
#include "platform/math/Easing.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenArgs.h"
#include "play/GameController.h"
#include "services/PanelBuyCoin.h"
#include "services/TimeWatchRewardVideoManager.h"
#include "state/GameData.h"

namespace vexlo::flow {

using platform::GameObject;
using state::GameData;

namespace {

void SetInteractable(const platform::Handle<platform::Button>& button, bool on) {
    if (platform::Button* b = button.get()) b->interactable = on;
}

}  // namespace

void TipPanel::Awake() {
    const platform::Handle<TipPanel> self(this);
    auto wire = [&self](const platform::Handle<platform::Button>& button, void (TipPanel::*act)()) {
        if (platform::Button* b = button.get()) {
            b->onClick.AddListener([self, act] {
                if (TipPanel* p = self.get()) (p->*act)();
            });
        }
    };
    wire(btnYes, &TipPanel::yesHandler);
    wire(btnNo, &TipPanel::noHandler);
}

void TipPanel::Update() {
    if (n < kRefreshFrames) {
        ++n;
        return;
    }
    n = 0;
    if (canTick) WriteLabel();
}

void TipPanel::WriteLabel() {
    using frontend::Localization;
    const int tips = GameData::getInstance().tipRemain;
    const services::TimeWatchRewardVideoManager* quota =
        services::TimeWatchRewardVideoManager::Existing();
    const bool videos = !quota || quota->CanPlayVideoAds();
    auto show = [](const platform::Handle<platform::Text>& label, std::string words) {
        if (platform::Text* t = label.get(); t && t->text != words) t->text = std::move(words);
    };
    show(lb_notip, tips <= 0 ? Localization::Get("buyTip")
                             : Localization::Get("tipRemain") + std::to_string(tips));
    if (tips > 0) {
        show(lb_tipAsk, Localization::Get("tipAsk"));
    } else {
        show(lb_tipAsk,
             videos ? Localization::Get("tipAskVideo") : services::PanelBuyCoin::SoldOutWords());
    }
    show(yesLabel, Localization::Get(tips > 0 ? "yes" : "watchVideo"));
    show(noLabel, Localization::Get(tips > 0 || videos ? "no" : "close"));
    // Nothing to say yes to: no tip to spend and no video to watch.
    if (platform::Button* yes = btnYes.get()) yes->gameObject().SetActive(tips > 0 || videos);
}

void TipPanel::showTipPanel() {
    frontend::SoundManager::Play("click");
    // A block still sliding may be solving the level: no tip is spent on a board in motion.
    if (GameData::getInstance().isLock || play::GameController::AnyBlockSliding()) return;
    showOrHideTipPanel();
}

void TipPanel::showOrHideTipPanel() {
    if (!canShow) return;
    gameObject().SetActive(true);
    GameObject* body = bg.get();
    const platform::Handle<TipPanel> self(this);
    if (isShowed) {
        canShow = false;
        MoveTo(body, {.x = startX,
                      .islocal = false,
                      .time = kSlideSeconds,
                      .easetype = platform::EaseType::Linear,
                      .onComplete = [self] {
                          if (TipPanel* p = self.get()) p->OnHideCompleted();
                      }});
        return;
    }
    // Opening shows the balance as it is now: a label left from an earlier spend would show
    // one tip too many.
    canTick = true;
    WriteLabel();
    MoveTo(body, {.x = 0.0f,
                  .islocal = false,
                  .time = kSlideSeconds,
                  .easetype = platform::EaseType::Linear,
                  .onComplete = [self] {
                      if (TipPanel* p = self.get()) p->OnShowCompleted();
                  }});
    if (body) startX = body->transform().position().x;
    canShow = false;
    input_ = InputStack::Shared().Take(
        {.name = "hint panel", .scope = InputStack::Scope::Level, .onBack = [self] {
             if (TipPanel* p = self.get()) p->closeHandler();
         }});
    if (GameObject* d = dim.get()) d->SetActive(true);
    checkUI();
}

void TipPanel::yesHandler() {
    if (!isShowed) return;
    frontend::SoundManager::Play("click");
    if (GameData::getInstance().tipRemain > 0) {
        showTip();
    } else {
        openTipsPanel = true;
    }
    showOrHideTipPanel();
}

void TipPanel::showTip() {
    // In hint mode or with a search pending no hint would start: nothing is spent.
    if (!play::GameController::CanStartHint()) return;
    play::GameController* controller = play::GameController::Instance();
    if (!controller) return;
    GameData& data = GameData::getInstance();
    if (data.tipRemain > 0) data.AddTips(engine().prefs, -1);
    canTick = data.tipRemain == 0;
    controller->OnHintButonClick();
}

void TipPanel::noHandler() {
    frontend::SoundManager::Play("click");
    showOrHideTipPanel();
}

void TipPanel::closeHandler() {
    if (isShowed) noHandler();
}

void TipPanel::OnShowCompleted() {
    isShowed = true;
    canShow = true;
}

void TipPanel::OnHideCompleted() {
    isShowed = false;
    canShow = true;
    // A hint search that began meanwhile holds the input on its own.
    input_.Release();
    if (GameObject* d = dim.get()) d->SetActive(false);
    SetInteractable(btnRetry, true);
    for (const auto& b : screenButtons) SetInteractable(b, true);
    if (openTipsPanel) {
        openTipsPanel = false;
        ServiceLinks::ShowStore();  // the tips panel holds the input until it closes
    }
}

void TipPanel::checkUI() {
    SetInteractable(btnRetry, false);
    for (const auto& b : screenButtons) SetInteractable(b, false);
}

}  // namespace vexlo::flow
