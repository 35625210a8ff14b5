// The tips panel.
#include "services/PanelBuyCoin.h"

#include <cctype>

#include "frontend/SoundManager.h"
#include "platform/math/Easing.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenArgs.h"
#include "services/AdManager.h"
#include "services/TimeWatchRewardVideoManager.h"

namespace vexlo::services {

using platform::Vector3;

void PanelBuyCoin::ShowStore() {
    const platform::Handle<PanelBuyCoin> self = this;
    closing_ = false;
    input_ = flow::InputStack::Shared().Take({.name = "tips panel", .onBack = [self] {
                                                  if (PanelBuyCoin* p = self.get()) p->OnHide();
                                              }});
    if (panelStoreGO) panelStoreGO->SetActive(true);
    RefreshWatchAdsUI();
    if (!panelChild) return;
    panelChild->transform().localScale = Vector3{0, 0, 0};
    QuickScale(panelChild, Vector3{1, 1, 1}, kAnimationSeconds, platform::EaseType::Spring);
}

void PanelBuyCoin::RefreshWatchAdsUI() {
    if (!watchAdsButton) return;
    platform::GameObject* item = watchAdsButton->parent();
    if (!item) return;
    // Without a quota manager in the scene nothing limits the videos.
    TimeWatchRewardVideoManager* quota = TimeWatchRewardVideoManager::IsInstance()
                                             ? TimeWatchRewardVideoManager::Instance()
                                             : nullptr;
    item->SetActive(!quota || quota->CanPlayVideoAds());
}

void PanelBuyCoin::OnClick2(platform::GameObject& button) {
    frontend::SoundManager::Play("click");
    if (button.name == "btnBuyCoin") {
        frontend::SoundManager::Play("click");
        const platform::GameObject* item = button.parent();
        const std::string& itemName = item ? item->name : std::string();
        const int number =
            itemName.size() > 3 && std::isdigit(static_cast<unsigned char>(itemName[3]))
                ? itemName[3] - '0'
                : -1;
        if (number == kWatchVideoItem && AdManager::Instance)
            AdManager::Instance->ShowRewardBasedVideo();
        RefreshWatchAdsUI();
    } else if (button.name == "btnClose") {
        frontend::SoundManager::Play("click");
        OnHide();
    }
}

void PanelBuyCoin::OnHide() {
    if (!panelChild) {
        input_.Release();
        if (panelStoreGO) panelStoreGO->SetActive(false);
        return;
    }
    if (closing_) return;  // a second press while it shrinks
    closing_ = true;
    const platform::Handle<PanelBuyCoin> self = this;
    QuickScale(panelChild, Vector3{0, 0, 0}, kAnimationSeconds, platform::EaseType::Spring, [self] {
        PanelBuyCoin* p = self.get();
        if (!p) return;
        p->closing_ = false;
        p->input_.Release();
        if (p->panelStoreGO) p->panelStoreGO->SetActive(false);
    });
}

}  // namespace vexlo::services
