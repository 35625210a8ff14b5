// Move counting, undo and the best count of a level.
#include <gtest/gtest.h>

#include "BoardRig.h"
#include "platform/os/PlayerPrefs.h"

namespace vexlo::play {
namespace {

using core::Block;
using core::BlockOrientation;
using testing::BoardRig;
namespace lines = testing::lines;

constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

TEST(Undo, ThreeMovesThenThreeUndosRestoreTheStart) {
    BoardRig rig;
    rig.Build(lines::kExample);
    const std::vector<Block> start = GameController::GameBoard().Blocks();
    rig.Swipe(1, 0, -2);  // rows 3-5
    rig.Swipe(2, -3, 0);  // the bottom row is taken at column 2 now: stops at column 3
    rig.Swipe(1, 0, 2);   // back up to rows 1-3
    ASSERT_EQ(GameController::TotalMove(), 3);
    ASSERT_EQ(rig.moves->totalMove, 3);
    EXPECT_EQ(rig.Live(2), Block(H, 5, 3, 2));
    for (int k = 0; k < 3; ++k) rig.controller->OnUndoButtonClick();
    EXPECT_EQ(GameController::GameBoard().Blocks(), start);
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_EQ(rig.Movement(i).thisBlock, start[i]);
        EXPECT_TRUE(rig.Block(i)->transform().position() ==
                    GameController::GetBlockPosition(start[i]));
    }
    EXPECT_EQ(GameController::TotalMove(), 0);
    EXPECT_EQ(rig.moves->totalMove, 0);
    EXPECT_EQ(rig.totalText->text, "0");
    EXPECT_TRUE(GameController::blockpositionList().empty());
    // A fourth undo finds nothing to undo.
    rig.controller->Undo();
    EXPECT_EQ(GameController::TotalMove(), 0);
    EXPECT_EQ(rig.totalText->text, "0");
    EXPECT_EQ(GameController::GameBoard().Blocks(), start);
}

TEST(Undo, WaitsForARunningSlide) {
    BoardRig rig;
    rig.Build(lines::kExample);
    rig.Swipe(1, 0, -2);
    rig.Drag(2, -3, 0);  // still sliding
    rig.controller->Undo();
    EXPECT_EQ(GameController::blockpositionList().size(), 1u);
    EXPECT_EQ(rig.Live(1), Block(V, 3, 2, 3));
    rig.Settle();
    rig.controller->Undo();  // now the last move, the slide's, goes back
    EXPECT_EQ(rig.Live(2), Block(H, 5, 4, 2));
    EXPECT_EQ(GameController::TotalMove(), 1);
}

// The controller's layout statics belong to the live engine, and the level goes with its
// controller: the next engine starts without the last one's moves, undo records, board or
// block objects.
TEST(Undo, NothingOfTheLastEngineIsLeftForTheNext) {
    {
        BoardRig rig;
        rig.Build(lines::kExample);
        rig.Swipe(1, 0, -2);
        ASSERT_EQ(GameController::TotalMove(), 1);
        GameController::SizeOneEdge = 7;
        GameController::BoxSize = 65;
    }
    platform::testing::TestEngine next;
    EXPECT_EQ(GameController::TotalMove(), 0);
    EXPECT_FALSE(GameController::HintMode());
    EXPECT_TRUE(GameController::blockpositionList().empty());
    EXPECT_TRUE(GameController::GameBoard().Blocks().empty());
    EXPECT_TRUE(GameController::gameObjs.empty());
    EXPECT_EQ(GameController::SizeOneEdge.load(), 6);
    EXPECT_EQ(GameController::BoxSize, 76);
}

// Every level build is a new attempt: its moves count from 0, whatever the last level left.
TEST(MoveNumber, StartsAtZeroOnEveryLevelBuild) {
    BoardRig rig;
    rig.Build({lines::kExample, lines::kExample}, 0);
    rig.Swipe(1, 0, -2);
    rig.Swipe(0, 5, 0);
    ASSERT_EQ(rig.win->wins, 1);
    ASSERT_EQ(GameController::TotalMove(), 2);
    rig.Build({lines::kExample, lines::kExample}, 1);  // the next level
    EXPECT_EQ(GameController::TotalMove(), 0);
    rig.Swipe(1, 0, -2);
    ASSERT_EQ(GameController::TotalMove(), 1);
    rig.builder->clear(true);  // a retry builds the level again
    rig.engine.Frames(2);
    EXPECT_EQ(GameController::TotalMove(), 0);
}

TEST(MoveCounter, ShowsTheStoredBestOrNone) {
    BoardRig rig;
    rig.engine->prefs.SetInt("session2_level12", 12);
    rig.moves->SetupMoveCount(2, 12);
    EXPECT_TRUE(rig.log.Contains("XXXXXXX Setup Move UI: Session = 2, level = 12"));
    EXPECT_TRUE(rig.log.Contains("XXXXXX KeyID = session2_level12"));
    EXPECT_EQ(rig.moves->keyID, "session2_level12");
    EXPECT_EQ(rig.moves->bestMove, 12);
    EXPECT_EQ(rig.bestText->text, "12");
    EXPECT_TRUE(rig.bestText->gameObject().parent()->activeSelf());
    EXPECT_EQ(rig.totalText->text, "0");

    rig.moves->SetupMoveCount(2, 13);
    EXPECT_EQ(rig.moves->bestMove, MoveUIController::kNoBest);
    EXPECT_EQ(rig.bestText->text, "__");
    EXPECT_FALSE(rig.bestText->gameObject().parent()->activeSelf());

    // A stored text where a count belongs reads as no best yet.
    rig.engine->prefs.SetString("session2_level14", "lots");
    rig.moves->SetupMoveCount(2, 14);
    EXPECT_EQ(rig.bestText->text, "__");
    EXPECT_EQ(rig.moves->bestMove, MoveUIController::kNoBest);
}

// The counter shows the level's real move count; a reset (retry) shows 0 and keeps the key.
TEST(MoveCounter, ShowsTheLevelsMovesAndResetKeepsTheKey) {
    BoardRig rig;
    rig.Build(lines::kExample);
    rig.moves->SetupMoveCount(0, 3);
    rig.moves->UpdateMove(false);
    EXPECT_EQ(rig.totalText->text, "0");
    rig.Swipe(1, 0, -2);
    rig.Swipe(1, 0, 2);
    EXPECT_EQ(rig.totalText->text, "2");
    EXPECT_EQ(rig.moves->totalMove, 2);
    rig.moves->ResetMoveCount();
    EXPECT_TRUE(rig.log.Contains("XXXXXXXXX Reset Move Count"));
    EXPECT_EQ(rig.moves->totalMove, 0);
    EXPECT_EQ(rig.moves->keyID, "session0_level3");
}

// `count` real moves on kExample: block 1 down a cell and back up, again and again.
void MakeMoves(BoardRig& rig, int count) {
    rig.Build(lines::kExample);
    LevelModel& level = rig.controller->level;
    for (int k = 0; k < count; ++k) {
        const Block before = level.board().Blocks()[1];
        level.Place(1, k % 2 == 0 ? 2 : 1);
        level.Committed(1, before);
    }
    ASSERT_EQ(GameController::TotalMove(), count);
}

struct SaveCase {
    const char* name;
    int stored;  // -1: nothing stored
    int moves;
    int after;
    bool saves;
};

class SaveMove : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveMove, StoresOnlyALowerCount) {
    const SaveCase& c = GetParam();
    BoardRig rig;
    if (c.stored >= 0) rig.engine->prefs.SetInt("session1_level4", c.stored);
    MakeMoves(rig, c.moves);
    rig.moves->SetupMoveCount(1, 4);
    rig.moves->SaveMove();
    EXPECT_EQ(rig.engine->prefs.GetInt("session1_level4", -1), c.after);
    EXPECT_EQ(rig.log.Contains("XXXXX Save Best Move session1_level4"), c.saves);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveMove,
                         ::testing::Values(SaveCase{"FirstWin", -1, 12, 12, true},
                                           SaveCase{"Better", 9, 5, 5, true},
                                           SaveCase{"Worse", 9, 14, 9, false},
                                           SaveCase{"Equal", 9, 9, 9, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(MoveCounter, AWinSavesTheCountThroughTheBuild) {
    BoardRig rig;
    rig.Build(lines::kExample);
    EXPECT_EQ(rig.moves->keyID, "session0_level0");
    rig.Swipe(1, 0, -2);
    rig.Swipe(0, 5, 0);
    ASSERT_EQ(rig.win->wins, 1);
    rig.moves->SaveMove();  // what the win flow does
    EXPECT_EQ(rig.engine->prefs.GetInt("session0_level0", -1), 2);
}

TEST(MoveCounter, MovesCountWithoutACounterInTheScene) {
    BoardRig rig(/*withMoveCounter=*/false);
    rig.Build(lines::kExample);
    rig.Swipe(1, 0, -2);
    EXPECT_EQ(GameController::TotalMove(), 1);
    EXPECT_EQ(GameController::blockpositionList().size(), 1u);
    rig.controller->Undo();
    EXPECT_EQ(GameController::TotalMove(), 0);
    EXPECT_FALSE(rig.log.Contains("An instance of"));
}

}  // namespace
}  // namespace vexlo::play
