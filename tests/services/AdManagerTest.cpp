// Ad placements on the house ads: set-up after 5 s, the interstitial rhythm, the rewarded video
// and its grant, failed loads, and remote identifiers taken only before the set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/LanguageText.h"
#include "platform/ads/HouseAds.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/os/TextResources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/DataController.h"
#include "services/ServicesRig.h"
#include "services/TimeWatchRewardVideoManager.h"
#include "state/GameData.h"
#include "state/PrefKeys.h"

namespace vexlo::services {
namespace {

// Runs one AdManager on a services rig in simulated time and follows each ad from request to load,
// opening, reward and close. Most results are read from the log lines its handlers write, the
// others from scene objects, GameData and the preferences. Time moves only when a test calls Run,
// so two calls with no Run between them happen within the same instant. Tests that need a loaded
// video start with SetUpAndLoad, while those about the set-up itself step the time by hand.
class AdManagerTest : public ::testing::Test {
  protected:
    AdManagerTest() {
        manager = &rig.Object("Services").AddComponent<AdManager>();
        // The tip count lives in a singleton shared by the tests; starting from 3, a granted video
        // gives 5 and one closed early leaves 3.
        state::GameData::getInstance().tipRemain = 3;
    }
    // The extra second lets the banner and the first video, both requested at set-up, finish
    // loading.
    void SetUpAndLoad() { rig.Run(AdManager::kSetUpDelaySeconds + 1); }

    testing::ServicesRig rig;
    // Not owned: the component belongs to the rig's object.
    AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, SetsUpOnceAfterFiveSecondsWithBannerAndVideo) {
    rig.Run(4.8);
    EXPECT_FALSE(rig.log.Contains("Ads set up"));
    EXPECT_EQ(rig.engine->scenes.Find("HouseBanner"), nullptr);
    // Takes the time from 4.8 s to 5.8 s, across the 5 s delay. The requests are logged by then;
    // the loads are checked a second later.
    rig.Run(1.0);
    EXPECT_EQ(rig.log.Count("Ads set up"), 1u);
    EXPECT_TRUE(rig.log.Contains("XXXXXXXXXX Show Banner Ad"));
    EXPECT_TRUE(rig.log.Contains("XXXXXXX Requested Reward Video"));
    rig.Run(1.0);
    EXPECT_TRUE(rig.log.Contains("HandleAdLoaded event received"));
    EXPECT_TRUE(rig.log.Contains("HandleRewardBasedVideoLoaded event received"));
    ASSERT_NE(rig.engine->scenes.Find("HouseBanner"), nullptr);
    manager->RequestBanner();  // once per run
    EXPECT_EQ(rig.log.Count("XXXXXXXXXX Show Banner Ad"), 1u);
}

TEST_F(AdManagerTest, InterstitialLoadsAtWinsOneAndFourAndShowsAtTwoAndFive) {
    SetUpAndLoad();
    std::vector<int> shownAt;
    // The calls go round in threes: win 1 requests an ad, win 2 shows it, win 3 discards it, and
    // win 4 requests again.
    for (int win = 1; win <= 6; ++win) {
        // Counted before the call, so that a rise afterwards means this very win opened an ad.
        const std::size_t opened = rig.log.Count("HandleInterstitialOpened event received");
        manager->ShowInterstitial();
        // Gives an ad requested at this win time to load before the next one; without the wait,
        // win 2 would find nothing ready.
        rig.Run(1.0);
        if (rig.log.Count("HandleInterstitialOpened event received") > opened) {
            shownAt.push_back(win);
            EXPECT_FALSE(rig.Press("HouseAdClose")) << "the close button waits";
            rig.Run(3.0);
            EXPECT_TRUE(rig.Press("HouseAdClose"));
            rig.Run(0.2);
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{2, 5}));
    EXPECT_EQ(rig.log.Count("HandleInterstitialLoaded event received"), 2u);
    EXPECT_EQ(rig.log.Count("HandleInterstitialClosed event received"), 2u);
    EXPECT_EQ(rig.log.Count("Interstitial is not ready yet"), 4u);  // wins 1, 3, 4, 6
}

TEST_F(AdManagerTest, InterstitialNotLoadedInTimeIsThrownAway) {
    SetUpAndLoad();
    manager->ShowInterstitial();  // win 1: requested
    manager->ShowInterstitial();  // win 2 at once: not loaded yet, nothing shown
    // Time enough for the load to finish, which shows that an ad arriving late does not open by
    // itself.
    rig.Run(1.0);
    EXPECT_FALSE(rig.log.Contains("HandleInterstitialOpened"));
    manager->ShowInterstitial();  // win 3: discarded
    EXPECT_EQ(manager->interstitial, nullptr);
}

TEST_F(AdManagerTest, RewardedVideoCountsGrantsTwoTipsAndLoadsTheNext) {
    // The quota object is found by the manager without being passed in. It is optional: the
    // language test below shows a video without one.
    auto& quota = rig.Object("Quota").AddComponent<TimeWatchRewardVideoManager>();
    SetUpAndLoad();
    ASSERT_TRUE(manager->CheckRewardBasedVideoAlready());
    manager->ShowRewardBasedVideo();
    // No frame has run since the call, so the view is counted when the video starts, not when it
    // is finished or rewarded.
    EXPECT_EQ(quota.countWatched, 1);
    EXPECT_TRUE(rig.log.Contains("HandleRewardBasedVideoStarted event received"));
    rig.Run(platform::ads::HouseAds::kVideoSeconds + 0.2);
    EXPECT_TRUE(rig.log.Contains("HandleRewardBasedVideoRewarded event received for 2 tips"));
    EXPECT_EQ(state::GameData::getInstance().tipRemain, 5);
    // The grant is also written to the preferences, not just to memory.
    EXPECT_EQ(rig.engine->prefs.GetInt(state::PrefKeys::kTipRemain), 5);
    ASSERT_TRUE(rig.Press("HouseAdClose"));
    rig.Run(1.0);
    const auto lines = rig.log.Lines();
    std::vector<std::string> order;
    for (const auto& l : lines) {
        // The shared prefix is 22 characters long, and the next six tell the events apart:
        // "Started" becomes "Starte" and "Rewarded" becomes "Reward". The last "Loaded" is the
        // next video, requested after the close.
        if (l.rfind("HandleRewardBasedVideo", 0) == 0) order.push_back(l.substr(22, 6));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Loaded", "Opened", "Starte", "Reward", "Closed",
                                               "Loaded"}));
}

// The house ads are the game's own screens: every word on them is the player's language's.
TEST_F(AdManagerTest, TheHouseAdsSpeakThePlayersLanguage) {
    platform::TextResources assets(std::string(VEXLO_SOURCE_DIR) + "/assets");
    const frontend::LanguageText::Table vi =
        frontend::LanguageText::Parse(assets.Load("lang/Vietnamese").value_or(""), "Vietnamese");
    // Installed before the set-up, so that the banner made there already finds the words. A key
    // missing from the table comes back as itself and would show up as a mismatch.
    rig.engine->texts.SetWordLookup([&vi](std::string_view key) {
        const auto it = vi.find(std::string(key));
        return it == vi.end() ? std::string(key) : it->second;
    });
    SetUpAndLoad();
    manager->ShowRewardBasedVideo();
    rig.Run(1.2);
    auto shown = [this](const char* root) {
        std::vector<std::string> words;
        // A root that is not in the scene gives an empty list, so the checks for expected words
        // also prove that the ad is there.
        if (platform::GameObject* o = rig.engine->scenes.Find(root)) {
            for (const auto* t : o->GetComponentsInChildren<platform::Text>())
                words.push_back(t->text);
        }
        return words;
    };
    auto has = [](const std::vector<std::string>& words, const std::string& w) {
        // Compares whole strings, so "Ad" is not found inside a longer text.
        return std::find(words.begin(), words.end(), w) != words.end();
    };
    std::vector<std::string> card = shown("HouseRewarded");
    EXPECT_TRUE(has(card, "Video có thưởng"));
    EXPECT_TRUE(has(card, "Nhận thưởng sau 4 giây"));
    EXPECT_TRUE(has(card, "Bỏ qua"));
    EXPECT_TRUE(has(card, "QC"));
    // A full video length on top of the 1.2 s takes the card past its end, where the countdown
    // gives way to the reward and the skip label to the close label.
    rig.Run(platform::ads::HouseAds::kVideoSeconds);
    card = shown("HouseRewarded");
    EXPECT_TRUE(has(card, "Phần thưởng: 2 gợi ý"));
    EXPECT_TRUE(has(card, "Đóng"));
    const std::vector<std::string> banner = shown("HouseBanner");
    EXPECT_TRUE(has(banner, vi.at("adMessage0")));
    for (const auto* english : {"Rewarded video", "Skip", "Close", "Reward: 2 tips", "Ad"}) {
        EXPECT_FALSE(has(card, english)) << english;
        EXPECT_FALSE(has(banner, english)) << english;
    }
}

TEST_F(AdManagerTest, VideoClosedEarlyGrantsNothingButStillCountedAndNextRequested) {
    auto& quota = rig.Object("Quota").AddComponent<TimeWatchRewardVideoManager>();
    SetUpAndLoad();
    manager->ShowRewardBasedVideo();
    rig.Run(1.0);
    ASSERT_TRUE(rig.Press("HouseAdClose"));
    // Runs on for a full video length, so a reward still pending after the close would show up
    // here.
    rig.Run(platform::ads::HouseAds::kVideoSeconds);
    EXPECT_FALSE(rig.log.Contains("HandleRewardBasedVideoRewarded"));
    EXPECT_EQ(state::GameData::getInstance().tipRemain, 3);
    EXPECT_EQ(quota.countWatched, 1);
    // One request comes from the set-up and one follows the early close.
    EXPECT_EQ(rig.log.Count("XXXXXXX Requested Reward Video"), 2u);
}

TEST_F(AdManagerTest, VideoAskedForBeforeItLoadedCostsNothing) {
    auto& quota = rig.Object("Quota").AddComponent<TimeWatchRewardVideoManager>();
    manager->ShowRewardBasedVideo();  // before the set-up
    EXPECT_TRUE(rig.log.Contains("XXXXXXXXXXX Reward based video ad is not ready yet"));
    EXPECT_EQ(quota.countWatched, 0);
}

TEST_F(AdManagerTest, UnusableUnitFailsToLoadWithAMessage) {
    // Changed before the set-up, which is when the identifier is used. The failed load leaves a
    // log line and no banner object.
    manager->BannerID_Android = "no spaces allowed";
    SetUpAndLoad();
    EXPECT_TRUE(rig.log.Contains("HandleFailedToReceiveAd event received with message: no fill"));
    EXPECT_EQ(rig.engine->scenes.Find("HouseBanner"), nullptr);
}

TEST_F(AdManagerTest, RemoteIdentifiersCountOnlyWhenThereBeforeTheSetUp) {
    auto& remote = rig.Object("Remote").AddComponent<DataController>();
    const std::string sceneBanner = manager->BannerID_Android;
    remote.interAndroidID = "remote/inter";
    remote.bannerAndroidID = "";  // empty: the scene's stays
    // Passes the 5 s set-up, the moment at which the remote identifiers are taken over; a value
    // set after this no longer reaches the manager.
    rig.Run(5.5);
    EXPECT_EQ(manager->InterstitialID_Android, "remote/inter");
    EXPECT_EQ(manager->BannerID_Android, sceneBanner);
    remote.rewardAndroidID = "remote/late";  // 6 s after start: too late for this run
    rig.Run(1.0);
    EXPECT_NE(manager->RewardVideoID_Android, "remote/late");
}

}  // namespace
}  // namespace vexlo::services
