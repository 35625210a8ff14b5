// The ads service the game places its ads on: a banner, interstitials and the one shared
// rewarded video, each reporting loaded, failed to load (with a message), opening, closed and
// leaving the application, plus started and rewarded for the video. Events arrive on the main
// thread, in the order a network sends them. Handles are owned by the caller; destroying one
// removes its ad and silences its listeners. An interface: the game never knows which network.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"

namespace vexlo::platform::ads {

enum class AdPosition { Top, Bottom };
enum class AdSize { FullWidthAdaptive };

struct Reward {
    std::string type;
    double amount = 0;
};

struct AdListeners {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onLeftApplication;
};

struct RewardedListeners : AdListeners {
    std::function<void()> onStarted;
    std::function<void(const Reward&)> onRewarded;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void SetListeners(AdListeners listeners) = 0;
    // A loaded banner shows itself.
    virtual void LoadAd(const AdRequest& request) = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void SetListeners(AdListeners listeners) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded interstitial once; nothing otherwise.
    virtual void Show() = 0;
};

class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void SetListeners(RewardedListeners listeners) = 0;
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdsService {
  public:
    virtual ~AdsService() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // The service's single rewarded-video object; it lives as long as the service.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};

// Identifiers the game accepts from settings and the network: 1 to 128 characters of
// [A-Za-z0-9~/._:-].
bool IsWellFormedAdIdentifier(const std::string& id);

}  // namespace vexlo::platform::ads
