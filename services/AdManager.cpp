// The ad placements.
#include "services/AdManager.h"

#include "platform/online/OnlineServices.h"
#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenArgs.h"
#include "platform/ui/Button.h"
#include "services/DataController.h"
#include "services/TimeWatchRewardVideoManager.h"
#include "state/Const.h"
#include "state/GameData.h"

namespace vexlo::services {

using platform::Log;
namespace ads = platform::ads;

namespace {

// A listener that logs one line, and runs `then` while the manager lives.
std::function<void()> Logs(const char* line, platform::Handle<AdManager> self = {},
                           void (AdManager::*then)() = nullptr) {
    // Only the pointer to line is kept, so pass a string literal or something else that outlives
    // the listener. The manager is looked up when the event arrives, not when the listener is
    // made; without `then` the listener just logs.
    return [line, self, then] {
        Log::Info(line);
        if (then && self) (self.get()->*then)();
    };
}

// `first`, then `then`.
std::function<void()> Then(std::function<void()> first, std::function<void()> then) {
    // `first` may be empty and is then skipped. `then` is called unchecked, and an empty
    // std::function throws when called, so always pass a real one.
    return [first = std::move(first), then = std::move(then)] {
        if (first) first();
        then();
    };
}

// The house ads name their close buttons for scenarios; a network's ad would close itself.
constexpr const char* kCloseButton = "HouseAdClose";

std::function<void(const std::string&)> LogsMessage(const char* line) {
    return [line](const std::string& message) { Log::Info(std::string(line) + message); };
}

// The log line of each event of a banner or an interstitial.
struct ListenerLines {
    const char* loaded;
    const char* failed;  // the message follows
    const char* opened;
    const char* closed;
    const char* left;
};

// Copies the pointers out of lines, so the struct may be a temporary, but the texts themselves
// must outlive the listeners. Callers can wrap single entries afterwards, as InterstitialListeners
// does.
ads::AdListeners LoggingListeners(const ListenerLines& lines) {
    ads::AdListeners l;
    l.onLoaded = Logs(lines.loaded);
    l.onFailedToLoad = LogsMessage(lines.failed);
    l.onOpening = Logs(lines.opened);
    l.onClosed = Logs(lines.closed);
    l.onLeftApplication = Logs(lines.left);
    return l;
}

}  // namespace

// The build's identifiers are only a starting point: AddServiceObjects overwrites them with the
// resolved settings, and SetUpAds may then replace them with those of DataController.
AdManager::AdManager()
    : AppID_Android(state::Const::kBuildAdsAppId),
      BannerID_Android(state::Const::kBuildAdsBannerId),
      InterstitialID_Android(state::Const::kBuildAdsInterstitialId),
      RewardVideoID_Android(state::Const::kBuildAdsRewardedId) {}

// A copy (a scene clone) carries the settings, never another manager's ads.
AdManager::AdManager(const AdManager& other)
    : Clonable<AdManager>(other),
      AppID_Android(other.AppID_Android),
      BannerID_Android(other.BannerID_Android),
      InterstitialID_Android(other.InterstitialID_Android),
      RewardVideoID_Android(other.RewardVideoID_Android),
      AppID_IOS(other.AppID_IOS),
      BannerID_IOS(other.BannerID_IOS),
      InterstitialID_IOS(other.InterstitialID_IOS),
      RewardVideoID_IOS(other.RewardVideoID_IOS) {}

// The last manager to wake becomes Instance, without a check for an earlier one.
void AdManager::Awake() {
    Instance = this;
    isBannerActive = false;
}

// Until the delay has passed there is no rewarded video object, so the rewarded methods have to
// cope with a null pointer. The identifiers can still be changed up to that moment.
void AdManager::Start() {
    DelayedCall(kSetUpDelaySeconds, [this] { SetUpAds(); });
}

// Null has two causes: the engine has no online services, or they come without ads. Callers treat
// both alike and do nothing.
ads::AdsService* AdManager::Service() const {
    platform::online::OnlineServices* services = platform::online::OnlineServices::Of(engine());
    return services ? services->ads : nullptr;
}

void AdManager::SetUpAds() {
    if (DataController::Instance) {
        const DataController& remote = *DataController::Instance;
        // Each identifier is replaced on its own, and an empty one leaves the current value. If
        // only bannerAndroidID is filled, the banner changes and the other three stay as
        // configured.
        if (!remote.AndroidID.empty()) AppID_Android = remote.AndroidID;
        if (!remote.bannerAndroidID.empty()) BannerID_Android = remote.bannerAndroidID;
        if (!remote.interAndroidID.empty()) InterstitialID_Android = remote.interAndroidID;
        if (!remote.rewardAndroidID.empty()) RewardVideoID_Android = remote.rewardAndroidID;
    }
    ads::AdsService* service = Service();
    if (!service) {
        Log::Warning("Ads: no ads service in this run; no ad is shown");
        return;
    }
    service->Initialize(AppID_Android);
    // The service owns this object and the manager only borrows it. It stays null when SetUpAds
    // returned early, which is what the rewarded methods test for.
    rewardBasedVideo = &service->RewardBasedVideo();
    // Listeners go in before the first load, so that no event of that load is missed. The banner
    // and the interstitial keep the same order.
    rewardBasedVideo->SetListeners(RewardedListeners());
    RequestBanner();
    RequestRewardBasedVideo();
    Log::Info("XXXXXXXXXX Ads set up: app " + AppID_Android + ", banner " + BannerID_Android +
              ", interstitial " + InterstitialID_Android + ", rewarded " + RewardVideoID_Android);
}

ads::AdRequest AdManager::CreateAdRequest() {
    return ads::AdRequestBuilder()
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void AdManager::RequestBanner() {
    if (isBannerActive) return;
    ads::AdsService* service = Service();
    if (!service) return;
    // Set only once a service is known, so a call without one does not block a later attempt. From
    // here on further calls return at the top, and the banner is created once.
    isBannerActive = true;
    // Lets go of the old banner before the new one is created. Assignment alone would create the
    // new one while the old one still existed.
    bannerView.reset();
    bannerView = service->CreateBanner(BannerID_Android, ads::AdSize::FullWidthAdaptive,
                                       ads::AdPosition::Bottom);
    bannerView->SetListeners(BannerListeners());
    bannerView->LoadAd(CreateAdRequest());
    Log::Info("XXXXXXXXXX Show Banner Ad");
}

// Replaces any interstitial held so far, and only starts the load. Whether the ad is ready is
// asked later, through IsLoaded.
void AdManager::RequestInterstitial() {
    ads::AdsService* service = Service();
    if (!service) return;
    interstitial.reset();
    interstitial = service->CreateInterstitial(InterstitialID_Android);
    interstitial->SetListeners(InterstitialListeners());
    interstitial->LoadAd(CreateAdRequest());
}

void AdManager::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) return;  // before the set-up there is no video object
    rewardBasedVideo->LoadAd(CreateAdRequest(), RewardVideoID_Android);
    Log::Info("XXXXXXX Requested Reward Video");
}

// Works in rounds of three calls, so an ad can appear at most on every third. At count 1 the old
// ad is dropped, at 2 a new one is requested, at 3 it is shown; at 4 (4 % 3 = 1) the round starts
// again. The call between request and show gives the ad time to load.
void AdManager::ShowInterstitial() {
    ++countToShowInterstital;
    switch (countToShowInterstital % 3) {
        case 2:
            RequestInterstitial();
            Log::Info("Interstitial is not ready yet");
            break;
        case 0:
            // If the ad is still loading, this turn passes without one and the count moves on. The
            // next chance is three calls later, with a newly requested ad.
            if (interstitial && interstitial->IsLoaded()) interstitial->Show();
            break;
        default:
            // An ad shown on the previous call is held until here, because it must stay alive
            // while it is on screen.
            interstitial.reset();
            Log::Info("Interstitial is not ready yet");
            break;
    }
}

// Writes a log line on every call, so ask when the answer is needed and not every frame.
bool AdManager::CheckRewardBasedVideoAlready() {
    const bool loaded = rewardBasedVideo && rewardBasedVideo->IsLoaded();
    Log::Info(loaded ? "XXXXXXXXXXXXX Reward Video Loaded" : "XXXXXXXXXXXXX Reward Video NOT Load");
    return loaded;
}

// Shows a video only if one is already loaded. Otherwise it requests one and returns, so the
// player has to ask again later; nothing is shown by itself when that load ends.
void AdManager::ShowRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        // The quota counts videos shown, not rewards earned, and is told before Show. A press
        // without a loaded video does not touch it.
        if (TimeWatchRewardVideoManager* quota = TimeWatchRewardVideoManager::Instance()) {
            quota->OnShowedRewardVideo();
        }
        rewardBasedVideo->Show();
        return;
    }
    Log::Info("XXXXXXXXXXX Reward based video ad is not ready yet");
    RequestRewardBasedVideo();
}

// The number of tips is fixed by kRewardTips; the amount the ad reports is only logged.
void AdManager::GrantReward() {
    state::GameData::getInstance().AddTips(engine().prefs, kRewardTips);
}

ads::AdListeners AdManager::BannerListeners() {
    return LoggingListeners(
        {"HandleAdLoaded event received",
         "HandleFailedToReceiveAd event received with message: ", "HandleAdOpened event received",
         "HandleAdClosed event received", "HandleAdLeftApplication event received"});
}

ads::AdListeners AdManager::InterstitialListeners() {
    ads::AdListeners l = LoggingListeners(
        {"HandleInterstitialLoaded event received",
         "HandleInterstitialFailedToLoad event received with message: ",
         "HandleInterstitialOpened event received", "HandleInterstitialClosed event received",
         "HandleInterstitialLeftApplication event received"});
    const platform::Handle<AdManager> self = this;
    // Wraps the logging listener instead of replacing it, so the log line stays and comes first.
    // The Handle covers an ad event that arrives after the manager is gone.
    l.onOpening = Then(std::move(l.onOpening), [self] {
        if (AdManager* m = self.get()) m->HoldInput("interstitial");
    });
    // The counterpart of the hold taken on opening. Without it the ad's layer would keep the input
    // after the ad has closed.
    l.onClosed = Then(std::move(l.onClosed), [self] {
        if (AdManager* m = self.get()) m->adInput_.Release();
    });
    return l;
}

// Both kinds of ad keep their hold in the one member adInput_, and either closing releases it. The
// input stack is shared beyond this object, so onBack goes through a Handle and not a bare this.
void AdManager::HoldInput(const char* ad) {
    const platform::Handle<AdManager> self = this;
    adInput_ = flow::InputStack::Shared().Take({.name = ad,
                                                .onBack =
                                                    [self] {
                                                        if (AdManager* m = self.get())
                                                            m->OnBackDuringAd();
                                                    },
                                                .layer = flow::InputStack::kAdLayer});
}

// Back presses the ad's own close button instead of removing the ad, so closing takes the same
// path as a tap. Inactive objects are left out of the search: a close button not yet on offer
// means the press is only logged, and the ad stays.
void AdManager::OnBackDuringAd() {
    platform::Button* close = nullptr;
    engine().scenes.ForEachObject(
        [&close](platform::GameObject& o) {
            // The first match wins. An object of that name without a Button leaves close null, so
            // the search goes on.
            if (!close && o.name == kCloseButton) close = o.GetComponent<platform::Button>();
        },
        /*includeInactive=*/false);
    if (!close) {
        Log::Info("Back ignored: the ad offers no close yet");
        return;
    }
    close->onClick.Invoke();
}

// Reward and closing are separate events: tips are granted only in onRewarded, so a video closed
// without that event earns nothing.
ads::RewardedListeners AdManager::RewardedListeners() {
    const platform::Handle<AdManager> self = this;
    ads::RewardedListeners l;
    l.onLoaded = Logs("HandleRewardBasedVideoLoaded event received");
    l.onFailedToLoad =
        LogsMessage("HandleRewardBasedVideoFailedToLoad event received with message: ");
    l.onOpening = Then(Logs("HandleRewardBasedVideoOpened event received"), [self] {
        if (AdManager* m = self.get()) m->HoldInput("rewarded video");
    });
    l.onStarted = Logs("HandleRewardBasedVideoStarted event received");
    // Runs in the order log, request, release: the next video starts loading as soon as this one
    // closes, and then the input goes back to the screen.
    l.onClosed = Then(Logs("HandleRewardBasedVideoClosed event received", self,
                           &AdManager::RequestRewardBasedVideo),
                      [self] {
                          if (AdManager* m = self.get()) m->adInput_.Release();
                      });
    l.onRewarded = [self](const ads::Reward& reward) {
        // For a floating-point amount std::to_string writes six decimals. Trimming the zeros stops
        // at the point, which is then removed too: 2.500000 gives 2.5, 10.000000 gives 10 and
        // 0.000000 gives 0.
        std::string amount = std::to_string(reward.amount);
        amount.erase(amount.find_last_not_of('0') + 1);  // 2.000000 -> 2
        if (!amount.empty() && amount.back() == '.') amount.pop_back();
        Log::Info("HandleRewardBasedVideoRewarded event received for " + amount + " " +
                  reward.type);
        // The event is logged in any case, but the tips need a living manager, since GrantReward
        // reaches the saved preferences through its engine.
        if (AdManager* m = self.get()) m->GrantReward();
    };
    l.onLeftApplication = Logs("HandleRewardBasedVideoLeftApplication event received");
    return l;
}

}  // namespace vexlo::services
