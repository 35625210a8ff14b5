// Saved progress: one-time loading, the language query, win bookkeeping, the occupancy grid and
// pack text splitting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/os/SystemInfo.h"
#include "platform/os/TextResources.h"
#include "state/Datas.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/PrefKeys.h"
#include "state/VexloData.h"
#include "support/EngineTestSupport.h"

namespace vexlo::state {
namespace {

class ProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() /
            ("vexlo-progress-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        prefs_ = std::make_unique<platform::PlayerPrefs>(dir_ / "prefs.json");
        GameManager::inited = false;
        GameData::difficulty = 0;
        GameData::getInstance().resetData();
    }
    void TearDown() override {
        prefs_.reset();
        std::filesystem::remove_all(dir_);
        GameManager::inited = false;
    }
    std::filesystem::path dir_;
    std::unique_ptr<platform::PlayerPrefs> prefs_;
};

TEST_F(ProgressTest, FirstStartHasNoProgressAndThreeTips) {
    GameManager::getInstance().init(*prefs_);
    const GameData& d = GameData::getInstance();
    ASSERT_EQ(d.levelStates.size(), 7u);
    EXPECT_EQ(d.levelStates[0].size(), 100u);
    EXPECT_EQ(d.levelStates[6].size(), 50u);
    EXPECT_EQ(d.bestScore, 0);
    EXPECT_EQ(d.levelPass, std::vector<std::int32_t>(7, 0));
    EXPECT_EQ(d.tipRemain, 3);
}

TEST_F(ProgressTest, InitReadsKeysOnceAndCountsOnlyOnes) {
    prefs_->SetInt("vexlo_0_12", 1);
    prefs_->SetInt(PrefKeys::PackVersion(6), levels::kShippedPacks[6].version);  // today's pack 6
    prefs_->SetInt("vexlo_6_49", 1);
    prefs_->SetInt("vexlo_2_3", 7);  // not a win
    prefs_->SetInt("levelPassed3", 9);
    prefs_->SetInt("tipRemain", 11);
    GameManager::getInstance().init(*prefs_);
    GameData& d = GameData::getInstance();
    EXPECT_EQ(d.levelStates[0][12], 1);
    EXPECT_EQ(d.levelStates[2][3], 7);
    EXPECT_EQ(d.bestScore, 2);
    EXPECT_EQ(d.levelPass[3], 9);
    EXPECT_EQ(d.tipRemain, 11);
    prefs_->SetInt("tipRemain", 1);
    GameManager::getInstance().init(*prefs_);  // already ran: nothing changes
    EXPECT_EQ(d.tipRemain, 11);
}

// Progress saved for levels a pack no longer holds: the solved marks and best moves go (they would
// show a best for another board), the frontier stays (no level the player could open locks
// again), other packs keep theirs, and progress on the new levels is kept from then on.
TEST_F(ProgressTest, ChangedPackDropsItsMarksAndBestsButKeepsItsFrontier) {
    const int version = levels::kShippedPacks[6].version;
    ASSERT_GT(version, 1);
    for (const int saved : {0, version - 1}) {  // 0: saved before versions were stored
        SCOPED_TRACE(saved);
        prefs_->DeleteAll();
        if (saved != 0) prefs_->SetInt(PrefKeys::PackVersion(6), saved);
        prefs_->SetInt("vexlo_6_3", 1);
        prefs_->SetInt("session6_level3", 41);
        prefs_->SetInt("vexlo_6_49", 1);
        prefs_->SetInt("levelPassed6", 12);
        prefs_->SetInt("vexlo_5_2", 1);
        prefs_->SetInt("session5_level2", 9);
        GameManager::inited = false;
        platform::Log::Capture log;
        GameManager::getInstance().init(*prefs_);
        const GameData& d = GameData::getInstance();
        EXPECT_EQ(d.levelStates[6], std::vector<std::int32_t>(50, 0));
        EXPECT_FALSE(prefs_->HasKey("vexlo_6_3"));
        EXPECT_FALSE(prefs_->HasKey("session6_level3"));
        EXPECT_EQ(d.levelPass[6], 12);
        EXPECT_EQ(d.levelStates[5][2], 1);
        EXPECT_EQ(prefs_->GetInt("session5_level2"), 9);
        EXPECT_EQ(d.bestScore, 1);
        EXPECT_EQ(prefs_->GetInt(PrefKeys::PackVersion(6)), version);
        EXPECT_TRUE(log.Contains("pack 6 has new levels"));
    }
    // The next start finds the version it wrote and keeps what was won since.
    GameData::getInstance().RecordWin(*prefs_, 6, 0);
    prefs_->SetInt("session6_level0", 33);
    GameManager::inited = false;
    GameManager::getInstance().init(*prefs_);
    EXPECT_EQ(GameData::getInstance().levelStates[6][0], 1);
    EXPECT_EQ(prefs_->GetInt("session6_level0"), 33);
}

// A stored balance outside 0 to kMaxTips is brought inside on load (and stored so), and no
// change of the balance leaves that range: a stored 2147483647 plus a video's 2 was stored
// negative.
TEST_F(ProgressTest, TheTipBalanceStaysInItsRange) {
    struct Case {
        int stored;
        int loaded;
        int delta;
        int after;
    };
    for (const Case c :
         {Case{2147483647, GameData::kMaxTips, 2, GameData::kMaxTips}, Case{-5, 0, -1, 0},
          Case{GameData::kMaxTips - 1, GameData::kMaxTips - 1, 2, GameData::kMaxTips},
          Case{4, 4, -1, 3}}) {
        GameManager::inited = false;
        prefs_->SetInt("tipRemain", c.stored);
        GameManager::getInstance().init(*prefs_);
        GameData& d = GameData::getInstance();
        EXPECT_EQ(d.tipRemain, c.loaded) << c.stored;
        EXPECT_EQ(prefs_->GetInt("tipRemain"), c.loaded) << c.stored;
        d.AddTips(*prefs_, c.delta);
        EXPECT_EQ(d.tipRemain, c.after) << c.stored;
        EXPECT_EQ(prefs_->GetInt("tipRemain"), c.after) << c.stored;
    }
}

TEST_F(ProgressTest, WinsMoveTheFrontierOnlyForward) {
    prefs_->SetInt("levelPassed2", 3);
    GameManager::getInstance().init(*prefs_);
    GameData& d = GameData::getInstance();
    d.RecordWin(*prefs_, 2, 5);
    EXPECT_EQ(d.levelPass[2], 6);
    EXPECT_EQ(prefs_->GetInt("levelPassed2"), 6);
    EXPECT_EQ(prefs_->GetInt("vexlo_2_5"), 1);
    d.RecordWin(*prefs_, 2, 1);
    EXPECT_EQ(d.levelPass[2], 6);
    EXPECT_EQ(d.levelStates[2][1], 1);
    EXPECT_EQ(d.bestScore, 2);
    d.RecordWin(*prefs_, 2, 1);  // again: the total stays
    EXPECT_EQ(d.bestScore, 2);
    d.RecordWin(*prefs_, 7, 0);  // no such pack: nothing stored
    EXPECT_FALSE(prefs_->HasKey("vexlo_7_0"));
}

TEST_F(ProgressTest, LanguageIsQueriedOnceThenStored) {
    platform::SystemInfo vietnamese;
    vietnamese.SetEnvironment([](std::string_view name) -> std::optional<std::string> {
        if (name == "LANG") return "vi_VN.UTF-8";
        return std::nullopt;
    });
    platform::SystemInfo english;
    english.SetEnvironment([](std::string_view name) -> std::optional<std::string> {
        if (name == "LANG") return "en_GB.UTF-8";
        return std::nullopt;
    });
    GameData& d = GameData::getInstance();
    EXPECT_EQ(d.GetSystemLaguage(*prefs_, vietnamese), 1);
    EXPECT_EQ(prefs_->GetInt("LanguageIndex"), 1);
    EXPECT_EQ(d.GetSystemLaguage(*prefs_, english), 1);  // the stored value wins
}

// The game record belongs to the live engine: the next engine starts from a fresh one.
TEST(GameState, StartsAfreshWithTheNextEngine) {
    {
        platform::testing::TestEngine engine;
        GameData::getInstance().cLevel = 5;
        GameData::getInstance().levelPass = {3};
        GameData::difficulty = 4;
        GameManager::inited = true;
    }
    platform::testing::TestEngine next;
    EXPECT_EQ(GameData::getInstance().cLevel, 0);
    EXPECT_TRUE(GameData::getInstance().levelPass.empty());
    EXPECT_EQ(GameData::difficulty, 0);
    EXPECT_FALSE(GameManager::inited);
}

TEST(PrefKeys, Texts) {
    EXPECT_EQ(PrefKeys::LevelWon(0, 12), "vexlo_0_12");
    EXPECT_EQ(PrefKeys::LevelPassed(3), "levelPassed3");
    EXPECT_EQ(PrefKeys::BestMoves(0, 12), "session0_level12");
}

// The store keeps keys that are not the game's only within a bound, so every key the game
// writes must count as its own, and look-alikes must not.
TEST(PrefKeys, GameKeysAreKnownByTheirSpelling) {
    for (int pack = 0; pack < GameData::kPackCount; ++pack) {
        const int last = GameData::totalLevel[static_cast<std::size_t>(pack)] - 1;
        EXPECT_TRUE(PrefKeys::IsGameKey(PrefKeys::LevelPassed(pack)));
        EXPECT_TRUE(PrefKeys::IsGameKey(PrefKeys::PackVersion(pack)));
        EXPECT_TRUE(PrefKeys::IsGameKey(PrefKeys::LevelWon(pack, 0)));
        EXPECT_TRUE(PrefKeys::IsGameKey(PrefKeys::LevelWon(pack, last)));
        EXPECT_TRUE(PrefKeys::IsGameKey(PrefKeys::BestMoves(pack, last)));
        EXPECT_FALSE(PrefKeys::IsGameKey(PrefKeys::LevelWon(pack, last + 1)));
    }
    for (const char* key :
         {"tipRemain", "LanguageIndex", "sound", "sfx", "LastTimeWatchVideo", "CountWatchAds"}) {
        EXPECT_TRUE(PrefKeys::IsGameKey(key)) << key;
    }
    for (const char* key :
         {"vexlo_7_0", "vexlo_0_012", "vexlo_0_-1", "vexlo_0_", "vexlo_0", "levelPassed7",
          "levelPassed", "session0_level", "session0_lvl3", "tipRemain2", "junk", ""}) {
        EXPECT_FALSE(PrefKeys::IsGameKey(key)) << key;
    }
}

TEST(VexloData, SlideLimits) {
    GameData& d = GameData::getInstance();
    d.blockSizex = d.blockSizey = 6;
    VexloData& v = VexloData::getInstance();
    v.resetBlocks();
    EXPECT_EQ(v.getleft(2, 1, 0), 0);
    EXPECT_EQ(v.getright(2, 1, 0), 4);
    EXPECT_EQ(v.getleft(5, 0, 2), 0);
    EXPECT_EQ(v.getright(5, 0, 2), 3);
    v.setBlockState(3, 3, 0, 1);        // vertical at x 3, y 0..1
    EXPECT_EQ(v.getright(2, 1, 0), 1);  // stops right before it
    EXPECT_EQ(v.getleft(2, 4, 0), 4);   // its own position
    EXPECT_EQ(v.getright(4, 4, 0), 0);  // start beyond the far limit
    EXPECT_EQ(v.getleft(9, 4, 0), 0);   // unknown type
    v.setBlockState(4, 5, 5, 1);        // runs off the grid: ignored, no crash
    EXPECT_EQ(v.blockState[5][5], 1);
    d.blockSizex = 100000;  // a broken size never allocates a giant grid
    v.resetBlocks();
    EXPECT_LE(v.blockState.size(), 64u);
    d.blockSizex = 6;
}

TEST(Datas, SplitKeepsEmptyLinesAndCarriageReturns) {
    EXPECT_EQ(Datas::SplitLines("a\r\nb\n\nc\n"),
              (std::vector<std::string>{"a\r", "b", "", "c", ""}));
    EXPECT_EQ(Datas::SplitLines(""), (std::vector<std::string>{""}));
}

TEST_F(ProgressTest, PackTextComesFromThePackAskedFor) {
    std::filesystem::create_directories(dir_ / "assets" / "vexlo");
    { std::ofstream(dir_ / "assets" / "vexlo" / "3.txt") << "{\"w\":6}\n{}\n"; }
    const platform::TextResources resources(dir_ / "assets");
    GameData::difficulty = 5;  // the current pack does not decide what is read
    const auto lines = Datas::getData(resources, "vexlo", 3);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"{\"w\":6}", "{}", ""}));
    platform::Log::Capture log;  // no such pack: none, and a line naming it
    EXPECT_FALSE(Datas::getData(resources, "vexlo", 4));
    EXPECT_TRUE(log.Contains("vexlo/4"));
}

}  // namespace
}  // namespace vexlo::state
