// The search a slice at a time gives what the whole search gives: the same end, boards reached,
// expansions and path, whatever the slices' size, for packed and general boards alike; a stop
// between slices ends it as Stopped, and a finished search gives nothing more.
#include <gtest/gtest.h>

#include <random>

#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"
#include "core/SlicedSearch.h"
#include "support/HardBoards.h"
#include "support/RandomBoards.h"

namespace vexlo::core {
namespace {

SearchResult InSlices(const Board& start, const SearchLimits& limits, std::size_t slice) {
    SlicedSearch search(start, limits);
    for (;;) {
        if (std::optional<SearchResult> r = search.Continue(slice)) return std::move(*r);
    }
}

void ExpectSame(const SearchResult& got, const SearchResult& want, const Board& start) {
    ASSERT_EQ(got.end, want.end) << start.ToString();
    EXPECT_EQ(got.states, want.states) << start.ToString();
    EXPECT_EQ(got.expanded, want.expanded) << start.ToString();
    EXPECT_EQ(got.packed, want.packed);
    ASSERT_EQ(got.solution.has_value(), want.solution.has_value());
    if (!want.solution) return;
    ASSERT_EQ(got.solution->Moves.size(), want.solution->Moves.size());
    for (std::size_t k = 0; k < want.solution->Moves.size(); ++k) {
        EXPECT_TRUE(got.solution->Moves[k].Equals(want.solution->Moves[k])) << "board " << k;
    }
}

TEST(SlicedSearch, GivesWhatTheWholeSearchGivesInSlicesOfAnySize) {
    std::mt19937 rng(2212);
    for (const std::int32_t edge : {6, 7}) {
        SizeOneEdge = edge;
        for (int i = 0; i < 60; ++i) {
            const Board start = testing::RandomBoard(rng, edge, 4 + i % 10, i % 7 == 0);
            SearchLimits limits;
            limits.maxBoards = 20000;  // some end over budget
            const SearchResult whole = Puzzle::Search(start, limits);
            for (const std::size_t slice : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
                ExpectSame(InSlices(start, limits, slice), whole, start);
            }
            if (HasFailure()) return;
        }
    }
    SizeOneEdge = 6;
    const Board hardest = testing::Hardest6x6();
    ExpectSame(InSlices(hardest, {}, 1000), Puzzle::Search(hardest, {}), hardest);
    // Two blocks on one cell: no packing, the general search.
    std::vector<Block> blocks = hardest.Blocks();
    blocks.push_back(blocks.back());
    const Board odd = Board::FromBlocks(6, blocks);
    const SearchResult general = Puzzle::Search(odd, {});
    ASSERT_FALSE(general.packed);
    ExpectSame(InSlices(odd, {}, 3), general, odd);
}

TEST(SlicedSearch, AStopBetweenSlicesEndsItAsStoppedAndAFinishedSearchGivesNoMore) {
    SizeOneEdge = 6;
    std::stop_source stop;
    SearchLimits limits;
    limits.stop = stop.get_token();
    limits.stopCheckWork = 1;  // a look before every board
    SlicedSearch search(testing::Hardest6x6(), limits);
    EXPECT_FALSE(search.Continue(100));
    stop.request_stop();
    const std::optional<SearchResult> r = search.Continue(100);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->end, SearchResult::End::Stopped);
    EXPECT_TRUE(search.Done());
    EXPECT_FALSE(search.Continue(1));
}

}  // namespace
}  // namespace vexlo::core
