// The rewarded-video period: decided at start from the stored time, written back in ISO form;
// the tips panel hides the video item once six were shown.
#include <gtest/gtest.h>

#include "platform/os/PlayerPrefs.h"
#include "platform/os/SystemInfo.h"
#include "platform/ui/Text.h"
#include "services/PanelBuyCoin.h"
#include "services/ServicesRig.h"
#include "services/TimeWatchRewardVideoManager.h"
#include "state/GameData.h"

namespace vexlo::services {
namespace {

using platform::LocalDateTime;

constexpr LocalDateTime At(int y, int mo, int d, int h, int mi = 0) {
    return {y, mo, d, h, mi, 0};
}

// Starts a quota manager at `now` with a stored time text (none: never stored) and count.
TimeWatchRewardVideoManager& StartAt(testing::ServicesRig& rig, LocalDateTime now,
                                     std::optional<std::string> stored, int count) {
    rig.engine->system.SetClock([now] { return now; });
    if (stored) rig.engine->prefs.SetString(TimeWatchRewardVideoManager::TimeRWKey, *stored);
    rig.engine->prefs.SetInt(TimeWatchRewardVideoManager::COUNTADSKey, count);
    auto& quota = rig.Object("Quota").AddComponent<TimeWatchRewardVideoManager>();
    rig.Run(0.1);
    return quota;
}

std::string StoredTime(testing::ServicesRig& rig) {
    return rig.engine->prefs.GetString(TimeWatchRewardVideoManager::TimeRWKey);
}

struct PeriodCase {
    const char* name;
    LocalDateTime stored;
    LocalDateTime now;
    bool newPeriod;
};

class PeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTest, DecidesAtStart) {
    const PeriodCase& c = GetParam();
    testing::ServicesRig rig;
    auto& quota = StartAt(rig, c.now, c.stored.FormatIso(), 4);
    EXPECT_EQ(quota.countWatched, c.newPeriod ? 0 : 4) << c.name;
    EXPECT_EQ(rig.engine->prefs.GetInt(TimeWatchRewardVideoManager::COUNTADSKey),
              c.newPeriod ? 0 : 4);
    EXPECT_EQ(StoredTime(rig), c.now.FormatIso());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, PeriodTest,
    ::testing::Values(
        PeriodCase{"same day, 5:59 later", At(2024, 3, 10, 10), At(2024, 3, 10, 15, 59), false},
        PeriodCase{"same day, 6 hours later", At(2024, 3, 10, 10), At(2024, 3, 10, 16), true},
        // Day 31 is not smaller than day 1, and only an hour has passed.
        PeriodCase{"31st to the 1st, an hour", At(2024, 3, 31, 23), At(2024, 4, 1, 0), false},
        // The same day test, but 25 hours have passed.
        PeriodCase{"31st to the 1st, a day and an hour", At(2024, 3, 31, 8), At(2024, 4, 1, 9),
                   true},
        PeriodCase{"next day", At(2024, 3, 15, 8), At(2024, 3, 16, 8), true},
        PeriodCase{"new year", At(2024, 12, 31, 22), At(2025, 1, 1, 0), true},
        PeriodCase{"clock set back a year", At(2025, 3, 10, 10), At(2024, 3, 10, 10), true},
        // Six hours or more of elapsed time start a new period whatever the day
        // and hour tests say.
        PeriodCase{"two months on, an earlier day", At(2024, 3, 15, 10), At(2024, 5, 10, 10), true},
        PeriodCase{"next month, 6 hours", At(2024, 1, 31, 20), At(2024, 2, 1, 2), true},
        PeriodCase{"next month, 5:59", At(2024, 1, 31, 20), At(2024, 2, 1, 1, 59), false},
        PeriodCase{"over a leap day, 5:59", At(2024, 2, 29, 22), At(2024, 3, 1, 3, 59), false}),
    [](const ::testing::TestParamInfo<PeriodCase>& param) {
        std::string n = param.param.name;
        for (char& ch : n) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

TEST(TimeWatchRewardVideoManagerTest, FirstStartWritesTheTimeAndCountsFromZero) {
    testing::ServicesRig rig;
    auto& quota = StartAt(rig, At(2024, 5, 6, 7, 8), std::nullopt, 3);
    EXPECT_EQ(quota.countWatched, 0);
    EXPECT_EQ(StoredTime(rig), "2024-05-06T07:08:00");
}

TEST(TimeWatchRewardVideoManagerTest, ReadsTheCultureFormOfOlderFiles) {
    testing::ServicesRig rig;
    rig.engine->system.SetEnvironment([](std::string_view name) -> std::optional<std::string> {
        if (name == "LANG") return "vi_VN.UTF-8";
        return std::nullopt;
    });
    auto& quota = StartAt(rig, At(2024, 3, 10, 12), "10/03/2024 10:00:00", 2);
    EXPECT_EQ(quota.countWatched, 2);
    EXPECT_EQ(StoredTime(rig), "2024-03-10T12:00:00");
}

TEST(TimeWatchRewardVideoManagerTest, UnreadableTimeKeepsTheCountIsLoggedAndRewritten) {
    testing::ServicesRig rig;
    auto& quota = StartAt(rig, At(2024, 3, 10, 12), "yesterday\nnoon", 5);
    EXPECT_EQ(quota.countWatched, 5);
    EXPECT_TRUE(rig.log.Contains("\"yesterday\\nnoon\" is unreadable; the video count is kept"));
    EXPECT_EQ(StoredTime(rig), "2024-03-10T12:00:00");
}

TEST(TimeWatchRewardVideoManagerTest, ChangeNumberToStringPadsOnly) {
    EXPECT_EQ(TimeWatchRewardVideoManager::ChangeNumberToString(7, 2), "07");
    EXPECT_EQ(TimeWatchRewardVideoManager::ChangeNumberToString(123, 2), "123");
}

// When more videos come: six hours on, or sooner at the whole hour the day or the hour turns it
// (the next day, six hours on the clock).
TEST(TimeWatchRewardVideoManagerTest, SaysWhenTheNextPeriodBegins) {
    struct Case {
        LocalDateTime start;
        LocalDateTime next;
    };
    for (const Case& c : {Case{At(2026, 3, 7, 10, 35), At(2026, 3, 7, 16)},
                          Case{At(2026, 3, 7, 17, 59), At(2026, 3, 7, 23)},
                          Case{At(2026, 3, 7, 20, 10), At(2026, 3, 8, 0)},
                          Case{At(2026, 12, 31, 20), At(2027, 1, 1, 0)},
                          Case{At(2026, 1, 31, 20, 10), At(2026, 2, 1, 2, 10)}}) {
        testing::ServicesRig rig;
        TimeWatchRewardVideoManager& quota = StartAt(rig, c.start, std::nullopt, 0);
        EXPECT_EQ(quota.NextPeriodAt(), c.next) << c.start.FormatIso();
        EXPECT_EQ(quota.VideosLeft(), 6);
        for (int i = 0; i < 7; ++i) quota.OnShowedRewardVideo();
        EXPECT_EQ(quota.VideosLeft(), 0);
    }
}

// The tips panel's video item, a stand-in for the scene's: tip3/btnBuyCoin under a box.
class TipsPanelTest : public ::testing::Test {
  protected:
    TipsPanelTest() {
        quota = &rig.Object("Quota").AddComponent<TimeWatchRewardVideoManager>();
        platform::GameObject& root = rig.Object("PanelBuyCoin");
        panel = &root.AddComponent<PanelBuyCoin>();
        platform::GameObject& store = root.CreateChild("panelStore");
        platform::GameObject& box = store.CreateChild("panelChild");
        item = &box.CreateChild("tip3");
        button = &item->CreateChild("btnBuyCoin");
        close = &box.CreateChild("btnClose");
        auto text = [&box](const char* name) {
            return &box.CreateChild(name).AddComponent<platform::Text>();
        };
        panel->balanceText = text("lb_balance");
        panel->quotaText = text("lb_quota");
        panel->soldOutText = text("lb_soldOut");
        panel->panelStoreGO = &store;
        panel->panelChild = &box;
        panel->watchAdsButton = button;
        store.SetActive(false);
        rig.Run(0.1);
    }

    testing::ServicesRig rig;
    TimeWatchRewardVideoManager* quota = nullptr;
    PanelBuyCoin* panel = nullptr;
    platform::GameObject* item = nullptr;
    platform::GameObject* button = nullptr;
    platform::GameObject* close = nullptr;
};

TEST_F(TipsPanelTest, HoldsTheLockWhileOpenAndHidesTheItemAfterTheSixthVideo) {
    panel->ShowStore();
    EXPECT_TRUE(state::GameData::getInstance().isLock);
    EXPECT_TRUE(panel->panelStoreGO->activeSelf());
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(panel->balanceText->text, "tipsBalance");  // no language texts here: the keys
    EXPECT_EQ(panel->quotaText->text, "tipsVideosLeft");
    EXPECT_FALSE(panel->soldOutText->gameObject().activeSelf());
    for (int i = 0; i < 6; ++i) quota->OnShowedRewardVideo();
    panel->OnClick2(*button);  // no ad manager: nothing is shown, the item is refreshed
    EXPECT_FALSE(item->activeSelf());
    rig.Run(0.05);
    // In the video's place: that they are used up and when more come.
    EXPECT_TRUE(panel->soldOutText->gameObject().activeSelf());
    EXPECT_EQ(panel->soldOutText->text, PanelBuyCoin::SoldOutWords());
    EXPECT_EQ(panel->quotaText->text, "");
    panel->OnClick2(*close);
    EXPECT_TRUE(state::GameData::getInstance().isLock);  // until the box has shrunk
    rig.Run(PanelBuyCoin::kAnimationSeconds + 0.1);
    EXPECT_FALSE(state::GameData::getInstance().isLock);
    EXPECT_FALSE(panel->panelStoreGO->activeSelf());
}

}  // namespace
}  // namespace vexlo::services
