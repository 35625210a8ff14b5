// The level generator: random placements, each explored as a whole cluster whose farthest
// position becomes a candidate level (ClusterLevel), collected until every move count of the
// range has its share. Task t always draws from SeededRandom::ForTask(seed, t) and results are
// merged in task order, so a seed gives the same levels for any thread count. Levels are
// checked with Puzzle::FindSolutionBFS at the end (which reads SizeOneEdge: Run sets it).
// Depends on core/ and levels/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace vexlo::levels {

class LevelGenerator {
  public:
    struct Options {
        std::int32_t edge = 6;
        std::int32_t minMoves = 3;
        std::int32_t maxMoves = 10;
        std::int32_t minBlocks = 4;  // the main block included
        std::int32_t maxBlocks = 13;
        std::size_t count = 10;
        std::uint64_t seed = 1;
        unsigned threads = 0;                // 0: one per core
        double maxSeconds = 0;               // 0: no time limit
        std::uint64_t maxPlacements = 0;     // 0: no limit; else placements tried at most
        bool prune = true;                   // drop blocks that change nothing
        std::uint32_t climb = 0;             // hill-climb steps per placement; 0: placements only
        std::size_t maxPositions = 250'000;  // bigger clusters are skipped
        std::unordered_set<std::string> exclude;  // cluster ids already used elsewhere
        // Test seam: runs on a worker before each placement (it may throw, as a failing
        // allocation would).
        std::function<void(std::uint64_t task)> beforeTask;
    };

    struct Level {
        std::string line;
        std::int32_t moves = 0;
        std::size_t blocks = 0;
        std::size_t clusterSize = 0;
        std::uint64_t task = 0;  // the placement it came from
    };

    struct Progress {
        std::uint64_t placements = 0;  // merged so far
        std::uint64_t explored = 0;    // clusters explored by the workers, climbs included
        std::size_t found = 0;
        std::size_t wanted = 0;
        double seconds = 0;
        std::string missing;  // "40:2 41:1", move counts still short
    };

    struct Result {
        bool complete = false;
        std::vector<Level> levels;     // by move count, then cluster size, then task
        std::string message;           // why the run failed; empty when complete
        std::uint64_t placements = 0;  // the placements the levels were chosen from
        std::uint64_t explored = 0;    // clusters explored, running ahead and climbs included
        double seconds = 0;
    };

    explicit LevelGenerator(Options options) : options_(std::move(options)) {}

    // progress is called from the calling thread about twice a second and once at the end. An
    // exception in a worker or in the calling thread (progress included; memory running out)
    // stops every worker and ends the run incomplete with a message saying why; Run never throws.
    Result Run(const std::function<void(const Progress&)>& progress = {}) const;

    // How many levels of each move count a run collects: level i of count aims at move count
    // minMoves + i * (maxMoves - minMoves + 1) / count, so the counts share the levels evenly
    // (the lower ones take the odd ones) and a short count spreads over the whole band.
    static std::map<std::int32_t, std::size_t> Quotas(std::int32_t minMoves, std::int32_t maxMoves,
                                                      std::size_t count);

    // Why the options cannot run; empty when they can.
    std::string Problem() const;

  private:
    Result RunWorkers(const std::function<void(const Progress&)>& progress) const;

    Options options_;
};

}  // namespace vexlo::levels
