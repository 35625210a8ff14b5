// House ads: the three formats on one timeline of due events.
#include "platform/ads/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/HouseAdViews.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::platform::ads {

namespace {

// Listeners are called through a copy: one may replace the listeners or the ad's state.
void Fire(const std::function<void()>& listener) {
    if (!listener) return;
    auto copy = listener;
    copy();
}

// Resetting the handle marks the view as gone for the checks in Show, Close and LoadAd. Does
// nothing for a view that was never built.
void DestroyView(HouseAds& ads, Handle<GameObject>& view) {
    if (view) ads.engine().scenes.Destroy(view);
    view.reset();
}

// Schedules the end of a load: failed with the problem, else loaded after `onSuccess`.
void ScheduleLoad(HouseAds& ads, HouseAds::AdId id, const std::string& unit,
                  const AdListeners& listeners, std::function<void()> onSuccess) {
    // A new load replaces one still pending for the same id, so just one result is reported.
    ads.CancelEvents(id);
    // Decided when the load is requested, not when it ends: calling Initialize during the delay
    // does not turn this failure into a success.
    std::optional<std::string> problem = ads.LoadProblem(unit);
    // The listeners are captured by reference, so ones set during the delay are used. The ad that
    // owns them must therefore cancel its events before it goes away.
    ads.Schedule(id, HouseAds::kLoadSeconds,
                 [problem, &listeners, onSuccess = std::move(onSuccess)] {
                     if (problem) {
                         if (listeners.onFailedToLoad) {
                             auto copy = listeners.onFailedToLoad;
                             copy(*problem);
                         }
                         return;
                     }
                     // Runs before onLoaded, so a listener that asks IsLoaded or calls Show at
                     // once finds the ad ready.
                     onSuccess();
                     Fire(listeners.onLoaded);
                 });
}

class HouseBanner final : public BannerView {
  public:
    HouseBanner(HouseAds& ads, std::string unit)
        : ads_(ads), id_(ads.NewAdId()), unit_(std::move(unit)) {}
    // Scheduled callbacks hold `this`, so they have to leave the timeline before the members are
    // destroyed.
    ~HouseBanner() override {
        ads_.CancelEvents(id_);
        DestroyView(ads_, view_);
    }
    void SetListeners(AdListeners listeners) override { listeners_ = std::move(listeners); }
    void LoadAd(const AdRequest&) override {
        ScheduleLoad(ads_, id_, unit_, listeners_, [this] {
            // A reload keeps the banner already on screen and uses up no message variant.
            if (!view_) view_ = HouseAdViews::BuildBanner(ads_.engine(), ads_.NextVariant());
        });
    }

  private:
    HouseAds& ads_;
    HouseAds::AdId id_;
    std::string unit_;
    AdListeners listeners_;
    Handle<GameObject> view_;
};

// Loading and showing have separate ids, so a LoadAd while the ad is on screen does not cancel the
// pending reveal of its close button.
class HouseInterstitial final : public InterstitialAd {
  public:
    HouseInterstitial(HouseAds& ads, std::string unit)
        : ads_(ads), id_(ads.NewAdId()), showId_(ads.NewAdId()), unit_(std::move(unit)) {}
    ~HouseInterstitial() override {
        ads_.CancelEvents(id_);
        ads_.CancelEvents(showId_);
        DestroyView(ads_, view_.root);
    }
    void SetListeners(AdListeners listeners) override { listeners_ = std::move(listeners); }
    void LoadAd(const AdRequest&) override {
        loaded_ = false;
        ScheduleLoad(ads_, id_, unit_, listeners_, [this] { loaded_ = true; });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        // If the next ad finished loading while this one is still up, the call is ignored and that
        // ad stays loaded for a later Show.
        if (!loaded_ || view_.root) return;
        loaded_ = false;
        view_ =
            HouseAdViews::BuildInterstitial(ads_.engine(), ads_.NextVariant(), [this] { Close(); });
        Fire(listeners_.onOpening);
        // The view is built with its close button inactive. Shown at second 10, the ad can be
        // closed from second 13.
        ads_.Schedule(showId_, HouseAds::kCloseDelaySeconds, [this] {
            if (GameObject* close = view_.close.get()) close->SetActive(true);
        });
    }

  private:
    void Close() {
        // A repeated click finds no view, so onClosed is reported once per showing.
        if (!view_.root) return;
        ads_.CancelEvents(showId_);
        DestroyView(ads_, view_.root);
        Fire(listeners_.onClosed);
    }

    HouseAds& ads_;
    HouseAds::AdId id_;
    HouseAds::AdId showId_;
    std::string unit_;
    AdListeners listeners_;
    bool loaded_ = false;
    HouseAdViews::Interstitial view_;
};

// id_ carries the load; playId_ carries both the reward event and the progress animation, so one
// CancelEvents ends the whole playback.
class HouseRewardedVideo final : public RewardBasedVideoAd {
  public:
    explicit HouseRewardedVideo(HouseAds& ads)
        : ads_(ads), id_(ads.NewAdId()), playId_(ads.NewAdId()) {}
    ~HouseRewardedVideo() override {
        ads_.CancelEvents(id_);
        ads_.CancelEvents(playId_);
    }
    void SetListeners(RewardedListeners listeners) override { listeners_ = std::move(listeners); }
    void LoadAd(const AdRequest&, const std::string& unitId) override {
        if (playing_) {  // one video at a time: the next load starts when this one closes
            // A later request during the same video overwrites this one; only the last unit is
            // loaded.
            pendingUnit_ = unitId;
            return;
        }
        loaded_ = false;
        ScheduleLoad(ads_, id_, unitId, listeners_, [this] { loaded_ = true; });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_ || playing_) return;
        loaded_ = false;
        playing_ = true;
        rewarded_ = false;
        const double start = ads_.Now();
        view_ = HouseAdViews::BuildRewarded(ads_.engine(), [this] { Close(); });
        HouseAdViews::ShowProgress(view_, 0, static_cast<int>(HouseAds::kVideoSeconds));
        ads_.SetAnimation(playId_, [this, start](double now) {
            // Once rewarded, the card shows the reward text, which another progress step would
            // overwrite.
            if (rewarded_) return;
            const double played = std::min(1.0, (now - start) / HouseAds::kVideoSeconds);
            // Whole seconds left, counted down from the clock, not the rounded fraction.
            const double remaining = std::max(0.0, HouseAds::kVideoSeconds - (now - start));
            // Rounds up, so 2.5 seconds left reads 3. The small subtraction keeps a floating-point
            // excess such as 3.0000001 from reading 4.
            const int left = static_cast<int>(std::ceil(remaining - 1e-6));
            HouseAdViews::ShowProgress(view_, static_cast<float>(played), left);
        });
        Fire(listeners_.onOpening);
        Fire(listeners_.onStarted);
        ads_.Schedule(playId_, HouseAds::kVideoSeconds, [this] { Reward(); });
    }

  private:
    // Leaves the card open with its reward text; onClosed follows only when the player presses the
    // button.
    void Reward() {
        rewarded_ = true;
        HouseAdViews::ShowRewarded(view_, static_cast<int>(HouseAds::kRewardAmount));
        if (listeners_.onRewarded) {
            auto copy = listeners_.onRewarded;
            // Qualified because inside this class the plain name Reward means the method.
            copy(ads::Reward{HouseAds::kRewardType, HouseAds::kRewardAmount});
        }
    }
    void Close() {
        if (!playing_) return;
        // Cleared before onClosed and the queued load below, since LoadAd would otherwise only
        // queue the unit again.
        playing_ = false;
        ads_.CancelEvents(playId_);  // closed early: the reward is not reported
        DestroyView(ads_, view_.root);
        Fire(listeners_.onClosed);
        if (pendingUnit_) {
            const std::string unit = *std::exchange(pendingUnit_, std::nullopt);
            LoadAd(AdRequest{}, unit);
        }
    }

    HouseAds& ads_;
    HouseAds::AdId id_;
    HouseAds::AdId playId_;
    RewardedListeners listeners_;
    bool loaded_ = false;
    bool playing_ = false;
    bool rewarded_ = false;
    std::optional<std::string> pendingUnit_;
    HouseAdViews::Rewarded view_;
};

}  // namespace

HouseAds::HouseAds(Engine& engine) : engine_(engine) {}

// rewarded_ is the last member and so is destroyed first, while the timeline and animations its
// destructor erases from still exist. Banners and interstitials keep a reference to this service
// and must be destroyed before it.
HouseAds::~HouseAds() = default;

void HouseAds::Initialize(const std::string& appId) {
    initialized_ = IsWellFormedAdIdentifier(appId);
    if (!initialized_) {
        Log::Warning("House ads: the application identifier is not usable; no ad will load");
    }
}

std::unique_ptr<BannerView> HouseAds::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
    // Only the full-width bottom banner exists here; the game asks for nothing else.
    return std::make_unique<HouseBanner>(*this, unitId);
}

std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<HouseInterstitial>(*this, unitId);
}

RewardBasedVideoAd& HouseAds::RewardBasedVideo() {
    // Created on first use; later calls return the same object with its listeners and state.
    if (!rewarded_) rewarded_ = std::make_unique<HouseRewardedVideo>(*this);
    return *rewarded_;
}

double HouseAds::Now() const {
    return engine_.time.unscaledTime;
}

void HouseAds::Schedule(AdId ad, double delaySeconds, std::function<void()> fire) {
    // Keys sort by due time, then by sequence: two loads requested at second 10 are both due at
    // 10.5 and fire in the order they were scheduled.
    timeline_.emplace(std::make_pair(Now() + delaySeconds, sequence_++),
                      Event{ad, std::move(fire)});
}

void HouseAds::CancelEvents(AdId ad) {
    std::erase_if(timeline_, [ad](const auto& entry) { return entry.second.ad == ad; });
    animations_.erase(ad);
}

void HouseAds::SetAnimation(AdId ad, std::function<void(double)> step) {
    animations_[ad] = std::move(step);
}

std::optional<std::string> HouseAds::LoadProblem(const std::string& unitId) const {
    if (!initialized_) return "the ads service is not initialised";
    if (!IsWellFormedAdIdentifier(unitId)) return "no fill for an unusable ad unit identifier";
    return std::nullopt;
}

void HouseAds::Tick() {
    const double now = Now();
    while (!timeline_.empty() && timeline_.begin()->first.first <= now) {
        // Taken out before it fires, so the callback can schedule or cancel events, even for its
        // own ad, while its function stays alive in the node.
        auto node = timeline_.extract(timeline_.begin());
        node.mapped().fire();
    }
    // Steps run from a copy because one may change the map; the count check skips an animation
    // cancelled earlier in the same pass.
    const auto animations = animations_;
    for (const auto& [id, step] : animations) {
        if (animations_.count(id)) step(now);
    }
}

}  // namespace vexlo::platform::ads
