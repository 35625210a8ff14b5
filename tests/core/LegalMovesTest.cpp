// Successor order of GetLegalMoves, CalculateMovement and the Extensions helpers.
#include <gtest/gtest.h>

#include "core/Board.h"
#include "core/Extensions.h"
#include "core/SizeOneEdge.h"

namespace vexlo::core {
namespace {

// Pins down how a board lists its moves: GetLegalMoves returns one new Board per reachable
// position, and CalculateMovement gives the free distance on each side. The order of successors is
// part of what is checked, so a change that finds the same moves in another order fails here.
// Block 0 is the main block; when horizontal it may go one cell past the right edge. Boards are
// built with an explicit edge of 6, apart from the global SizeOneEdge.
constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

// Positions (column for horizontal, row for vertical) of block `index` in each successor that
// moves it, in order.
std::vector<std::int32_t> PositionsOf(const Board& b, std::size_t index) {
    std::vector<std::int32_t> out;
    // The highlight of a successor is the index of the block that moved, so it picks out this
    // block's moves without comparing boards.
    for (const Board& s : b.GetLegalMoves()) {
        if (s.HighlightIndex() != static_cast<std::int32_t>(index)) continue;
        const Block& m = s.Blocks()[index];
        out.push_back(m.IsHorizontal() ? m.Column() : m.Row());
    }
    return out;
}

struct OrderCase {
    const char* name;
    std::vector<Block> blocks;
    std::size_t index;
    std::vector<std::int32_t> expected;
};

TEST(GetLegalMoves, OrderPerBlock) {
    // A horizontal block lists its moves to the right first, then to the left; a vertical one goes
    // up first, then down. Within a direction the farthest comes first: from column 3 the main
    // block gives 5, 4 and then 0, 1, 2. Column 5 is the slide out, and from column 4, already
    // touching the edge, it is not offered.
    const OrderCase cases[] = {
        {"main block, free row", {Block(H, 2, 1, 2)}, 0, {5, 4, 3, 2, 0}},
        {"vertical length 2", {Block(H, 5, 0, 2), Block(V, 2, 3, 2)}, 1, {0, 1, 4, 3}},
        {"horizontal length 3 at column 0", {Block(H, 5, 0, 2), Block(H, 0, 0, 3)}, 1, {3, 2, 1}},
        {"main block one short of the edge", {Block(H, 2, 3, 2)}, 0, {5, 4, 0, 1, 2}},
        {"main block touching the edge", {Block(H, 2, 4, 2)}, 0, {0, 1, 2, 3}},
        {"neighbour stops the walk", {Block(H, 2, 0, 2), Block(V, 1, 3, 2)}, 0, {1}},
        {"vertical main block gets no extra cell", {Block(V, 3, 0, 2)}, 0, {0, 1, 2, 4}},
        {"blocked both ways", {Block(H, 2, 1, 2), Block(V, 2, 0, 2), Block(V, 1, 3, 3)}, 0, {}},
    };
    for (const auto& c : cases) {
        const Board b = Board::FromBlocks(6, c.blocks);
        EXPECT_EQ(PositionsOf(b, c.index), c.expected) << c.name;
    }
}

TEST(GetLegalMoves, BlocksInIndexOrderEachChangingOneBlock) {
    SizeOneEdge = 7;  // another level's edge: the successors keep this board's own
    const Board b = Board::FromBlocks(6, {Block(H, 2, 0, 2), Block(V, 0, 4, 2), Block(H, 5, 0, 3)});
    std::int32_t last = -1;
    for (const Board& s : b.GetLegalMoves()) {
        // Several successors may share a highlight, one for each position of that block, but the
        // index never goes back.
        EXPECT_GE(s.HighlightIndex(), last);
        last = s.HighlightIndex();
        EXPECT_EQ(s.Width, 6);
        // Each successor has a block array of its own, so moving a block in place there cannot
        // reach the source board.
        EXPECT_NE(s.SharedBlocks(), b.SharedBlocks());
        int changed = 0;
        for (std::size_t i = 0; i < b.Blocks().size(); ++i) {
            if (!(s.Blocks()[i] == b.Blocks()[i])) {
                ++changed;
                EXPECT_EQ(static_cast<std::int32_t>(i), s.HighlightIndex());
            }
        }
        EXPECT_EQ(changed, 1);
    }
    EXPECT_EQ(b.Blocks()[0], Block(H, 2, 0, 2));  // the source board is untouched
    // One move on, the main block touching the 6-cell edge has no step right (on a 7-cell
    // board it would have two).
    const Board touching = Board::FromBlocks(6, {Block(H, 2, 1, 2)}).GetLegalMoves()[1];
    // From column 1 the moves are 5, 4, 3, 2, 0, so the successor at index 1 has the main block at
    // column 4.
    ASSERT_EQ(touching.Blocks()[0].Column(), 4);
    EXPECT_EQ(PositionsOf(touching, 0), (std::vector<std::int32_t>{0, 1, 2, 3}));
    // This test has no fixture to restore the global edge for the tests after it.
    SizeOneEdge = 6;
}

struct MovementCase {
    const char* name;
    std::vector<Block> blocks;
    std::size_t index;
    // The free cells in the order left, right, up, down; the two across the block's axis stay 0.
    Board::Movement expected;
};

TEST(CalculateMovement, Table) {
    // The main block at column 1 has 1 cell to its left and 4 to its right, up to column 5. At
    // column 4 it still reports 1 to the right, although GetLegalMoves offers no such move.
    const MovementCase cases[] = {
        {"main block free", {Block(H, 2, 1, 2)}, 0, {1, 4, 0, 0}},
        {"main block touching the edge reports one to the right", {Block(H, 2, 4, 2)}, 0,
         {4, 1, 0, 0}},
        {"vertical block", {Block(H, 5, 0, 2), Block(V, 1, 2, 3)}, 1, {0, 0, 1, 2}},
        {"neighbours on both sides", {Block(H, 2, 1, 2), Block(V, 2, 0, 2), Block(V, 1, 3, 3)}, 0,
         {0, 0, 0, 0}},
        {"other horizontal block cannot leave", {Block(H, 5, 0, 2), Block(H, 0, 3, 3)}, 1,
         {3, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Board::FromBlocks(6, c.blocks).CalculateMovement(c.index), c.expected) << c.name;
    }
}

TEST(CalculateMovement, BlocksFarOutsideTheGridStayPut) {
    const Board b = Board::FromBlocks(6, {Block(H, 2, 0, 2), Block(H, 0, 1000000000, 2)});
    EXPECT_EQ(b.CalculateMovement(1), Board::Movement(0, 0, 0, 0));
}

TEST(Extensions, Helpers) {
    const std::vector<int> v{1, 2, 3, 4};
    // The second argument is an index, not a value: index 1 drops the 2.
    EXPECT_EQ(Extensions::ExceptElement(v, 1), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Extensions::ReplaceElement(v, 3, 9), (std::vector<int>{1, 2, 3, 9}));
    // Starts at the first argument and counts down for as many values as the second says; a count
    // of 0 or less gives an empty list.
    EXPECT_EQ(Extensions::ReverseRange(2, 3), (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_TRUE(Extensions::ReverseRange(0, 0).empty());
    EXPECT_TRUE(Extensions::ReverseRange(5, -1).empty());
}

}  // namespace
}  // namespace vexlo::core
