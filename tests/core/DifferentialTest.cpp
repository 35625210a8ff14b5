// The packed search against the literal algorithm on many random boards: same move count, same
// board sequence (blocks, highlight and size of every board), same number of boards reached.
#include <gtest/gtest.h>

#include <random>

#include "support/RandomBoards.h"
#include "support/ReferenceSearch.h"
#include "core/PackedDomain.h"
#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"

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

INSTANTIATE_TEST_SUITE_P(Edges, Differential, ::testing::Values(6, 7));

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
