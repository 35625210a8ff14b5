// Keyboard play on the board: Tab selects, the arrows step the selected block a cell a press,
// and the presses on one block make one move (none when it ends where it began), so the count
// agrees with the par and with swipes. Undo, a swipe, the exit and the hint's cells count the
// move in progress; the keys wait while something holds the input; a hint keeps its block
// selected and lets no other move. Key presses go through the engine's real key dispatch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Puzzle.h"
#include "flow/InputStack.h"
#include "platform/input/Input.h"
#include "platform/input/KeyDispatcher.h"
#include "platform/render/SpriteRenderer.h"
#include "play/BoardKeys.h"
#include "play/BoardRig.h"

namespace vexlo::play {
namespace {

using testing::BoardRig;
namespace lines = testing::lines;

// kExample: the main block (row 2, columns 0-1), block 1 upright in column 2 over rows 1-3 in
// its way, block 2 lying at row 5, columns 4-5. Its solution: block 1 down two, the main block
// out.
struct KeyRig : BoardRig {
    BoardKeys* keys = nullptr;

    KeyRig() {
        keys = &controller->gameObject().AddComponent<BoardKeys>();
        keys->ring2 = sprites.Get("select_2", platform::Sprite::kTopLeft);
        keys->ring3 = sprites.Get("select_3", platform::Sprite::kTopLeft);
        engine.Frames(1);
    }
    void Key(const std::string& name, bool shift = false) {
        engine->input.KeyDown({name, false, shift, false});
        engine.Frames(1);
    }
    void Keys(std::initializer_list<const char*> names) {
        for (const char* n : names) Key(n);
    }
    void Steps() { engine.Frames(static_cast<int>(BlockMovement::kStepSeconds / kFrame) + 3); }
    int Shown() const { return moves->totalMove; }
    platform::GameObject* Ring() { return engine->scenes.Find(BoardKeys::kRingName); }
};

TEST(KeyboardPlay, ThePressesOnOneBlockAreOneMoveAndNoneWhenItEndsWhereItBegan) {
    KeyRig rig;
    rig.Build(lines::kExample);
    EXPECT_FALSE(rig.keys->selected());
    rig.Key("Tab");  // the first Tab: block 0
    EXPECT_EQ(rig.keys->selected(), 0u);
    rig.Keys({"Tab", "Down", "Down"});
    rig.Steps();
    EXPECT_EQ(rig.Live(1).Row(), 3);
    EXPECT_EQ(rig.Block(1)->transform().position(), GameController::GetBlockPosition(rig.Live(1)));
    EXPECT_EQ(GameController::TotalMove(), 0);  // not counted while the block keeps the turn
    rig.Key("Tab");                             // block 2's turn: block 1's steps were one move
    EXPECT_EQ(GameController::TotalMove(), 1);
    EXPECT_EQ(rig.Shown(), 1);
    ASSERT_EQ(GameController::blockpositionList().size(), 1u);
    EXPECT_EQ(GameController::blockpositionList()[0].block.Row(), 1);
    rig.Keys(
        {"Left", "Left", "Right", "Right"});  // one cell (block 1 now stops the second) and back
    rig.Steps();
    rig.Key("Tab", true);
    EXPECT_EQ(rig.keys->selected(), 1u);
    EXPECT_EQ(GameController::TotalMove(), 1);  // no move for a block back where it began
    EXPECT_EQ(GameController::blockpositionList().size(), 1u);
    rig.Key("Up");  // a step and then undo: the step is the move undone
    rig.Steps();
    rig.controller->Undo();
    EXPECT_EQ(rig.Live(1).Row(), 3);
    EXPECT_EQ(GameController::TotalMove(), 1);
    rig.controller->Undo();
    EXPECT_EQ(rig.Live(1).Row(), 1);
    EXPECT_EQ(GameController::TotalMove(), 0);
}

TEST(KeyboardPlay, ArrowsAcrossTheAxisOrIntoABlockDoNothingAndTheRingShowsTheSelection) {
    KeyRig rig;
    rig.Build(lines::kExample);
    rig.Key("Up");  // nothing selected: selects block 0, moves nothing
    EXPECT_EQ(rig.keys->selected(), 0u);
    platform::GameObject* ring = rig.Ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeInHierarchy());
    const auto* picture = ring->GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(picture->sprite.name, "select_2");
    EXPECT_EQ(picture->bounds().center,
              rig.Block(0)->GetComponent<platform::SpriteRenderer>()->bounds().center);
    rig.Keys({"Up", "Down", "Right", "Left"});  // across its axis; the way right is blocked
    EXPECT_FALSE(rig.engine->keys.Dispatch(platform::KeyPress{"F5"}));     // not the board's
    EXPECT_TRUE(rig.engine->keys.Dispatch(platform::KeyPress{"Return"}));  // the board's: nothing
    rig.Steps();
    EXPECT_EQ(rig.Live(0), core::Block(core::BlockOrientation::Horizontal, 2, 0, 2));
    rig.Key("Tab");  // the upright block, three long: its ring lies over it
    EXPECT_EQ(picture->sprite.name, "select_3");
    EXPECT_EQ(picture->bounds().center,
              rig.Block(1)->GetComponent<platform::SpriteRenderer>()->bounds().center);
    rig.Key("Tab", true);
    rig.Key("Tab", true);  // round to the last block
    EXPECT_EQ(rig.keys->selected(), 2u);
    rig.Build(lines::kExample);  // a new level: nothing selected
    EXPECT_FALSE(rig.keys->selected());
    EXPECT_FALSE(rig.Ring()->activeSelf());
}

TEST(KeyboardPlay, TheMainBlockAtTheExitClearsTheLevelWithEveryMoveCounted) {
    KeyRig rig;
    rig.Build(lines::kExample);
    rig.Keys({"Tab", "Tab", "Down", "Down", "Tab", "Tab"});
    EXPECT_EQ(rig.keys->selected(), 0u);
    EXPECT_EQ(GameController::TotalMove(), 1);
    rig.Keys({"Right", "Right", "Right"});
    EXPECT_EQ(rig.win->wins, 0);
    rig.Key("Right");  // column 4 touches the edge: the level clears once the block lands
    EXPECT_EQ(rig.win->wins, 0);
    rig.Key("Right");  // the clear is under way: ignored
    rig.Steps();
    EXPECT_EQ(rig.win->wins, 1);
    EXPECT_EQ(rig.Shown(), 2);  // the par of kExample
    EXPECT_TRUE(GameController::gameObjs.empty());
}

TEST(KeyboardPlay, KeysWaitWhileTheInputIsHeldAndASwipeCountsTheKeysMoveFirst) {
    KeyRig rig;
    rig.Build(lines::kExample);
    {
        flow::InputStack::Token panel = flow::InputStack::Shared().Take({.name = "panel"});
        rig.Key("Tab");
        EXPECT_FALSE(rig.keys->selected());
    }
    rig.Keys({"Tab", "Tab", "Down"});
    rig.Steps();
    EXPECT_EQ(GameController::TotalMove(), 0);
    rig.Swipe(2, -2, 0);  // a swipe: the keys' move counts first, the selection goes
    EXPECT_EQ(GameController::TotalMove(), 2);
    ASSERT_EQ(GameController::blockpositionList().size(), 2u);
    EXPECT_EQ(GameController::blockpositionList()[0].index, 1);
    EXPECT_EQ(GameController::blockpositionList()[1].index, 2);
    EXPECT_FALSE(rig.keys->selected());
    // A step while another block's swipe slides is refused: the swipe owns the board meanwhile.
    rig.Drag(2, 1, 0);
    rig.Keys({"Tab", "Tab"});
    ASSERT_EQ(rig.keys->selected(), 1u);
    rig.Key("Up");
    EXPECT_EQ(rig.Live(1).Row(), 2);
    rig.Settle();
    rig.Key("Up");
    EXPECT_EQ(rig.Live(1).Row(), 1);
}

TEST(KeyboardPlay, AHintKeepsItsBlockSelectedAndItsCellsCountTheStep) {
    KeyRig rig;
    rig.Build(lines::kExample);
    const std::vector<core::Block>& live = GameController::GameBoard().Blocks();
    const core::Board copy(core::Board::Edge{6}, std::make_shared<std::vector<core::Block>>(live));
    const auto solution = core::Puzzle::FindSolutionBFS(copy);
    ASSERT_TRUE(solution);
    rig.controller->level.BeginHint(std::make_shared<core::BoardSolution>(*solution));
    rig.controller->SetHint();
    rig.engine.Frames(1);
    EXPECT_EQ(rig.keys->selected(), 1u);  // the hinted block
    rig.Key("Tab");                       // Tab keeps it
    EXPECT_EQ(rig.keys->selected(), 1u);
    rig.Key("Down");
    rig.Steps();
    EXPECT_EQ(GameController::TotalMove(), 0);  // short of the marked cells: not yet a move
    rig.Key("Down");
    rig.Steps();
    EXPECT_EQ(GameController::TotalMove(), 1);  // on them: counted, the next hint shows
    EXPECT_EQ(rig.controller->level.hintStep(), 2);
    EXPECT_EQ(rig.keys->selected(), 0u);
    rig.Keys({"Right", "Right", "Right", "Right"});
    rig.Steps();
    EXPECT_EQ(rig.win->wins, 1);
    EXPECT_EQ(rig.Shown(), 2);
}

}  // namespace
}  // namespace vexlo::play
