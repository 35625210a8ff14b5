// The level generator: quotas, determinism across thread counts, the properties of what it
// makes (band, order, solver count, farthest position, no idle block, one level per cluster)
// and its stop when the band cannot be filled.
#include <gtest/gtest.h>

#include <new>
#include <numeric>
#include <set>
#include <stdexcept>

#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"
#include "levels/ClusterLevel.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelReader.h"

namespace vexlo {
namespace {

using levels::LevelGenerator;

// Neither the parse result nor its level is checked, so the line must be valid JSON. The tests
// pass only lines the generator has made.
core::Board BoardOf(const std::string& line) {
    return levels::LevelReader::GetBoardPuzzle(*levels::LevelReader::Parse(line).level).board;
}

// Options that the tests share and then alter one by one. The band of 4 to 9 holds six move
// counts, so 12 levels come to two for each count under the even split that Quotas makes.
LevelGenerator::Options Small() {
    LevelGenerator::Options o;
    o.edge = 6;
    o.minMoves = 4;
    o.maxMoves = 9;
    o.minBlocks = 5;
    o.maxBlocks = 9;
    o.count = 12;
    o.seed = 11;
    o.maxPositions = 20'000;  // small clusters keep the test quick
    return o;
}

// Keeps the text of the levels in result order, so comparing two runs also compares the order of
// their levels.
std::vector<std::string> Lines(const LevelGenerator::Result& r) {
    std::vector<std::string> lines;
    for (const auto& level : r.levels) lines.push_back(level.line);
    return lines;
}

TEST(LevelGenerator, QuotasSpreadTheCountEvenlyOverTheBand) {
    struct Case {
        std::int32_t min, max;
        std::size_t count;
        // Move count to number of levels. The maps are compared whole, so a move count with no
        // quota must be absent, not present with 0.
        std::map<std::int32_t, std::size_t> want;
    };
    // A remainder goes to the lowest counts: 4 levels over 3 to 5 give 2, 1, 1. With fewer levels
    // than move counts the picks are spaced out: 6 levels over the 21 counts from 40 to 60 step by
    // 3.5, rounded down, giving 40, 43, 47, 50, 54 and 57.
    const Case cases[] = {
        {34, 39, 90, {{34, 15}, {35, 15}, {36, 15}, {37, 15}, {38, 15}, {39, 15}}},
        {40,
         49,
         10,
         {{40, 1},
          {41, 1},
          {42, 1},
          {43, 1},
          {44, 1},
          {45, 1},
          {46, 1},
          {47, 1},
          {48, 1},
          {49, 1}}},
        {40, 40, 5, {{40, 5}}},
        {10, 18, 1, {{10, 1}}},
        {3, 5, 4, {{3, 2}, {4, 1}, {5, 1}}},
        {40, 60, 6, {{40, 1}, {43, 1}, {47, 1}, {50, 1}, {54, 1}, {57, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelGenerator::Quotas(c.min, c.max, c.count), c.want) << c.min << ".." << c.max;
    }
    // 100 levels over eight move counts is 12.5 each, so four counts get 12 and four get 13.
    const auto pack0 = LevelGenerator::Quotas(3, 10, 100);
    std::size_t total = 0;
    for (const auto& [moves, n] : pack0) {
        total += n;
        EXPECT_GE(n, 12u) << moves;
        EXPECT_LE(n, 13u) << moves;
    }
    EXPECT_EQ(total, 100u);
    EXPECT_EQ(pack0.size(), 8u);
}

TEST(LevelGenerator, SameSeedSameLevelsWhateverTheThreadCount) {
    LevelGenerator::Options o = Small();
    o.threads = 1;
    const auto one = LevelGenerator(o).Run();
    o.threads = 5;
    const auto five = LevelGenerator(o).Run();
    ASSERT_TRUE(one.complete) << one.message;
    ASSERT_TRUE(five.complete) << five.message;
    EXPECT_EQ(Lines(one), Lines(five));
    // The work counted must match as well, so the figure cannot depend on how the tasks fell to
    // the workers.
    EXPECT_EQ(one.placements, five.placements);
    o.seed = 12;
    // Another seed must change the result, otherwise a generator that ignored its seed would pass
    // the checks above.
    EXPECT_NE(Lines(LevelGenerator(o).Run()), Lines(one));
}

TEST(LevelGenerator, ClimbingIsDeterministicToo) {
    LevelGenerator::Options o = Small();
    o.minMoves = 12;
    o.maxMoves = 14;
    o.count = 3;
    o.maxBlocks = 11;
    // Small() leaves this at its default. Setting it here, with a higher band and more blocks,
    // puts that path under the same one-thread against four-thread comparison.
    o.climb = 8;
    o.threads = 1;
    const auto one = LevelGenerator(o).Run();
    o.threads = 4;
    const auto four = LevelGenerator(o).Run();
    ASSERT_TRUE(one.complete) << one.message;
    EXPECT_EQ(Lines(one), Lines(four));
}

TEST(LevelGenerator, LevelsAreSortedSolvedFarthestAndLean) {
    const LevelGenerator::Options o = Small();
    const auto result = LevelGenerator(o).Run();
    ASSERT_TRUE(result.complete) << result.message;
    ASSERT_EQ(result.levels.size(), o.count);
    // One object serves every board, and Cluster() speaks of the board last given to Describe.
    // Each MaxDistance check therefore has to follow its own Describe call, before the next one
    // replaces the result.
    levels::ClusterLevel cluster;
    std::set<std::string> ids;
    std::int32_t previous = 0;
    for (const auto& level : result.levels) {
        const core::Board board = BoardOf(level.line);
        EXPECT_GE(level.moves, previous);
        previous = level.moves;
        EXPECT_GE(level.moves, o.minMoves);
        EXPECT_LE(level.moves, o.maxMoves);
        EXPECT_GE(board.Blocks().size(), static_cast<std::size_t>(o.minBlocks));
        core::SizeOneEdge = 6;
        // The solver counts the moves again from the board read back out of the line, so the
        // stored count is not merely compared with itself.
        EXPECT_EQ(core::Puzzle::FindSolutionBFS(board)->MoveCount, level.moves);
        const auto facts = cluster.Describe(board);
        ASSERT_TRUE(facts.has_value());
        // The largest distance in the cluster equals the level's own count, so no position
        // reachable from it is farther from a solution.
        EXPECT_EQ(cluster.Cluster().MaxDistance(), static_cast<std::uint32_t>(level.moves));
        // insert reports false in second when the id is already in the set, which is how a
        // repeated cluster shows.
        EXPECT_TRUE(ids.insert(facts->id).second) << "two levels of one cluster";
        // No block could go without the level keeping its count as the farthest position.
        if (board.Blocks().size() == static_cast<std::size_t>(o.minBlocks)) continue;
        // Starts at 1 because block 0 is the main block, without which there is no level to
        // compare.
        for (std::size_t i = 1; i < board.Blocks().size(); ++i) {
            // A fresh copy for each pass, so exactly one block is missing at a time.
            std::vector<core::Block> fewer = board.Blocks();
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            const auto without = cluster.Describe(core::Board::FromBlocks(6, fewer));
            ASSERT_TRUE(without.has_value());
            // A block is idle only if both figures stay the same without it. If a 7-move level
            // still needs 7 moves but its cluster now reaches 9, the block was holding the maximum
            // down and counts as needed.
            EXPECT_FALSE(without->distance == static_cast<std::uint32_t>(level.moves) &&
                         cluster.Cluster().MaxDistance() == without->distance)
                << "block " << i << " of " << level.line << " changes nothing";
        }
    }
}

TEST(LevelGenerator, ExcludedClustersAreNotUsedAgain) {
    LevelGenerator::Options o = Small();
    const auto first = LevelGenerator(o).Run();
    ASSERT_TRUE(first.complete);
    levels::ClusterLevel cluster;
    for (const auto& level : first.levels)
        o.exclude.insert(cluster.Describe(BoardOf(level.line))->id);
    // The seed is unchanged, so without the exclusions this run would repeat the first one's
    // lines. Ids are compared instead of text, because different lines can belong to one cluster.
    const auto second = LevelGenerator(o).Run();
    ASSERT_TRUE(second.complete) << second.message;
    for (const auto& level : second.levels) {
        EXPECT_FALSE(o.exclude.contains(cluster.Describe(BoardOf(level.line))->id)) << level.line;
    }
}

TEST(LevelGenerator, ImpossibleBandStopsWithAClearMessage) {
    LevelGenerator::Options o = Small();
    o.minMoves = 60;
    o.maxMoves = 70;
    o.maxPlacements = 300;
    const auto result = LevelGenerator(o).Run();
    EXPECT_FALSE(result.complete);
    EXPECT_TRUE(result.levels.empty());
    // The limit is met exactly, while the explored count checked next may run past it.
    EXPECT_EQ(result.placements, 300u);
    EXPECT_GE(result.explored, 300u);
    EXPECT_NE(result.message.find("found 0 of 12 levels with 60 to 70 moves"), std::string::npos)
        << result.message;
    EXPECT_NE(result.message.find("placement limit"), std::string::npos) << result.message;
}

// An exception in a worker (memory running out, say) or in the calling thread stops every
// worker and ends the run with a message: it neither ends the process nor hangs in the join.
TEST(LevelGenerator, AnExceptionStopsTheRunWithAMessage) {
    struct Case {
        const char* name;
        bool inWorker;
        bool outOfMemory;
        const char* message;
    };
    // Each case is held by value and captured by value in the lambdas, so no callback depends on
    // the loop variable. The expected messages are compared whole: an ordinary exception adds its
    // own text, while running out of memory has a fixed wording.
    for (const Case c :
         {Case{"worker", true, false, "stopped: a worker failed: task 40"},
          Case{"worker out of memory", true, true, "stopped: a worker ran out of memory"},
          Case{"caller", false, false, "stopped: progress failed"}}) {
        LevelGenerator::Options o = Small();
        o.minMoves = 60;  // never full: only the exception ends it
        o.maxMoves = 70;
        o.threads = 3;
        if (c.inWorker) {
            o.beforeTask = [c](std::uint64_t task) {
                // Only task 40 throws, so the failure comes after the run has started and not at
                // its first task.
                if (task != 40) return;
                if (c.outOfMemory) throw std::bad_alloc();
                throw std::runtime_error("task 40");
            };
        }
        const auto result = LevelGenerator(o).Run([c](const LevelGenerator::Progress& p) {
            // Waits for the first placements before throwing, so the workers are already busy when
            // the calling thread fails.
            if (!c.inWorker && p.placements > 0) throw std::runtime_error("progress failed");
        });
        EXPECT_FALSE(result.complete) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
    }
}

TEST(LevelGenerator, RefusesOptionsItCannotRun) {
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(LevelGenerator::Options&);
        // The message must name the option at fault. A block maximum of 22 is reported under
        // --min-blocks, so the two block limits share one message.
        const char* words;
    };
    const Case cases[] = {
        {[](LevelGenerator::Options& o) { o.edge = 9; }, "--size"},
        {[](LevelGenerator::Options& o) { o.minMoves = 9, o.maxMoves = 8; }, "--min-moves"},
        {[](LevelGenerator::Options& o) { o.maxBlocks = 22; }, "--min-blocks"},
        {[](LevelGenerator::Options& o) { o.count = 0; }, "--count"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so the change under test is the only thing wrong with them.
        LevelGenerator::Options o = Small();
        c.change(o);
        const auto result = LevelGenerator(o).Run();
        EXPECT_FALSE(result.complete);
        EXPECT_NE(result.message.find(c.words), std::string::npos) << result.message;
    }
}

}  // namespace
}  // namespace vexlo
