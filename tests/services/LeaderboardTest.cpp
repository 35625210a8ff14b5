// The game's leaderboard calls on the local leaderboard: nothing before sign-in, the count after.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/online/LeaderboardScreen.h"
#include "platform/online/LeaderboardStore.h"
#include "platform/online/LocalLeaderboard.h"
#include "platform/online/OnlineSession.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/os/TextResources.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "services/ServicesRig.h"
#include "state/Const.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "support/TempDir.h"

namespace vexlo::services {
namespace {

using platform::online::LeaderboardStore;
using platform::online::LocalLeaderboard;

TEST(LeaderboardTest, ReportsOnlyOnceSignedInAndShowsTheBoard) {
    platform::test::TempDir dir;
    testing::ServicesRig rig;
    LeaderboardStore store(dir.Path() / LeaderboardStore::kFileName);
    LocalLeaderboard board(*rig.engine, store, state::Const::LEADER_BOARD_ID, "Ann");
    rig.services->ticks.push_back([&] { board.Tick(); });
    state::GameManager& gm = state::GameManager::getInstance();
    gm.isAuthored = false;
    state::GameData::getInstance().bestScore = 12;

    gm.submitGameCenter(&board);  // a won level while not signed in
    gm.ShowLeaderboard(&board);
    EXPECT_FALSE(rig.log.Contains("submitting score..."));
    EXPECT_EQ(store.Find(state::Const::LEADER_BOARD_ID), nullptr);
    EXPECT_EQ(rig.engine->scenes.Find(platform::online::LeaderboardScreen::kObjectName), nullptr);

    gm.initGameCenter(&board);
    rig.Run(0.2);
    EXPECT_TRUE(gm.isAuthored);
    ASSERT_NE(store.Find(state::Const::LEADER_BOARD_ID), nullptr);
    EXPECT_EQ(store.Find(state::Const::LEADER_BOARD_ID)->best, 12);
    gm.ShowLeaderboard(&board);
    EXPECT_NE(rig.engine->scenes.Find(platform::online::LeaderboardScreen::kObjectName), nullptr);
    EXPECT_TRUE(rig.Press("btnCloseLeaderboard"));

    LeaderboardStore reread(dir.Path() / LeaderboardStore::kFileName);
    ASSERT_NE(reread.Find(state::Const::LEADER_BOARD_ID), nullptr);
    EXPECT_EQ(reread.Find(state::Const::LEADER_BOARD_ID)->recent.size(), 1u);
    gm.isAuthored = false;
}

TEST(LeaderboardTest, EntriesOfTheWrongTypeAreDroppedAndNamed) {
    std::vector<std::string> dropped;
    const auto boards = LeaderboardStore::Parse(
        R"({"b": {"best": "x", "recent": [1, {"score": 3, "date": 5}, {"score": -2},
                                         {"score": 18446744073709551615}]}, "c": 4})",
        dropped);
    EXPECT_EQ(dropped, (std::vector<std::string>{
                           R"(board "b": its best score, not a whole number from 0 to 2^63-1, )"
                           "is dropped",
                           R"(board "b": report 0, a number and not an object, is dropped)",
                           R"(board "b": the date of report 1 is dropped)",
                           R"(board "b": report 2 without a score from 0 to 2^63-1 is dropped)",
                           R"(board "b": report 3 without a score from 0 to 2^63-1 is dropped)",
                           R"(board "c": a number where a board belongs is dropped)"}));
    ASSERT_TRUE(boards);
    ASSERT_EQ(boards->count("b"), 1u);
    EXPECT_EQ(boards->count("c"), 0u);
    const LeaderboardStore::Board& b = boards->at("b");
    EXPECT_EQ(b.best, 0);
    ASSERT_EQ(b.recent.size(), 1u);
    EXPECT_EQ(b.recent[0].score, 3);
    EXPECT_EQ(b.recent[0].date, "");
    EXPECT_FALSE(LeaderboardStore::Parse("[1]"));
}

// Every damaged file is kept, each under a name of its own; a fresh board starts each time.
TEST(LeaderboardTest, DamagedFilesAreSetAsideUnderNumberedNames) {
    platform::test::TempDir dir;
    const auto file = dir.Path() / LeaderboardStore::kFileName;
    platform::Log::Capture log;
    for (const char* damaged : {"{not json", "[1, 2]"}) {
        platform::test::WriteFile(file, damaged);
        LeaderboardStore fresh(file);
        EXPECT_EQ(fresh.Find("b"), nullptr);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(platform::test::ReadFile(file.string() + ".corrupt"), "{not json");
    EXPECT_EQ(platform::test::ReadFile(file.string() + ".corrupt.1"), "[1, 2]");
    EXPECT_EQ(log.Count("was set aside as " + file.string() + ".corrupt"), 2u);
}

// A file with entries of the wrong type keeps the rest; each dropped entry is logged (a bounded
// number of lines) and the original is kept beside the file before the next save.
TEST(LeaderboardTest, AFileWithEntriesOfTheWrongTypeKeepsTheRestAndItsOriginal) {
    platform::test::TempDir dir;
    const auto file = dir.Path() / LeaderboardStore::kFileName;
    std::string original = R"({"b": {"best": 7, "recent": [{"score": 7, "date": "d"}]})";
    for (int i = 0; i < 30; ++i) original += ", \"x" + std::to_string(i) + "\": [" + "]";
    original += "}";
    platform::test::WriteFile(file, original);
    platform::Log::Capture log;
    LeaderboardStore store(file);
    ASSERT_NE(store.Find("b"), nullptr);
    EXPECT_EQ(store.Find("b")->best, 7);
    EXPECT_EQ(store.Find("x0"), nullptr);
    EXPECT_EQ(log.Count(R"(: board "x0": an array where a board belongs is dropped)"), 1u);
    EXPECT_EQ(log.Count("Leaderboard file " + file.string() + ": "),
              LeaderboardStore::kMaxDroppedLines + 1);
    EXPECT_TRUE(log.Contains("and 20 more entries are dropped"));
    EXPECT_EQ(platform::test::ReadFile(file.string() + ".corrupt"), original);
    EXPECT_TRUE(store.Record("b", 8, "e"));
    EXPECT_EQ(LeaderboardStore(file).Find("b")->best, 8);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt.1"));  // the rewrite is clean
}

// A file that cannot be read now is not damaged: it stays as it is and nothing is written over
// it; the run's reports live in memory.
TEST(LeaderboardTest, AnUnreadableFileIsLeftAlone) {
    platform::test::TempDir dir;
    const auto file = dir.Path() / LeaderboardStore::kFileName;
    std::filesystem::create_symlink("/proc/self/mem", file);  // EIO on read, root or not
    platform::Log::Capture log;
    LeaderboardStore store(file);
    EXPECT_TRUE(store.Record("b", 4, "2024-03-15T10:00:00"));
    EXPECT_EQ(store.Find("b")->best, 4);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_TRUE(log.Contains("The leaderboard will not be saved"));
}

// The leaderboard's own screen speaks the player's language: its words come through the
// engine's word lookup, and the reports' dates are written in the language's form.
TEST(LeaderboardTest, TheScreenShowsThePlayersWordsAndDates) {
    const std::map<std::string, std::string, std::less<>> vi = {
        {"lbTitle", "Bảng xếp hạng"},
        {"lbYou", "Bạn"},
        {"lbSolved", "Đã giải {n} màn"},
        {"lbRecent", "Lần báo điểm gần đây"},
        {"dateForm", "dd/MM/yyyy HH:mm"}};
    platform::test::TempDir dir;
    testing::ServicesRig rig;
    rig.engine->texts.SetWordLookup([&vi](std::string_view key) {
        const auto it = vi.find(key);
        return it == vi.end() ? std::string(key) : it->second;
    });
    LeaderboardStore store(dir.Path() / LeaderboardStore::kFileName);
    ASSERT_TRUE(store.Record("b", 7, "2026-03-07T09:05:00"));
    ASSERT_TRUE(store.Record("b", 9, "not a date"));
    LocalLeaderboard board(*rig.engine, store, "b", "");
    board.ShowLeaderboardUI();
    auto text = [&rig](const char* name, const char* child = nullptr) {
        platform::GameObject* o = rig.engine->scenes.Find(name);
        if (o && child) o = o->FindChild(child);
        const auto* t = o ? o->GetComponentInChildren<platform::Text>(true) : nullptr;
        return t ? t->text : std::string("<none>");
    };
    EXPECT_EQ(text("LeaderboardTitle"), "Bảng xếp hạng");
    EXPECT_EQ(text("PlayerName"), "Bạn");
    EXPECT_EQ(text("PlayerScore"), "9");
    EXPECT_EQ(text("PlayerCaption"), "Đã giải 9 màn");
    EXPECT_EQ(text("Report0", "date"), "not a date");  // newest first, kept as it was stored
    EXPECT_EQ(text("Report1", "date"), "07/03/2026 09:05");
    EXPECT_EQ(text("Report1", "score"), "7");
    EXPECT_FALSE(rig.engine->scenes.Find("Report2")->activeSelf());
    EXPECT_EQ(text("NoReports"), "");
}

// A second vexlo on the data folder plays without saving: its reports stay in memory and the
// board file, the first one's, is never written.
TEST(LeaderboardTest, ASecondInstanceNeverWritesTheBoardFile) {
    platform::test::TempDir dir;
    platform::Log::Capture log;
    const platform::PlayerPrefs first(platform::PlayerPrefs::FilePathFor(dir.Path()));
    {
        platform::EngineOptions options;
        options.dataDir = dir.Path();
        options.clock = std::make_unique<platform::ManualClock>(0.1);
        platform::Engine engine(std::move(options));
        ASSERT_TRUE(engine.prefs.FolderTakenByAnother());
        platform::online::OnlineSession session(engine, {}, dir.Path());
        platform::online::Leaderboard& board = session.leaderboard();
        board.Authenticate({});
        engine.RunFrames(1);
        ASSERT_TRUE(board.IsAuthenticated());
        bool reported = false;
        board.ReportScore(5, "b", [&](bool ok) { reported = ok; });
        engine.RunFrames(1);
        EXPECT_TRUE(reported);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / LeaderboardStore::kFileName));
}

// A failed save is tried again on later frames, after a growing wait, until it lands.
TEST(LeaderboardTest, AFailedSaveIsTriedAgainLater) {
    platform::test::TempDir dir;
    testing::ServicesRig rig;
    const auto file = dir.Path() / LeaderboardStore::kFileName;
    LeaderboardStore store(file);
    int attempts = 0;
    store.SetWriteHooks({.beforeRename = [&](const std::filesystem::path&) { ++attempts; }});
    std::filesystem::create_directory(file);  // a folder in the way: every rename fails
    LocalLeaderboard board(*rig.engine, store, "b", "Ann");
    rig.services->ticks.push_back([&] { board.Tick(); });
    EXPECT_FALSE(store.Record("b", 4, "2024-03-15T10:00:00"));
    rig.Run(2.0);
    EXPECT_EQ(attempts, 3);  // the report, then after 0.5 s and after 1 s more
    EXPECT_EQ(rig.log.Count("Could not save the leaderboard"), 1u);
    std::filesystem::remove(file);
    rig.Run(3.0);
    EXPECT_FALSE(store.Dirty());
    ASSERT_TRUE(LeaderboardStore(file).Find("b"));
    EXPECT_EQ(LeaderboardStore(file).Find("b")->best, 4);
}

}  // namespace
}  // namespace vexlo::services
