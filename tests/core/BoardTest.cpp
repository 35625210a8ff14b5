// Board construction, equality, hashing, in-place moves and the text form.
#include <gtest/gtest.h>

#include "core/Board.h"
#include "core/SizeOneEdge.h"

namespace vexlo::core {
namespace {

// Builds small boards with Board::FromBlocks and compares them, moves their blocks and prints
// them. Copies of a Board share one block array, so a move made through one copy shows in the
// others. The edge length comes from the global SizeOneEdge unless a size is passed.
constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

class BoardTest : public ::testing::Test {
protected:
    // SizeOneEdge is global, so a test that changes it would alter the default size in later
    // tests; TearDown also runs after a failed assertion.
    void TearDown() override { SizeOneEdge = 6; }
};

TEST_F(BoardTest, EqualityIgnoresHighlightAndSize) {
    auto blocks = std::vector<Block>{Block(H, 2, 0, 2), Block(V, 0, 3, 3)};
    const Board a(3, std::make_shared<std::vector<Block>>(blocks));
    const Board b = Board::FromBlocks(7, blocks);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
}

TEST_F(BoardTest, OrderMattersForEqualityNotForHash) {
    const Board a = Board::FromBlocks({Block(H, 2, 0, 2), Block(V, 0, 3, 3)});
    const Board b = Board::FromBlocks({Block(V, 0, 3, 3), Block(H, 2, 0, 2)});
    EXPECT_FALSE(a.Equals(b));
    // Equal hashes do not mean equal boards: swapping two blocks keeps the hash but makes Equals
    // false.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(Board::FromBlocks({Block(H, 2, 0, 2)})));
}

TEST_F(BoardTest, ConstructorsTakeSizeFromSizeOneEdge) {
    SizeOneEdge = 7;
    const Board b = Board::FromBlocks({Block(H, 3, 0, 2)});
    EXPECT_EQ(b.Width, 7);
    EXPECT_EQ(b.Height, 7);
    // A board built straight from blocks has no moved block to highlight, which is -1.
    EXPECT_EQ(b.HighlightIndex(), -1);
    const Board sized = Board::FromBlocks(5, {Block(H, 3, 0, 2)});
    EXPECT_EQ(sized.Width, 5);
}

TEST_F(BoardTest, AddNewValueMovesAlongTheAxisInTheSharedArray) {
    Board live = Board::FromBlocks({Block(H, 2, 0, 2), Block(V, 0, 3, 3)});
    const Board copy = live;
    // The second argument is the new position, not a distance: the block at row 0 goes to row 2.
    EXPECT_EQ(live.AddNewValue(1, 2), Block(V, 2, 3, 3));  // vertical: Row only
    EXPECT_EQ(live.AddNewValue(0, 3), Block(H, 2, 3, 2));  // horizontal: Column only
    EXPECT_EQ(copy.Blocks()[1], Block(V, 2, 3, 3));        // every copy sees the change
    EXPECT_EQ(copy.Blocks()[0], Block(H, 2, 3, 2));
    EXPECT_THROW(live.AddNewValue(2, 0), std::out_of_range);
}

TEST_F(BoardTest, ToStringDrawsTheGridAndTheExitCell) {
    // Block 0 is drawn as X and the others as a, b in index order. It starts at column 5 with
    // length 2, so its second cell, column 6, lies outside the grid and is drawn after the bar.
    const Board b = Board::FromBlocks(6, {Block(H, 2, 5, 2), Block(V, 0, 0, 3), Block(H, 5, 3, 3)});
    EXPECT_EQ(b.ToString(),
              "a.....|\n"
              "a.....|\n"
              "a....X|X\n"
              "......|\n"
              "......|\n"
              "...bbb|\n");
}

}  // namespace
}  // namespace vexlo::core
