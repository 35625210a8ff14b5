// The tips panel.
#include "services/PanelBuyCoin.h"

#include <cctype>

#include "frontend/Localization.h"
#include "frontend/SoundManager.h"
#include "platform/math/Easing.h"
#include "platform/os/LocalDateTime.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenArgs.h"
#include "services/AdManager.h"
#include "services/TimeWatchRewardVideoManager.h"
#include "state/GameData.h"

namespace vexlo::services {

using platform::Vector3;

void PanelBuyCoin::ShowStore() {
    // The back-key callback is kept by the input stack, so it holds a handle and does nothing once
    // the panel is gone.
    const platform::Handle<PanelBuyCoin> self = this;
    closing_ = false;
    input_ = flow::InputStack::Shared().Take({.name = "tips panel", .onBack = [self] {
                                                  if (PanelBuyCoin* p = self.get()) p->OnHide();
                                              }});
    // Must come before RefreshTexts, which returns early while the panel is inactive.
    if (panelStoreGO) panelStoreGO->SetActive(true);
    RefreshWatchAdsUI();
    RefreshTexts();
    if (!panelChild) return;
    // Starts the box at zero size so that the spring has something to grow from. Without a box the
    // panel simply appears.
    panelChild->transform().localScale = Vector3{0, 0, 0};
    QuickScale(panelChild, Vector3{1, 1, 1}, kAnimationSeconds, platform::EaseType::Spring);
}

void PanelBuyCoin::RefreshWatchAdsUI() {
    if (!watchAdsButton) return;
    // The button's parent is switched, so the whole item around it goes away and the sold-out text
    // can take its place.
    platform::GameObject* item = watchAdsButton->parent();
    if (!item) return;
    // Without a quota manager in the scene nothing limits the videos.
    const TimeWatchRewardVideoManager* quota = TimeWatchRewardVideoManager::Existing();
    const bool offered = !quota || quota->CanPlayVideoAds();
    item->SetActive(offered);
    if (platform::Text* soldOut = soldOutText.get()) soldOut->gameObject().SetActive(!offered);
}

std::string PanelBuyCoin::SoldOutWords() {
    using frontend::Localization;
    const TimeWatchRewardVideoManager* quota = TimeWatchRewardVideoManager::Existing();
    const auto next = quota ? quota->NextPeriodAt() : std::nullopt;
    const auto start = quota ? quota->StartedAt() : std::nullopt;
    // Without a start time no hour can be named, so the wording stays general.
    if (!next || !start) return Localization::Get("tipsQuotaLater");
    const std::string time = next->FormatPattern(Localization::Get("timeForm"));
    // A start at 09:30 gives 15:00 on the same day, hence "tipsQuotaUsed". A start at 20:30 on the
    // 14th gives midnight on the 15th, hence "tipsQuotaTomorrow".
    return Localization::Get(next->day != start->day ? "tipsQuotaTomorrow" : "tipsQuotaUsed", time);
}

// Update calls this each frame, so it leaves early while the panel is hidden and writes a label
// only when its words differ.
void PanelBuyCoin::RefreshTexts() {
    if (!panelStoreGO || !panelStoreGO->activeSelf()) return;
    auto show = [](const platform::Handle<platform::Text>& label, std::string words) {
        platform::Text* t = label.get();
        if (t && t->text != words) t->text = std::move(words);
    };
    show(balanceText, frontend::Localization::Get(
                          "tipsBalance", std::to_string(state::GameData::getInstance().tipRemain)));
    const TimeWatchRewardVideoManager* quota = TimeWatchRewardVideoManager::Existing();
    // Zero means either no quota manager or a used-up quota. The sold-out line below therefore
    // tests quota as well, and with no manager both lines stay empty.
    const int left = quota ? quota->VideosLeft() : 0;
    show(quotaText,
         left > 0 ? frontend::Localization::Get("tipsVideosLeft", std::to_string(left)) : "");
    show(soldOutText, quota && left == 0 ? SoldOutWords() : "");
}

void PanelBuyCoin::OnClick2(platform::GameObject& button) {
    frontend::SoundManager::Play("click");
    if (button.name == "btnBuyCoin") {
        frontend::SoundManager::Play("click");
        const platform::GameObject* item = button.parent();
        // The conditional yields a temporary string, which this const reference keeps alive to the
        // end of the block.
        const std::string& itemName = item ? item->name : std::string();
        const int number =
            itemName.size() > 3 && std::isdigit(static_cast<unsigned char>(itemName[3]))
                ? itemName[3] - '0'
                : -1;
        // "tip3" has '3' at position 3, giving 3. A shorter name or a non-digit there gives -1,
        // which matches no item.
        if (number == kWatchVideoItem && AdManager::Instance)
            AdManager::Instance->ShowRewardBasedVideo();
        // The press may have used up the last video, so the item is checked again at once.
        RefreshWatchAdsUI();
    } else if (button.name == "btnClose") {
        frontend::SoundManager::Play("click");
        OnHide();
    }
}

void PanelBuyCoin::OnHide() {
    // With no box there is no animation whose end could release the input, so everything is done
    // here.
    if (!panelChild) {
        input_.Release();
        if (panelStoreGO) panelStoreGO->SetActive(false);
        return;
    }
    if (closing_) return;  // a second press while it shrinks
    closing_ = true;
    const platform::Handle<PanelBuyCoin> self = this;
    // Input is released only when the shrinking ends, so presses during it do not reach the screen
    // below. The handle covers a panel destroyed meanwhile.
    QuickScale(panelChild, Vector3{0, 0, 0}, kAnimationSeconds, platform::EaseType::Spring, [self] {
        PanelBuyCoin* p = self.get();
        if (!p) return;
        p->closing_ = false;
        p->input_.Release();
        if (p->panelStoreGO) p->panelStoreGO->SetActive(false);
    });
}

}  // namespace vexlo::services
