// Cluster to level: farthest position, pruning, final cluster id.
#include "levels/ClusterLevel.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "core/BlockOrder.h"

namespace vexlo::levels {

namespace {

// Explores the cluster around a board, moves to its farthest solvable position, strips blocks that
// do not matter and reports what is left as a level. Every step goes through Describe, which
// overwrites the one shared domain_ and explorer_, so results must be read from them before the
// next board is described.
core::Board Without(const core::Board& board, std::size_t index) {
    std::vector<core::Block> blocks = board.Blocks();
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(index));
    return core::Board::FromBlocks(board.Width, std::move(blocks));
}

}  // namespace

std::optional<ClusterLevel::Facts> ClusterLevel::Describe(const core::Board& board,
                                                          std::size_t maxPositions) {
    const core::Board canonical = core::BlockOrder::Canonical(board);
    domain_ = Domain::Make(canonical, canonical.Width);
    if (!domain_) return std::nullopt;
    // Counts attempts, so a cluster given up as too big is included, while a board that fits no
    // domain is not.
    ++explored_;
    if (!explorer_.Explore(*domain_, domain_->Encode(canonical), maxPositions)) return std::nullopt;
    return Facts{explorer_.Id(), Explorer::Shape(*domain_), explorer_.Distance(0),
                 explorer_.Size()};
}

bool ClusterLevel::StaysFarthest(const core::Board& board, std::int32_t moves,
                                 std::size_t maxPositions) {
    const auto facts = Describe(board, maxPositions);
    // Both tests are needed: the first keeps this board's own distance, the second makes sure no
    // other position has become farther.
    return facts && facts->distance == static_cast<std::uint32_t>(moves) &&
           explorer_.MaxDistance() == static_cast<std::uint32_t>(moves);
}

core::Board ClusterLevel::Prune(core::Board level, std::int32_t moves, const Options& options) {
    // Passes until none removes a block: one removal can make another block idle. Within a
    // pass from the last block down, so the indices still to try stay valid.
    for (bool removed = true; removed;) {
        removed = false;
        // Stops at index 1, so the main block at 0 is never tried: with four blocks the order is
        // 3, 2, 1.
        for (std::size_t i = level.Blocks().size(); i-- > 1;) {
            if (level.Blocks().size() <= options.minBlocks) return level;
            core::Board trial = Without(level, i);
            if (!StaysFarthest(trial, moves, options.maxPositions)) continue;
            level = std::move(trial);
            removed = true;
        }
    }
    return level;
}

std::optional<ClusterLevel::FarPoint> ClusterLevel::FarthestOf(const core::Board& board,
                                                               std::size_t maxPositions) {
    if (!Describe(board, maxPositions)) return std::nullopt;
    const auto far = explorer_.Farthest();
    if (!far) return std::nullopt;
    // The key only has meaning in the domain that Describe has just set, so it is decoded before
    // anything else is explored.
    return FarPoint{domain_->Decode(explorer_.KeyAt(*far), -1),
                    static_cast<std::int32_t>(explorer_.Distance(*far))};
}

std::optional<ClusterLevel::Level> ClusterLevel::Finish(core::Board far, std::int32_t moves,
                                                        const Options& options) {
    // Pruning keeps the move count, so the range can be tested first and the costly trials
    // skipped.
    if (moves < options.minMoves || moves > options.maxMoves) return std::nullopt;
    if (options.prune) far = Prune(std::move(far), moves, options);
    // The level's own cluster may be smaller than the placement's (moves are not all
    // reversible), so its name and its farthest-position guarantee are taken from itself.
    if (!StaysFarthest(far, moves, options.maxPositions)) return std::nullopt;
    // The last trial in Prune may have been a rejected board; the check above explored the final
    // one again, so id and size belong to it.
    return Level{std::move(far), moves, explorer_.Id(), explorer_.Size()};
}

std::optional<ClusterLevel::Level> ClusterLevel::FromPlacement(const core::Board& placement,
                                                               const Options& options) {
    auto far = FarthestOf(placement, options.maxPositions);
    if (!far) return std::nullopt;
    return Finish(std::move(far->board), far->moves, options);
}

void ClusterLevel::Climb(const core::Board& placement, std::uint32_t steps,
                         const RandomPlacement::Options& mutation, const Options& options,
                         SeededRandom& random, const std::atomic<bool>& stop,
                         const std::function<void(Level&&)>& found) {
    core::Board current = placement;
    std::int32_t moves = -1;  // nothing solvable yet
    std::unordered_set<std::string> met;
    // Step 0 explores the placement itself, so 3 steps look at up to 4 boards.
    for (std::uint32_t step = 0; step <= steps; ++step) {
        if (stop.load(std::memory_order_relaxed)) return;
        const core::Board trial =
            step == 0 ? placement : RandomPlacement::Mutate(current, mutation, random);
        auto far = FarthestOf(trial, options.maxPositions);
        if (!far) continue;
        // The id is read here because Finish explores other clusters and replaces it.
        const bool fresh = met.insert(explorer_.Id()).second;
        // Equal distances are accepted too, letting the climb drift across a plateau. This comes
        // before the fresh test, so a cluster met earlier can still become the current one.
        if (far->moves >= moves) {
            // Copied, not moved, since Finish still needs the board below.
            current = far->board;
            moves = far->moves;
        }
        if (!fresh) continue;
        if (auto level = Finish(std::move(far->board), far->moves, options))
            found(std::move(*level));
    }
}

}  // namespace vexlo::levels
