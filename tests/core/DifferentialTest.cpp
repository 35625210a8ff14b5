// The packed search against the literal algorithm on many random boards: same move count, same
// board sequence (blocks, highlight and size of every board), same number of boards reached.
#include <gtest/gtest.h>

#include <random>

#include "core/PackedDomain.h"
#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"
#include "support/RandomBoards.h"
#include "support/ReferenceSearch.h"

namespace vexlo::core {
namespace {

void ExpectSameBoards(const std::vector<Board>& got, const std::vector<Board>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_TRUE(got[k].Equals(want[k])) << "board " << k << "\n"
                                            << got[k].ToString() << "vs\n"
                                            << want[k].ToString();
        EXPECT_EQ(got[k].HighlightIndex(), want[k].HighlightIndex()) << "board " << k;
        EXPECT_EQ(got[k].Width, want[k].Width);
    }
}

// The packed search and the general search within the same budget: same end, same number of
// boards reached, same solution.
void ExpectPackedMatchesGeneral(const Board& start, std::size_t maxBoards) {
    SearchLimits limits;
    limits.maxBoards = maxBoards;
    const SearchResult got = Puzzle::Search(start, limits);
    const SearchResult want = Puzzle::SearchGeneral(start, limits);
    ASSERT_TRUE(got.packed) << start.ToString();
    ASSERT_EQ(got.end, want.end) << start.ToString();
    EXPECT_EQ(got.states, want.states) << start.ToString();
    if (want.solution) {
        EXPECT_EQ(got.solution->MoveCount, want.solution->MoveCount) << start.ToString();
        ExpectSameBoards(got.solution->Moves, want.solution->Moves);
    }
}

class Differential : public ::testing::TestWithParam<std::int32_t> {
  protected:
    void TearDown() override { SizeOneEdge = 6; }
};

TEST_P(Differential, PackedMatchesReference) {
    const std::int32_t edge = GetParam();
    SizeOneEdge = edge;
    std::mt19937 rng(20261223u + static_cast<unsigned>(edge));
    std::uniform_int_distribution<int> extra(3, edge == 6 ? 13 : 17);
    int solvable = 0;
    int unsolvable = 0;
    for (int i = 0; i < 400; ++i) {
        const Board start = testing::RandomBoard(rng, edge, extra(rng), i % 8 == 0);
        // The literal reference is quadratic in the boards it reaches; keep it to small ones.
        SearchLimits limits;
        limits.maxBoards = 6000;
        const SearchResult got = Puzzle::Search(start, limits);
        ASSERT_TRUE(got.packed);
        if (got.end == SearchResult::End::OverBudget) continue;
        const testing::ReferenceResult want = testing::ReferenceFindSolutionBFS(start);
        ASSERT_EQ(got.solution.has_value(), want.solution.has_value()) << start.ToString();
        EXPECT_EQ(got.states, want.states) << start.ToString();
        if (want.solution) {
            ++solvable;
            EXPECT_EQ(got.solution->MoveCount, want.solution->MoveCount) << start.ToString();
            ExpectSameBoards(got.solution->Moves, want.solution->Moves);
        } else {
            ++unsolvable;
        }
        if (HasFailure()) return;
    }
    EXPECT_GE(solvable, 50);
    EXPECT_GE(unsolvable, 20);
}

// Larger boards than the literal reference can take, against the general search over Board
// values (no packing, no left-out successors): the packed search leaves out only boards it has
// seen, so it reaches exactly as many and returns the same sequence. Main blocks start near the
// exit, so the main block often touches the edge, steps back and slides out.
TEST_P(Differential, PackedMatchesGeneralOnLargerClusters) {
    const std::int32_t edge = GetParam();
    SizeOneEdge = edge;
    std::mt19937 rng(424242u + static_cast<unsigned>(edge));
    std::uniform_int_distribution<int> extra(3, edge == 6 ? 12 : 16);
    for (int i = 0; i < 300; ++i) {
        const Board start = testing::RandomBoard(rng, edge, extra(rng), i % 10 == 0);
        ExpectPackedMatchesGeneral(start, 20000);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, Differential, ::testing::Values(6, 7));

// Every other size the packed search takes: keys of one to four words (the seen set holding the
// keys, then their indices), move codes of one byte and two, grids of one word (up to 8x8) and
// of several, against the general search.
TEST(DifferentialSizes, PackedMatchesGeneralOnEverySize) {
    struct Size {
        std::int32_t edge;
        int fewest;
        int most;  // blocks dropped at random (fewer fit on a crowded board)
    };
    const Size sizes[] = {{4, 2, 6},  {5, 3, 9},    {7, 18, 24},  {8, 8, 28},
                          {9, 8, 20}, {12, 10, 30}, {16, 10, 40}, {20, 10, 50}};
    std::mt19937 rng(77);
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.edge);
        SizeOneEdge = size.edge;
        std::uniform_int_distribution<int> extra(size.fewest, size.most);
        for (int i = 0; i < 30; ++i) {
            const Board start = testing::RandomBoard(rng, size.edge, extra(rng), i % 6 == 0);
            ExpectPackedMatchesGeneral(start, 4000);
            if (HasFailure()) return;
        }
    }
    SizeOneEdge = 6;
}

TEST(PackedDomain, EncodeDecodeRoundTrip) {
    std::mt19937 rng(7);
    for (std::int32_t edge : {6, 7}) {
        for (int i = 0; i < 500; ++i) {
            const Board b = testing::RandomBoard(rng, edge, 16);
            const auto domain = PackedDomain<1, 1>::Make(b, edge);
            ASSERT_TRUE(domain);
            const Board back = domain->Decode(domain->Encode(b), 4);
            EXPECT_TRUE(back.Equals(b)) << b.ToString();
            EXPECT_EQ(back.HighlightIndex(), 4);
            EXPECT_EQ(back.Width, edge);
        }
    }
}

// What an expansion told the moves that made its board and its parent leaves out: the made
// block's own moves (back to the parent or to its siblings) except a main block's slide out
// after it stepped back from touching the edge, the commuting moves of lower blocks, and those
// the grandparent could make before the prior move; nothing else.
TEST(PackedDomain, TheMadeMoveLeavesOutOnlyBoardsTheParentSaw) {
    constexpr auto H = BlockOrientation::Horizontal;
    constexpr auto V = BlockOrientation::Vertical;
    using Domain = PackedDomain<1, 1>;
    struct Case {
        const char* name;
        std::vector<Block> blocks;
        Domain::Made made;
        std::vector<std::pair<std::size_t, std::int32_t>> want;  // (block, new position)
    };
    const Case cases[] = {
        {"nothing made: every move",
         {Block(H, 2, 2, 2)},
         {},
         {{0, 5}, {0, 4}, {0, 3}, {0, 0}, {0, 1}}},
        {"main came from the left: its moves are the parent's", {Block(H, 2, 2, 2)}, {0, 1}, {}},
        // From column 4 the parent could not slide out; from column 2 the board can.
        {"main stepped back from the edge", {Block(H, 2, 2, 2)}, {0, 4}, {{0, 5}}},
        // Block 1 moved in row 5; the main block's moves keep off row 5 and commute.
        {"a lower block's commuting moves", {Block(H, 2, 0, 2), Block(H, 5, 3, 2)}, {1, 0}, {}},
        // Block 1 came down column 2 across the main row: the main block's range changed.
        {"a lower block whose line was crossed",
         {Block(H, 2, 0, 2), Block(V, 3, 2, 2)},
         {1, 1},
         {{0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}}},
        // Block 0 moved; block 1 is higher, so its moves may be new.
        {"a higher block's moves stay",
         {Block(H, 2, 1, 2), Block(H, 5, 3, 2)},
         {0, 0},
         {{1, 4}, {1, 0}, {1, 1}, {1, 2}}},
        // Block 2 came up column 5 from rows 2-3, after block 1 slid from column 0 to 2: block 1's
        // moves, made from column 0 and followed by block 2's, came from the grandparent; the
        // main block's slides the parent had too (up to column 3) commute.
        {"the prior move's block again",
         {Block(H, 2, 0, 2), Block(H, 5, 2, 2), Block(V, 0, 5, 2)},
         {2, 2, 1, 0},
         {{0, 5}, {0, 4}}},
        // Block 1 came up column 0 from rows 4-5, after block 3 slid from column 3 to 1 in row 0:
        // block 2 (between them) made its moves in the grandparent before block 3's, except the
        // slide to column 0, which block 1 then blocked.
        {"a block between the made block and the prior one",
         {Block(H, 2, 0, 2), Block(V, 3, 0, 2), Block(H, 5, 2, 2), Block(H, 0, 1, 2)},
         {1, 4, 3, 3},
         {{2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board board = Board::FromBlocks(6, c.blocks);
        const auto domain = Domain::Make(board, 6);
        ASSERT_TRUE(domain);
        std::vector<std::pair<std::size_t, std::int32_t>> got;
        domain->ForEachSuccessor(
            domain->Encode(board),
            [&](const Domain::Key&, std::size_t b, std::int32_t q) {
                got.emplace_back(b, q);
                return true;
            },
            c.made);
        EXPECT_EQ(got, c.want);
    }
}

TEST(PackedDomain, RefusesBoardsItCannotRepresent) {
    constexpr auto H = BlockOrientation::Horizontal;
    constexpr auto V = BlockOrientation::Vertical;
    EXPECT_FALSE((PackedDomain<1, 1>::Make(
        Board::FromBlocks(6, {Block(H, 2, 0, 2), Block(V, 1, 1, 2)}), 6)));  // overlap
    EXPECT_FALSE((PackedDomain<1, 1>::Make(Board::FromBlocks(6, {Block(H, 2, 5, 3)}), 6)));
    EXPECT_FALSE((PackedDomain<1, 1>::Make(Board::FromBlocks(6, {Block(H, 2, 0, 2)}), 7)));
    EXPECT_TRUE((PackedDomain<1, 1>::Make(Board::FromBlocks(6, {Block(H, 2, 5, 2)}), 6)));
}

}  // namespace
}  // namespace vexlo::core
