// Places every ad of the game on the engine's ads service (OnlineServices): the bottom banner
// requested once 5 seconds after start, an interstitial on the rhythm of won levels (loaded at
// one win, shown at the next, thrown away at the third), and the rewarded video the tips panel
// asks for, which grants 2 tips when the service reports the reward. A shown interstitial or
// video holds the input (flow::InputStack, above every screen) until it closes; the back key
// presses its close button while that shows, and is swallowed otherwise. The four identifiers
// are scene settings that non-empty remote values (DataController) replace at the set-up. One
// log line per ad event. Depends on platform ads and online, GameData, DataController,
// flow/InputStack and TimeWatchRewardVideoManager.
#pragma once

#include <memory>
#include <string>

#include "flow/InputStack.h"
#include "platform/ads/AdsService.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::services {

class AdManager final : public platform::Clonable<AdManager> {
  public:
    static constexpr float kSetUpDelaySeconds = 5;
    static constexpr int kRewardTips = 2;

    // The manager registered when it was created.
    static inline platform::Handle<AdManager> Instance;

    AdManager();
    AdManager(const AdManager& other);

    std::unique_ptr<platform::ads::BannerView> bannerView;
    std::unique_ptr<platform::ads::InterstitialAd> interstitial;
    platform::ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;

    std::string AppID_Android;
    std::string BannerID_Android;
    std::string InterstitialID_Android;
    std::string RewardVideoID_Android;
    std::string AppID_IOS, BannerID_IOS, InterstitialID_IOS, RewardVideoID_IOS;  // not read here

    int countToShowInterstital = 1;
    bool isBannerActive = false;

    // One interstitial chance per won level (through the game controller's ShowFullAds).
    void ShowInterstitial();
    // The tips panel's watch-video button: shows a loaded video (counted first), else asks for one.
    void ShowRewardBasedVideo();
    bool CheckRewardBasedVideoAlready();

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    static platform::ads::AdRequest CreateAdRequest();

    // The ads set-up that Start schedules (public so tests and tools may run it at once).
    void SetUpAds();

  protected:
    void Awake() override;
    void Start() override;

  private:
    platform::ads::AdListeners BannerListeners();
    platform::ads::AdListeners InterstitialListeners();
    platform::ads::RewardedListeners RewardedListeners();
    void GrantReward();
    platform::ads::AdsService* Service() const;
    // An ad has opened over the game: it holds the input until it closes.
    void HoldInput(const char* ad);
    // The back key while an ad shows: its close button when it shows one.
    void OnBackDuringAd();

    flow::InputStack::Token adInput_;
};

}  // namespace vexlo::services
