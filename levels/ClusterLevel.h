// Turns a starting board into a generated level: explores the board's whole cluster, takes its
// farthest position from the goal, drops blocks that change nothing (same move count, still the
// farthest of its new cluster) and names the final cluster. Climb repeats this along a hill
// climb of random mutations. Holds one cluster explorer, so keep one ClusterLevel per thread.
// Boards must fit one key word (edge up to 8, up to 21 blocks). Depends on core/.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/Board.h"
#include "core/ClusterExplorer.h"
#include "levels/RandomPlacement.h"
#include "levels/SeededRandom.h"

namespace vexlo::levels {

class ClusterLevel {
  public:
    using Explorer = core::ClusterExplorer<1, 1>;
    using Domain = Explorer::Domain;

    struct Options {
        std::int32_t minMoves = 0;
        std::int32_t maxMoves = std::numeric_limits<std::int32_t>::max();
        std::size_t minBlocks = 1;  // pruning never goes below this
        bool prune = true;
        std::size_t maxPositions = Explorer::kDefaultMaxPositions;
    };

    struct Level {
        core::Board board;       // canonical block order, highlight -1
        std::int32_t moves = 0;  // distance to the goal: the optimal move count
        std::string clusterId;   // Explorer::Id() of the level's own cluster
        std::size_t clusterSize = 0;
    };

    // Clusters explored so far, pruning trials included.
    std::uint64_t Explored() const { return explored_; }

    // The level made from the placement's cluster, or none when the cluster is too big, has no
    // solvable position, or its farthest position lies outside the move range.
    std::optional<Level> FromPlacement(const core::Board& placement, const Options& options);

    // A hill climb of `steps` mutations from the placement: each step mutates the current
    // board, explores the new cluster and moves to its farthest position when that is at least
    // as far as the current one. found() gets every level within the move range met on the
    // way, each cluster once, in order. Returns early once *stop is set.
    void Climb(const core::Board& placement, std::uint32_t steps,
               const RandomPlacement::Options& mutation, const Options& options,
               SeededRandom& random, const std::atomic<bool>& stop,
               const std::function<void(Level&&)>& found);

    // Explores the cluster of a board (any block order): its id, the board's distance and the
    // cluster size; none when the board does not fit or the cluster is too big. The explorer
    // keeps the cluster until the next call (see Cluster()).
    struct Facts {
        std::string id;
        std::string shape;
        std::uint32_t distance = Explorer::kUnsolvable;
        std::size_t size = 0;
    };
    std::optional<Facts> Describe(const core::Board& board,
                                  std::size_t maxPositions = Explorer::kDefaultMaxPositions);
    const Explorer& Cluster() const { return explorer_; }

  private:
    struct FarPoint {
        core::Board board;  // the farthest position of the explored cluster
        std::int32_t moves = 0;
    };
    std::optional<FarPoint> FarthestOf(const core::Board& board, std::size_t maxPositions);
    // The level for a farthest position within the move range: pruned, named.
    std::optional<Level> Finish(core::Board far, std::int32_t moves, const Options& options);
    // True when board's cluster leaves it the farthest position, at distance moves.
    bool StaysFarthest(const core::Board& board, std::int32_t moves, std::size_t maxPositions);
    core::Board Prune(core::Board level, std::int32_t moves, const Options& options);

    Explorer explorer_;
    std::optional<Domain> domain_;  // the explorer's current domain
    std::uint64_t explored_ = 0;
};

}  // namespace vexlo::levels
