// The solver's documented results: shortest count, board sequence, tie-break, none, stop, budget.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"
#include "support/HardBoards.h"
#include "support/RandomBoards.h"
#include "support/ReferenceSearch.h"

namespace vexlo::core {
namespace {

constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

class SolverTest : public ::testing::Test {
  protected:
    void SetUp() override { SizeOneEdge = 6; }
    void TearDown() override { SizeOneEdge = 6; }
};

TEST_F(SolverTest, FreePathIsOneMove) {
    const Board start = Board::FromBlocks(6, {Block(H, 2, 3, 2), Block(V, 3, 2, 3)});
    const auto s = Puzzle::FindSolutionBFS(start);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->MoveCount, 1);
    ASSERT_EQ(s->Moves.size(), 2u);
    EXPECT_EQ(s->Moves[0].SharedBlocks(), start.SharedBlocks());  // the start board itself
    EXPECT_EQ(s->Moves[1].Blocks()[0], Block(H, 2, 5, 2));
    EXPECT_EQ(s->Moves[1].HighlightIndex(), 0);
}

TEST_F(SolverTest, AlreadySolvedIsZeroMoves) {
    const auto s = Puzzle::FindSolutionBFS(Board::FromBlocks(6, {Block(H, 2, 5, 2)}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->MoveCount, 0);
    EXPECT_EQ(s->Moves.size(), 1u);
}

TEST_F(SolverTest, TouchingTheEdgeNeedsAStepBack) {
    const auto s = Puzzle::FindSolutionBFS(Board::FromBlocks(6, {Block(H, 2, 4, 2)}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->MoveCount, 2);
    EXPECT_EQ(s->Moves[1].Blocks()[0], Block(H, 2, 0, 2));  // leftward: longest slide first
}

TEST_F(SolverTest, TieBreakPrefersLowerIndexThenUpwardThenLonger) {
    // Both vertical blocks must leave the exit row, in either order and either way; block 1
    // comes first, and for it the upward slide before any downward one.
    const Board start =
        Board::FromBlocks(6, {Block(H, 2, 0, 2), Block(V, 1, 2, 2), Block(V, 2, 4, 2)});
    const auto s = Puzzle::FindSolutionBFS(start);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->MoveCount, 3);
    EXPECT_EQ(s->Moves[1].HighlightIndex(), 1);
    EXPECT_EQ(s->Moves[1].Blocks()[1], Block(V, 0, 2, 2));
}

TEST_F(SolverTest, WalledInIsNone) {
    const Board start = Board::FromBlocks(6, {Block(H, 2, 0, 2), Block(H, 2, 3, 3)});
    EXPECT_FALSE(Puzzle::FindSolutionBFS(start));
    const auto r = Puzzle::Search(start, SearchLimits{});
    EXPECT_EQ(r.end, SearchResult::End::Unsolvable);
    EXPECT_EQ(r.states, 3u);  // (main, long) at columns (0, 3), (1, 3) and (0, 2)
}

TEST_F(SolverTest, EmptyBoardIsNone) {
    EXPECT_FALSE(Puzzle::FindSolutionBFS(Board::FromBlocks(6, {})));
}

TEST_F(SolverTest, SolutionBoardsDifferByTheHighlightedBlock) {
    const auto s = Puzzle::FindSolutionBFS(testing::Hardest6x6());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->MoveCount, 51);
    ASSERT_EQ(s->Moves.size(), 52u);
    for (std::size_t k = 1; k < s->Moves.size(); ++k) {
        const Board& prev = s->Moves[k - 1];
        const Board& cur = s->Moves[k];
        for (std::size_t i = 0; i < cur.Blocks().size(); ++i) {
            const bool moved = static_cast<std::int32_t>(i) == cur.HighlightIndex();
            EXPECT_EQ(!(prev.Blocks()[i] == cur.Blocks()[i]), moved) << "step " << k;
        }
    }
}

// The search goes by the board's own edge: the process-wide one may belong to another level.
TEST_F(SolverTest, SolvesAtTheBoardsOwnEdgeWhateverSizeOneEdgeSays) {
    const Board hard = testing::Hardest6x6();
    ASSERT_EQ(hard.Width, 6);
    const auto want = testing::ReferenceFindSolutionBFS(hard);
    ASSERT_TRUE(want.solution);
    const Board seven = Board::FromBlocks(7, {Block(H, 3, 0, 2)});
    for (const std::int32_t global : {5, 7, 8}) {
        SizeOneEdge = global;
        for (const auto& search : {&Puzzle::Search, &Puzzle::SearchGeneral}) {
            const auto got = search(hard, SearchLimits{});
            ASSERT_TRUE(got.solution) << global;
            EXPECT_EQ(got.solution->MoveCount, want.solution->MoveCount) << global;
            EXPECT_EQ(got.solution->Moves, want.solution->Moves) << global;
            EXPECT_EQ(got.states, want.states) << global;
            EXPECT_EQ(got.solution->Moves.back().Width, 6) << global;
        }
        const auto s = Puzzle::FindSolutionBFS(seven);
        ASSERT_TRUE(s) << global;
        EXPECT_EQ(s->Moves.back().Blocks()[0].Column(), 6) << global;
        EXPECT_EQ(s->Moves.back().Width, 7) << global;
    }
}

TEST_F(SolverTest, StoppedSearchPublishesNothing) {
    std::stop_source source;
    source.request_stop();
    SearchLimits limits;
    limits.stop = source.get_token();
    const auto r = Puzzle::Search(testing::Hardest6x6(), limits);
    EXPECT_EQ(r.end, SearchResult::End::Stopped);
    EXPECT_FALSE(r.solution);
    EXPECT_FALSE(Puzzle::FindSolutionBFS(testing::Hardest6x6(), source.get_token()));
}

TEST_F(SolverTest, StopFromAnotherThreadEndsTheSearch) {
    // A worker that is asked to stop returns none instead of a solution, as a cancelled hint does.
    std::optional<BoardSolution> published;
    bool finished = false;
    std::jthread worker([&](std::stop_token token) {
        while (!token.stop_requested()) std::this_thread::yield();
        published = Puzzle::FindSolutionBFS(testing::Hardest6x6(), token);
        finished = true;
    });
    worker.request_stop();
    worker.join();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(published);
}

// A search looks at its stop token by the work it has done, not every so many boards expanded:
// on a large editor board an expansion scans 40 blocks and finds a hundred new boards, and a
// stop must still come within about a millisecond. Between two looks both searches reach few
// boards, and a stop asked for at a look ends the search there.
TEST_F(SolverTest, StopIsHonouredWithinBoundedWorkOnALargeBoard) {
    std::mt19937 rng(2026);
    const Board large = testing::RandomBoard(rng, 20, 40);
    ASSERT_GE(large.Blocks().size(), 40u);
    for (const auto& search : {&Puzzle::Search, &Puzzle::SearchGeneral}) {
        std::stop_source source;
        SearchLimits limits;
        limits.stop = source.get_token();
        std::vector<SearchResult> looks;
        limits.onStopCheck = [&](const SearchResult& soFar) {
            looks.push_back(soFar);
            if (looks.size() == 6) source.request_stop();
        };
        const SearchResult r = search(large, limits);
        ASSERT_EQ(r.end, SearchResult::End::Stopped);
        ASSERT_EQ(looks.size(), 6u);
        EXPECT_EQ(looks.front().expanded, 0u);  // the first look comes before any board
        EXPECT_EQ(r.states, looks.back().states);
        EXPECT_EQ(r.expanded, looks.back().expanded);
        for (std::size_t k = 1; k < looks.size(); ++k) {
            EXPECT_LE(looks[k].states - looks[k - 1].states, 20'000u) << k;
            EXPECT_LE((looks[k].expanded - looks[k - 1].expanded) * large.Blocks().size(), 20'000u)
                << k;
        }
    }
}

TEST_F(SolverTest, BudgetEndsTheSearch) {
    SearchLimits limits;
    limits.maxBoards = 100;
    const auto r = Puzzle::Search(testing::Hardest6x6(), limits);
    EXPECT_EQ(r.end, SearchResult::End::OverBudget);
    EXPECT_FALSE(r.solution);
    EXPECT_LE(r.states, 101u);
}

TEST_F(SolverTest, PackedSearchIsSmallPerBoard) {
    const auto r = Puzzle::Search(testing::Hardest6x6(), SearchLimits{});
    EXPECT_TRUE(r.packed);
    EXPECT_GT(r.states, 1000u);
    EXPECT_EQ(r.states, testing::ReferenceFindSolutionBFS(testing::Hardest6x6()).states);
}

// Boards the packed search refuses still get the plain algorithm's answer.
struct OddCase {
    const char* name;
    std::int32_t edge;
    std::vector<Block> blocks;
};

TEST_F(SolverTest, OddBoardsMatchTheReference) {
    const OddCase cases[] = {
        {"overlapping blocks", 6, {Block(H, 2, 0, 2), Block(V, 1, 1, 3), Block(H, 4, 0, 3)}},
        {"block outside the grid", 6, {Block(H, 2, 0, 2), Block(V, 7, 2, 2)}},
        {"block far outside", 6, {Block(H, 2, 0, 2), Block(H, 0, 2000000000, 3)}},
        {"zero length", 6, {Block(H, 2, 0, 2), Block(V, 0, 3, 0)}},
        {"main block vertical", 6, {Block(V, 0, 5, 2), Block(H, 4, 0, 2)}},
        {"size differs from SizeOneEdge", 5, {Block(H, 2, 0, 2), Block(V, 0, 3, 3)}},
    };
    for (const auto& c : cases) {
        const Board start = Board::FromBlocks(c.edge, c.blocks);
        const auto got = Puzzle::Search(start, SearchLimits{});
        const auto want = testing::ReferenceFindSolutionBFS(start);
        ASSERT_EQ(got.solution.has_value(), want.solution.has_value()) << c.name;
        EXPECT_EQ(got.states, want.states) << c.name;
        if (!want.solution) continue;
        EXPECT_EQ(got.solution->MoveCount, want.solution->MoveCount) << c.name;
        EXPECT_EQ(got.solution->Moves, want.solution->Moves) << c.name;
    }
}

}  // namespace
}  // namespace vexlo::core
