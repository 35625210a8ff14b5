// The cluster explorer against the solver: every position's distance, the farthest position,
// the one-way moves at the right edge and the cluster name.
#include <gtest/gtest.h>

#include "core/BlockOrder.h"
#include "core/ClusterExplorer.h"
#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"
#include "levels/ClusterLevel.h"
#include "levels/RandomPlacement.h"
#include "levels/SeededRandom.h"

namespace vexlo {
namespace {

using core::Block;
using core::Board;
constexpr auto H = core::BlockOrientation::Horizontal;
constexpr auto V = core::BlockOrientation::Vertical;
using Explorer = levels::ClusterLevel::Explorer;
using Domain = levels::ClusterLevel::Domain;

// A domain and an explorer that has explored the cluster of a board.
struct Explored {
    explicit Explored(const Board& board, std::size_t maxPositions = Explorer::kDefaultMaxPositions)
        : domain(*Domain::Make(board, board.Width)),
          ok(explorer.Explore(domain, domain.Encode(board), maxPositions)) {}
    Domain domain;
    Explorer explorer;
    bool ok;
};

std::int64_t SolverMoves(const Board& board) {
    core::SizeOneEdge = board.Width;
    const auto solution = core::Puzzle::FindSolutionBFS(board);
    return solution ? solution->MoveCount : -1;
}

std::int64_t Moves(std::uint32_t distance) {
    return distance == Explorer::kUnsolvable ? -1 : static_cast<std::int64_t>(distance);
}

// Random 6x6 and 7x7 boards whose clusters are small enough to solve every position of.
std::vector<Board> SmallClusterBoards() {
    std::vector<Board> boards;
    for (std::uint64_t task = 0; boards.size() < 12 && task < 400; ++task) {
        levels::SeededRandom random = levels::SeededRandom::ForTask(5, task);
        const std::int32_t edge = task % 2 == 0 ? 6 : 7;
        const Board b = levels::RandomPlacement::Make({edge, edge + 4, edge + 8}, random);
        Explored e(b, 1500);
        if (e.ok && e.explorer.Size() >= 20) boards.push_back(b);
    }
    return boards;
}

TEST(ClusterExplorer, EveryDistanceIsTheSolversMoveCount) {
    const std::vector<Board> boards = SmallClusterBoards();
    ASSERT_GE(boards.size(), 8u);
    for (const Board& board : boards) {
        Explored e(board);
        for (std::size_t i = 0; i < e.explorer.Size(); ++i) {
            const Board position = e.domain.Decode(e.explorer.KeyAt(i), -1);
            ASSERT_EQ(Moves(e.explorer.Distance(i)), SolverMoves(position)) << position.ToString();
        }
    }
}

TEST(ClusterExplorer, FarthestPositionHasNoHarderPositionInItsCluster) {
    for (const Board& board : SmallClusterBoards()) {
        Explored e(board);
        const auto far = e.explorer.Farthest();
        if (!far) continue;
        const std::uint32_t d = e.explorer.Distance(*far);
        const std::int32_t edge = e.domain.Edge();
        EXPECT_LT(e.domain.Position(e.explorer.KeyAt(*far), 0), edge - 2);
        for (std::size_t i = 0; i < e.explorer.Size(); ++i) {
            if (e.explorer.Distance(i) == Explorer::kUnsolvable) continue;
            // Starts with the main block touching the exit edge are won by any first move.
            if (e.domain.Position(e.explorer.KeyAt(i), 0) >= edge - 2) continue;
            ASSERT_LE(e.explorer.Distance(i), d);
        }
        // From the farthest position itself the cluster holds nothing farther either.
        Explored own(e.domain.Decode(e.explorer.KeyAt(*far), -1));
        EXPECT_EQ(own.explorer.Distance(0), d);
        EXPECT_EQ(own.explorer.MaxDistance(), d);
    }
}

TEST(ClusterExplorer, MainBlockTouchingTheEdgeIsTwoMovesOut) {
    // Alone at column 4 the main block cannot step right: left first, then out. Reversing the
    // goal's leftward slide would wrongly give one move.
    Explored e(Board::FromBlocks(6, {Block(H, 2, 4, 2)}));
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.explorer.Distance(0), 2u);
    EXPECT_EQ(SolverMoves(Board::FromBlocks(6, {Block(H, 2, 4, 2)})), 2);
    // Yet it is no level: the first move of any block would win it. The farthest playable
    // start is one move out.
    ASSERT_TRUE(e.explorer.Farthest().has_value());
    EXPECT_EQ(e.explorer.MaxDistance(), 1u);
    EXPECT_LT(e.domain.Position(e.explorer.KeyAt(*e.explorer.Farthest()), 0), 4);
    // The goal position itself is part of the cluster at distance 0.
    Domain::Key goal{};
    e.domain.SetPosition(goal, 0, 5);
    const auto at = e.explorer.Find(goal);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(e.explorer.Distance(*at), 0u);
}

TEST(ClusterExplorer, StuckBoardHasNoFarthestPosition) {
    // A vertical block of three in column 4 that cannot leave row 2: blocked above and below.
    const Board b = Board::FromBlocks(6, {Block(H, 2, 0, 2), Block(V, 0, 4, 3), Block(V, 3, 4, 3)});
    Explored e(b);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.explorer.Distance(0), Explorer::kUnsolvable);
    EXPECT_FALSE(e.explorer.Farthest().has_value());
    EXPECT_EQ(SolverMoves(b), -1);
}

TEST(ClusterExplorer, IdIsTheSameFromAnyPositionAndBlockOrder) {
    const Board b = Board::FromBlocks(
        6, {Block(H, 2, 1, 2), Block(V, 0, 3, 2), Block(H, 5, 2, 3), Block(V, 3, 0, 3)});
    levels::ClusterLevel cluster;
    const auto facts = cluster.Describe(b);
    ASSERT_TRUE(facts.has_value());
    const std::string id = facts->id;
    // Some positions of the cluster, each described from scratch.
    std::vector<Board> others;
    for (std::size_t i = 1; i < cluster.Cluster().Size(); i += cluster.Cluster().Size() / 7 + 1) {
        const auto& c = cluster.Cluster();
        if (c.Distance(i) == Explorer::kUnsolvable || c.Distance(i) == 0) continue;
        others.push_back(c.DomainOf().Decode(c.KeyAt(i), -1));
    }
    ASSERT_GE(others.size(), 3u);
    for (const Board& o : others) EXPECT_EQ(cluster.Describe(o)->id, id) << o.ToString();
    // The same blocks listed in another order name the same cluster.
    const Board shuffled = Board::FromBlocks(
        6, {Block(H, 2, 1, 2), Block(V, 3, 0, 3), Block(H, 5, 2, 3), Block(V, 0, 3, 2)});
    EXPECT_EQ(cluster.Describe(shuffled)->id, id);
    // One block moved off its line is another cluster.
    const Board other = Board::FromBlocks(
        6, {Block(H, 2, 1, 2), Block(V, 0, 4, 2), Block(H, 5, 2, 3), Block(V, 3, 0, 3)});
    EXPECT_NE(cluster.Describe(other)->id, id);
}

TEST(ClusterExplorer, GivesUpOverThePositionLimit) {
    Explorer explorer;
    const Board b = Board::FromBlocks(7, {Block(H, 3, 0, 2), Block(V, 0, 5, 2)});
    const Domain d = *Domain::Make(b, 7);
    EXPECT_FALSE(explorer.Explore(d, d.Encode(b), 10));
    EXPECT_TRUE(explorer.Explore(d, d.Encode(b), 1000));
    EXPECT_EQ(explorer.Distance(0), 1u);
}

TEST(BlockOrder, CanonicalOrderSurvivesEveryMove) {
    for (const Board& board : SmallClusterBoards()) {
        const Board canonical = core::BlockOrder::Canonical(board);
        core::SizeOneEdge = board.Width;
        for (const Board& next : canonical.GetLegalMoves()) {
            const Board again = core::BlockOrder::Canonical(next);
            ASSERT_TRUE(again.Equals(next)) << next.ToString();
        }
    }
}

}  // namespace
}  // namespace vexlo
