// The breadth-first search written literally from the algorithm the game documents: a FIFO queue
// of BoardMove nodes (initial capacity 4096), a seen set hashed with Board::GetHashCode and
// compared with Board::Equals, the start board left out of the set, goal tested when a node is
// taken from the queue. Slow on purpose (the XOR hash crowds every board into a few buckets);
// the packed search must return exactly what this returns.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_set>

#include "core/BoardMove.h"
#include "core/BoardSolution.h"

namespace vexlo::testing {

struct ReferenceResult {
    std::optional<core::BoardSolution> solution;
    std::size_t states = 0;  // distinct boards reached, the start board included
};

struct XorHash {
    std::size_t operator()(const core::Board& b) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(b.GetHashCode()));
    }
};
struct BoardEquals {
    bool operator()(const core::Board& a, const core::Board& b) const { return a.Equals(b); }
};

inline ReferenceResult ReferenceFindSolutionBFS(const core::Board& initial) {
    using Node = std::shared_ptr<const core::BoardMove>;
    std::deque<Node> queue;
    queue.push_back(std::make_shared<core::BoardMove>(core::BoardMove{initial, 0, nullptr}));
    std::unordered_set<core::Board, XorHash, BoardEquals> seen;
    seen.reserve(4096);
    auto states = [&] { return seen.size() + (seen.count(initial) ? 0 : 1); };
    while (!queue.empty()) {
        Node node = queue.front();
        queue.pop_front();
        if (node->Board.Blocks()[0].Column() >= initial.Width - 1) {
            core::BoardSolution s;
            s.MoveCount = node->MoveCount;
            std::deque<core::Board> stack;  // push_front = push onto the stack
            for (const core::BoardMove* n = node.get(); n; n = n->PreviousMove.get())
                stack.push_front(n->Board);
            s.Moves.assign(stack.begin(), stack.end());
            return {std::move(s), states()};
        }
        for (const core::Board& next : node->Board.GetLegalMoves()) {
            if (!seen.insert(next).second) continue;
            queue.push_back(
                std::make_shared<core::BoardMove>(core::BoardMove{next, node->MoveCount + 1, node}));
        }
    }
    return {std::nullopt, states()};
}

}  // namespace vexlo::testing
