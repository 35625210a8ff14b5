// The level model on its own, no engine: every real move counts, undo takes one back, and the
// hint session goes by block index and cells with a step index of its own.
#include <gtest/gtest.h>

#include <memory>

#include "core/Puzzle.h"
#include "play/LevelModel.h"

namespace vexlo::play {
namespace {

using core::Block;
using Commit = LevelModel::Commit;

constexpr auto H = core::BlockOrientation::Horizontal;
constexpr auto V = core::BlockOrientation::Vertical;

// The main block in row 2, a vertical block across its way, a horizontal one at the bottom.
core::Board Example() {
    return core::Board::FromBlocks(6, {Block(H, 2, 0, 2), Block(V, 1, 2, 3), Block(H, 5, 4, 2)});
}

// Block `index` to `value` along its line, and its slide's end.
Commit Move(LevelModel& level, std::size_t index, int value) {
    const Block before = level.board().Blocks()[index];
    level.Place(index, value);
    return level.Committed(index, before);
}

std::shared_ptr<const core::BoardSolution> SolutionOf(const LevelModel& level) {
    auto solution = core::Puzzle::FindSolutionBFS(level.board());
    return solution ? std::make_shared<const core::BoardSolution>(*solution) : nullptr;
}

TEST(LevelModel, CountsEveryChangedPlaceAndUndoTakesOneBack) {
    LevelModel level;
    level.Start(Example());
    EXPECT_EQ(Move(level, 2, 4), Commit::Unchanged);  // released where it was
    EXPECT_EQ(level.moves(), 0);
    EXPECT_EQ(Move(level, 2, 2), Commit::Counted);
    EXPECT_EQ(Move(level, 1, 0), Commit::Counted);
    EXPECT_EQ(level.moves(), 2);
    ASSERT_EQ(level.history().size(), 2u);
    EXPECT_EQ(level.history()[0].block, Block(H, 5, 4, 2));
    EXPECT_EQ(level.history()[0].SolutionBoardNo, 0);
    const auto undone = level.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->index, 1);
    EXPECT_EQ(level.board().Blocks()[1], Block(V, 1, 2, 3));
    EXPECT_EQ(level.moves(), 1);
    level.Undo();
    EXPECT_FALSE(level.Undo());
    EXPECT_EQ(level.moves(), 0);
    EXPECT_EQ(level.board(), Example());
    EXPECT_EQ(Move(level, 2, 3), Commit::Counted);
    level.Start(Example());  // a new attempt
    EXPECT_EQ(level.moves(), 0);
    EXPECT_TRUE(level.history().empty());
}

// The solution of the example: block 1 down two cells, then the main block out. Moves before
// the hint, the hinted ones, wrong ones and the last one all count; the step goes its own way.
TEST(LevelModel, TheHintSessionGoesByBlockAndCellsAndCountsNothingOfItsOwn) {
    LevelModel level;
    level.Start(Example());
    Move(level, 2, 3);
    Move(level, 2, 4);  // two moves, and the board as it began
    level.BeginHint(SolutionOf(level));
    ASSERT_TRUE(level.hintMode());
    EXPECT_TRUE(level.usedHint());
    EXPECT_EQ(level.hintStep(), 1);
    EXPECT_EQ(level.moves(), 2);
    auto hint = level.CurrentHint();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->block, 1u);
    EXPECT_EQ(hint->from, Block(V, 1, 2, 3));
    EXPECT_EQ(hint->target, Block(V, 3, 2, 3));

    EXPECT_EQ(Move(level, 1, 2), Commit::Counted);  // one cell short: a move, no step
    EXPECT_EQ(level.hintStep(), 1);
    hint = level.CurrentHint();
    EXPECT_EQ(hint->from, Block(V, 2, 2, 3));  // from where it stands to the same target
    EXPECT_EQ(hint->target, Block(V, 3, 2, 3));
    EXPECT_EQ(Move(level, 1, 3), Commit::HintStep);
    EXPECT_EQ(level.hintStep(), 2);
    EXPECT_EQ(level.CurrentHint()->block, 0u);

    EXPECT_EQ(level.Undo()->SolutionBoardNo, 1);  // the step goes back with its move
    EXPECT_EQ(level.hintStep(), 1);
    EXPECT_EQ(level.moves(), 3);
    Move(level, 1, 3);
    EXPECT_EQ(Move(level, 0, 5), Commit::Won);
    EXPECT_TRUE(level.won());
    EXPECT_FALSE(level.hintMode());
    EXPECT_EQ(level.moves(), 5);
    level.Clear();  // the level clear: the count stays for the win panel
    EXPECT_EQ(level.moves(), 5);
    EXPECT_TRUE(level.usedHint());
}

TEST(LevelModel, AnUndoPastTheSessionsStartOrAnotherBlocksMoveEndsIt) {
    LevelModel level;
    level.Start(Example());
    Move(level, 2, 3);
    level.BeginHint(SolutionOf(level));
    ASSERT_TRUE(level.hintMode());
    level.Undo();  // made before the hint: the solution does not lead back through it
    EXPECT_FALSE(level.hintMode());
    EXPECT_EQ(level.moves(), 0);
    level.BeginHint(SolutionOf(level));
    ASSERT_TRUE(level.hintMode());
    EXPECT_EQ(Move(level, 2, 3), Commit::Counted);
    EXPECT_FALSE(level.hintMode());
    EXPECT_FALSE(level.CurrentHint());
    EXPECT_TRUE(level.usedHint());
}

TEST(LevelModel, BadIndexesChangeNothing) {
    LevelModel level;
    level.Start(Example());
    EXPECT_FALSE(level.Place(3, 1));
    EXPECT_EQ(level.Committed(7, Block(H, 0, 0, 2)), Commit::Unchanged);
    EXPECT_EQ(level.moves(), 0);
    level.BeginHint(nullptr);
    EXPECT_FALSE(level.hintMode());
}

}  // namespace
}  // namespace vexlo::play
