// Swipes through real pointer events: the block under the finger at every window shape, ranges
// from the live board, the slide, the commit, the level clear, the cap on wide boards, the lock,
// touches during a slide and hint-mode gating.
#include <gtest/gtest.h>

#include "BoardRig.h"
#include "core/Puzzle.h"
#include "flow/InputStack.h"

namespace vexlo::play {
namespace {

using core::Block;
using core::BlockOrientation;
using testing::BoardRig;
namespace lines = testing::lines;

constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

void ExpectAtCell(const BoardRig& rig, std::size_t i, const Block& b) {
    EXPECT_EQ(rig.Live(i), b);
    EXPECT_EQ(rig.Movement(i).thisBlock, b);
    EXPECT_TRUE(rig.Block(i)->transform().position() == GameController::GetBlockPosition(b));
}

TEST(Swipe, MovesTheBlockWithinItsFreeRangeAndCountsTheMove) {
    BoardRig rig;
    rig.Build(lines::kExample);
    rig.Swipe(1, 0, -2);  // down two cells
    ExpectAtCell(rig, 1, Block(V, 3, 2, 3));
    EXPECT_EQ(GameController::TotalMove(), 1);
    EXPECT_EQ(rig.moves->totalMove, 1);
    EXPECT_EQ(rig.totalText->text, "1");
    ASSERT_EQ(GameController::blockpositionList().size(), 1u);
    EXPECT_EQ(GameController::blockpositionList()[0].index, 1);
    EXPECT_EQ(GameController::blockpositionList()[0].block, Block(V, 1, 2, 3));
    EXPECT_EQ(GameController::blockpositionList()[0].SolutionBoardNo, 0);  // no hint step
    EXPECT_TRUE(rig.log.Contains("XXXXXXXX col main block = 0   Size one edge = 6"));
    EXPECT_EQ(rig.device.Count(rig.sound->touchBrickAudioClip), 1);
    EXPECT_EQ(rig.device.Count(rig.sound->slideBrickAudioClip), 1);
    // Flung five cells up, it stops at the top edge.
    rig.Swipe(1, 0, 5);
    ExpectAtCell(rig, 1, Block(V, 0, 2, 3));
    EXPECT_EQ(GameController::TotalMove(), 2);
}

struct ShapeCase {
    const char* name;
    platform::Vector2 screen;
};

class SwipeAtWindowShape : public ::testing::TestWithParam<ShapeCase> {};

// From the first swipe event on, the block's centre is under the finger along its axis (the
// recogniser's threshold included) until the free range ends; the lift picks the cell under it.
TEST_P(SwipeAtWindowShape, TheBlockStaysUnderTheFingerAndLandsOnTheCellBelowIt) {
    BoardRig rig(true, GetParam().screen);
    rig.Build(lines::kExample);
    struct Leg {
        std::size_t block;
        float dx, dy;  // cells the finger travels
        float limit;   // cells the block may travel that way
        Block landing;
    };
    // Block 1 goes down 1.6 cells (lands 2 down); block 2 then meets it after one cell left.
    for (const Leg& leg :
         {Leg{1, 0, -1.6f, 2, Block(V, 3, 2, 3)}, Leg{2, -2.4f, 0, 1, Block(H, 5, 3, 2)}}) {
        const platform::Vector2 from = rig.BlockCentre(leg.block);
        const platform::Vector2 total = rig.PixelsFor(leg.dx, leg.dy);
        const platform::Vector2 stop =
            rig.PixelsFor(leg.dx == 0 ? 0 : -leg.limit, leg.dy == 0 ? 0 : -leg.limit);
        rig.Press(from);
        int followed = 0;
        constexpr int kSteps = 12;
        for (int k = 1; k <= kSteps; ++k) {
            const platform::Vector2 finger = from + total * (static_cast<float>(k) / kSteps);
            rig.MoveTo(finger);
            if (!rig.Movement(leg.block).SwipeStart) continue;  // below the threshold yet
            ++followed;
            const platform::Vector2 centre = rig.BlockCentre(leg.block);
            if (leg.dx != 0) {
                EXPECT_NEAR(centre.x, std::max(finger.x, from.x + stop.x), 0.05f) << k;
                EXPECT_NEAR(centre.y, from.y, 0.05f) << k;
            } else {
                EXPECT_NEAR(centre.y, std::max(finger.y, from.y + stop.y), 0.05f) << k;
                EXPECT_NEAR(centre.x, from.x, 0.05f) << k;
            }
        }
        EXPECT_GE(followed, kSteps - 2);
        rig.Release(from + total);
        rig.Settle();
        ExpectAtCell(rig, leg.block, leg.landing);
    }
    EXPECT_EQ(GameController::TotalMove(), 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, SwipeAtWindowShape,
                         ::testing::Values(ShapeCase{"Portrait720x1280", {720, 1280}},
                                           ShapeCase{"Portrait709x1260", {709, 1260}},
                                           ShapeCase{"Narrow480x1040", {480, 1040}},
                                           ShapeCase{"Landscape1152x648", {1152, 648}},
                                           ShapeCase{"Landscape1280x720", {1280, 720}}),
                         [](const auto& c) { return std::string(c.param.name); });

struct StayCase {
    const char* name;
    std::size_t block;
    float dx, dy;
};

class SwipeThatStays : public ::testing::TestWithParam<StayCase> {};

TEST_P(SwipeThatStays, SlidesHomeWithoutAMove) {
    const StayCase& c = GetParam();
    BoardRig rig;
    rig.Build(lines::kExample);
    const Block before = rig.Live(c.block);
    rig.Swipe(c.block, c.dx, c.dy);
    ExpectAtCell(rig, c.block, before);
    EXPECT_EQ(GameController::TotalMove(), 0);
    EXPECT_TRUE(GameController::blockpositionList().empty());
    EXPECT_EQ(rig.moves->totalMove, 0);
    EXPECT_FALSE(rig.log.Contains("XXXXXXXX col main block"));
    // It was touched and it slid home.
    EXPECT_EQ(rig.device.Count(rig.sound->touchBrickAudioClip), 1);
    EXPECT_EQ(rig.device.Count(rig.sound->slideBrickAudioClip), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeThatStays,
    ::testing::Values(StayCase{"IntoANeighbour", 0, 2, 0},   // the vertical block is in the way
                      StayCase{"AcrossItsAxis", 0, 0, 1},    // up on a horizontal block
                      StayCase{"AwayAndBack", 2, -0.4f, 0},  // not far enough for a cell
                      StayCase{"AgainstTheEdge", 2, 1, 0}),  // already at the right edge
    [](const auto& c) { return std::string(c.param.name); });

TEST(Swipe, ASwipeOffTheBlocksDoesNothing) {
    BoardRig rig;
    rig.Build(lines::kExample);
    const platform::Vector2 empty = rig.ScreenOf({1.5f, 1.5f, 0});  // cell (4, 1) is free
    rig.Press(empty);
    rig.MoveTo(empty + platform::Vector2{120, 0});
    rig.Release(empty + platform::Vector2{120, 0});
    rig.Settle();
    EXPECT_TRUE(rig.device.played.empty());
    EXPECT_EQ(GameController::TotalMove(), 0);
}

TEST(Swipe, MainBlockAtTheExitClearsTheLevel) {
    BoardRig rig;
    rig.Build(lines::kExample);
    platform::GameObject* arrow = rig.controller->HintArrow.get();
    rig.Swipe(1, 0, -2);
    rig.Swipe(0, 5, 0);
    EXPECT_TRUE(rig.log.Contains("XXXXXXXX col main block = 5   Size one edge = 6"));
    EXPECT_EQ(rig.log.Count("LEVEL CLEAR"), 1u);
    EXPECT_EQ(rig.win->wins, 1);
    EXPECT_TRUE(GameController::gameObjs.empty());
    EXPECT_EQ(rig.engine->scenes.FindGameObjectsWithTag("Game").size(), 0u);
    EXPECT_FALSE(GameController::hintObj);
    EXPECT_TRUE(GameController::blockpositionList().empty());
    EXPECT_TRUE(arrow->transform().position() == platform::Vector3(500, 500, 1));
}

struct ClearCase {
    const char* name;
    std::string line;
    std::size_t blocker;
    float blockerDy;
    float fling;
    int column;  // where the main block stops
};

class MainBlockFlung : public ::testing::TestWithParam<ClearCase> {};

TEST_P(MainBlockFlung, StopsAtTheCapAndClears) {
    const ClearCase& c = GetParam();
    BoardRig rig;
    rig.Build(c.line);
    if (c.blockerDy != 0) rig.Swipe(c.blocker, 0, c.blockerDy);
    rig.Drag(0, c.fling, 0);
    EXPECT_EQ(rig.Live(0).Column(), c.column);
    rig.Settle();
    EXPECT_EQ(rig.log.Count("LEVEL CLEAR"), 1u);
    EXPECT_TRUE(rig.log.Contains("XXXXXXXX col main block = " + std::to_string(c.column)));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, MainBlockFlung,
    ::testing::Values(
        ClearCase{"SixCellsOnePastTheEdge", lines::kExample, 1, -2, 6, 5},
        ClearCase{"SevenCellsCappedAtFive", lines::kSeven, 1, 3, 7, 5},
        // Ten cells: a cap of 5 would leave the main block short of the exit for good.
        ClearCase{"TenCellsCappedAtEight",
                  R"({"b":[{"x":0,"y":5,"w":2,"h":1}],"e":{"x":10,"y":5},"w":10,"h":10})", 0, 0, 10,
                  8}),
    [](const auto& c) { return std::string(c.param.name); });

// A block destroyed while its swipe is under way (a rebuild between two frames) takes no more of
// the gesture: its release changes neither the live board nor plays the slide.
TEST(Swipe, ABlockDestroyedDuringItsSwipeTakesNoMoreOfIt) {
    BoardRig rig;
    rig.Build(lines::kExample);
    const Block before = rig.Live(1);
    const platform::Vector2 at = rig.Drag(1, 0, -2, /*release=*/false);
    ASSERT_TRUE(rig.Movement(1).SwipeStart);
    rig.engine->scenes.Destroy(rig.Block(1));
    rig.Release(at);
    EXPECT_EQ(rig.Live(1), before);
    EXPECT_EQ(rig.device.Count(rig.sound->slideBrickAudioClip), 0);
}

TEST(Swipe, ATouchDuringTheSlideHomeCountsNoMove) {
    BoardRig rig;
    rig.Build(lines::kExample);
    rig.Drag(2, -0.4f, 0);  // released off its cell: it slides home
    ASSERT_TRUE(rig.Movement(2).LerpStart);
    // A second touch on the sliding block starts a swipe before the slide ends.
    const platform::Vector2 at = rig.BlockCentre(2);
    rig.Press(at);
    rig.MoveTo(at + platform::Vector2{-25, 0});
    ASSERT_TRUE(rig.Movement(2).SwipeStart);
    rig.MoveTo(at + platform::Vector2{-200, 0});  // ignored: still sliding
    rig.Settle();
    rig.Release(at + platform::Vector2{-200, 0});  // ignored: the slide ended the swipe
    rig.Settle();
    ExpectAtCell(rig, 2, Block(H, 5, 4, 2));
    EXPECT_EQ(GameController::TotalMove(), 0);
    EXPECT_TRUE(GameController::blockpositionList().empty());
    EXPECT_EQ(rig.moves->totalMove, 0);
}

// Whatever takes the input stops new swipes, drops a drag in progress with its block back on its
// cell (so the next swipe moves only its own block), and lets a slide already running end.
TEST(Swipe, TakingTheInputStopsSwipesCancelsADragAndLetsASlideEnd) {
    BoardRig rig;
    rig.Build(lines::kExample);
    flow::InputStack& input = flow::InputStack::Shared();
    flow::InputStack::Token held = input.Take({.name = "a panel"});
    rig.Swipe(1, 0, -2);
    ExpectAtCell(rig, 1, Block(V, 1, 2, 3));
    EXPECT_TRUE(rig.device.played.empty());
    held.Release();

    const platform::Vector2 lifted = rig.Drag(1, 0, -2, /*release=*/false);
    ASSERT_TRUE(rig.Movement(1).SwipeStart);
    held = input.Take({.name = "a panel"});
    ExpectAtCell(rig, 1, Block(V, 1, 2, 3));
    EXPECT_FALSE(rig.Movement(1).SwipeStart);
    rig.Release(lifted);
    held.Release();
    rig.Swipe(2, -4, 0);
    ExpectAtCell(rig, 2, Block(H, 5, 0, 2));
    ExpectAtCell(rig, 1, Block(V, 1, 2, 3));
    EXPECT_EQ(GameController::TotalMove(), 1);

    rig.Drag(1, 0, -2);
    rig.engine.Frames(3);
    held = input.Take({.name = "a panel"});
    rig.Settle();
    ExpectAtCell(rig, 1, Block(V, 3, 2, 3));
    EXPECT_EQ(GameController::TotalMove(), 2);
}

// A drag along a steep slant still carries the block along its own line.
TEST(Swipe, ASlantedDragCarriesTheBlockAlongItsLine) {
    BoardRig rig;
    rig.Build(lines::kExample);
    rig.Swipe(2, -2.0f, 1.6f);  // 39 degrees from the block's line: no left-or-right swipe
    ExpectAtCell(rig, 2, Block(H, 5, 2, 2));
    rig.Swipe(1, 0.8f, 1.0f);  // 39 degrees from the vertical block's line
    ExpectAtCell(rig, 1, Block(V, 0, 2, 3));
    EXPECT_EQ(GameController::TotalMove(), 2);
}

TEST(Swipe, HintModeTakesSwipesOnlyOnTheHintedBlock) {
    BoardRig rig;
    rig.Build(lines::kExample);
    auto solution = core::Puzzle::FindSolutionBFS(GameController::GameBoard());
    ASSERT_TRUE(solution);
    ASSERT_EQ(solution->MoveCount, 2);
    rig.controller->level.BeginHint(std::make_shared<const core::BoardSolution>(*solution));
    rig.controller->SetHint();
    ASSERT_TRUE(rig.Movement(1).isthiscurrHintObj);
    EXPECT_TRUE(GameController::hintObj->transform().position() ==
                GameController::GetBlockPosition(Block(V, 3, 2, 3)));

    rig.Swipe(2, -2, 0);  // not the hinted block: touched, not moved
    ExpectAtCell(rig, 2, Block(H, 5, 4, 2));
    EXPECT_EQ(rig.device.Count(rig.sound->touchBrickAudioClip), 1);

    rig.Swipe(1, 0, -2);  // onto the marker: the next step is shown
    ExpectAtCell(rig, 1, Block(V, 3, 2, 3));
    EXPECT_TRUE(rig.log.Contains("HERE "));
    EXPECT_EQ(GameController::TotalMove(), 1);  // the moves made, hint or not
    EXPECT_EQ(rig.controller->level.hintStep(), 2);
    EXPECT_EQ(GameController::blockpositionList().back().SolutionBoardNo, 1);
    EXPECT_FALSE(rig.Movement(1).isthiscurrHintObj);
    EXPECT_TRUE(rig.Movement(0).isthiscurrHintObj);
    EXPECT_TRUE(rig.log.Contains("XXXXXXXXXX Total Move = 1"));
    // The arrow rides on the main block, pointing right.
    EXPECT_EQ(rig.controller->HintArrow->parent(), rig.Block(0));
}

}  // namespace
}  // namespace vexlo::play
