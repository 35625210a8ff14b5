// The ads service of this build: house ads that the game draws itself (HouseAdViews) instead of
// a network's. It keeps a network's contract: loads finish after a short delay (or fail, with a
// message, for an unusable unit identifier or before Initialize), a loaded banner shows itself
// at the bottom, an interstitial shows once and offers its close button after a delay, the
// rewarded video plays for a few seconds and reports its reward before it can be closed without
// losing it. Events fire on the main thread from Tick, in network order (loaded; opening;
// started; rewarded; closed). Time is the engine's unscaled time, so ads run while the game is
// paused. Depends on Engine and HouseAdViews.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdsService.h"

namespace vexlo::platform {
class Engine;
}

namespace vexlo::platform::ads {

class HouseAds final : public AdsService {
  public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kCloseDelaySeconds = 3;
    static constexpr double kVideoSeconds = 5;
    static constexpr const char* kRewardType = "tips";
    static constexpr double kRewardAmount = 2;

    explicit HouseAds(Engine& engine);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void Initialize(const std::string& appId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;

    // Main thread, once a frame: fires what is due and animates what is shown.
    void Tick();

    // Used by the formats (HouseAds.cpp).
    using AdId = int;
    AdId NewAdId() { return nextAdId_++; }
    void Schedule(AdId ad, double delaySeconds, std::function<void()> fire);
    void CancelEvents(AdId ad);
    // Why a load of this unit cannot succeed now, or none.
    std::optional<std::string> LoadProblem(const std::string& unitId) const;
    double Now() const;
    int NextVariant() { return variant_++; }
    Engine& engine() { return engine_; }
    void SetAnimation(AdId ad, std::function<void(double now)> step);

  private:
    struct Event {
        AdId ad;
        std::function<void()> fire;
    };

    Engine& engine_;
    bool initialized_ = false;
    AdId nextAdId_ = 1;
    int variant_ = 0;
    long sequence_ = 0;
    std::multimap<std::pair<double, long>, Event> timeline_;  // (due, order) -> event
    std::map<AdId, std::function<void(double)>> animations_;
    std::unique_ptr<RewardBasedVideoAd> rewarded_;
};

}  // namespace vexlo::platform::ads
