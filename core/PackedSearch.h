// The packed breadth-first search over a PackedDomain. The queue holds only the boards still to
// expand (a ring of packed keys with the moves that made them and their parents); the seen set
// holds every board reached with the move that first reached it, so the path is rebuilt from the
// goal by undoing those moves, which the plain algorithm's parent links would give. A node's
// expansion leaves out successors the search has certainly seen (the domain says which), and
// its successors are hashed and their slots fetched before the first is looked up.
// On 6x6 and 7x7 boards a visited board costs 11 to 17 bytes of set and a share of the queue.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/FrontierQueue.h"
#include "core/IndexedKeySet.h"
#include "core/KeySet.h"
#include "core/PackedDomain.h"
#include "core/SearchLimits.h"
#include "core/SearchResult.h"

namespace vexlo::core {

template <int K, int O>
class PackedSearch {
  public:
    using Domain = PackedDomain<K, O>;
    using Key = typename Domain::Key;
    // A move code (PackedDomain::MoveCode); one byte holds those of every one-word board up to
    // 15x15.
    using Code = std::conditional_t<K == 1, std::uint8_t, std::uint16_t>;
    static constexpr Code kNoMove = std::numeric_limits<Code>::max();
    // Keys of one or two words sit in the set's slots; longer ones in arrays beside it.
    using Seen = std::conditional_t<(K <= 2), KeySet<Key, Code>, IndexedKeySet<Key, Code>>;

    // Whether the domain's move codes fit Code; otherwise take the next larger key.
    static bool Fits(const Domain& domain) { return domain.MoveCodes() <= kNoMove; }

    // Multiplicative mixing: the sets take their slot from the high bits (and IndexSet its tag
    // from bits 20..25), all well mixed by the multiply.
    static std::uint64_t Hash(const Key& key) {
        std::uint64_t h = 0;
        for (int w = 0; w < K; ++w) h = (h ^ key[w] ^ (h >> 29)) * 0x9E3779B97F4A7C15ull;
        return h;
    }

    // Boards up to 8x8 keep their grid word in the queue, so an expansion starts from it.
    static constexpr bool kGrid = O == 1;

    PackedSearch(const Domain& domain, const Board& initial) : d_(domain), initial_(initial) {}

    SearchResult Run(const SearchLimits& limits) {
        SearchResult r;
        r.packed = true;
        start_ = d_.Encode(initial_);
        queue_.Push(start_, kNoMove, kNoMove, 0, kGrid ? d_.GridOf(start_) : 0);
        maxBoards_ = std::min(limits.maxBoards, Seen::kMaxSize);
        // Work units (SearchLimits::kStopCheckWork) of an expansion, as measured: the scan of
        // the blocks (bit scans on boards up to 8x8, cell walks beyond), then each successor
        // hashed and looked up (beyond 8x8 most lookups miss the caches).
        const std::size_t scanWork = kGrid ? d_.BlockCount() : d_.BlockCount() * d_.Edge() / 2;
        const std::size_t boardWork = kGrid ? 8 : 8 + 6 * K;
        std::size_t work = limits.stopCheckWork;  // since the last look at the stop token
        // One node's successors wait, hashed and their slots on the way, while the next node
        // is expanded; then they are looked up, in the same order as without the wait.
        Batch* waiting = &batches_[0];
        Batch* next = &batches_[1];
        while (!queue_.Empty() || !waiting->boards.empty()) {
            if (queue_.Empty()) {
                if (!Insert(*waiting)) return Finish(r, SearchResult::End::OverBudget);
                continue;
            }
            if (work >= limits.stopCheckWork) {
                work = 0;
                r.states = States();
                if (limits.StopRequested(r)) return Finish(r, SearchResult::End::Stopped);
            }
            const auto node = queue_.Pop();
            if (d_.IsGoal(node.key)) {
                if (!Insert(*waiting)) return Finish(r, SearchResult::End::OverBudget);
                ++r.expanded;
                r.solution = Rebuild(node.key, node.depth);
                return Finish(r, SearchResult::End::Solved);
            }
            Expand(node, *next);
            work += scanWork + next->boards.size() * boardWork;
            if (!Insert(*waiting)) return Finish(r, SearchResult::End::OverBudget);
            ++r.expanded;
            std::swap(waiting, next);
        }
        return Finish(r, SearchResult::End::Unsolvable);
    }

  private:
    using Node = typename FrontierQueue<Key, Code>::Node;
    struct Pending {
        Key key;
        std::uint64_t hash;
        Code made;
        std::uint64_t grid;
    };
    // The successors of one node, in the order of the domain.
    struct Batch {
        std::vector<Pending> boards;
        Code made = kNoMove;  // the move that made the node
        std::uint32_t depth = 0;
    };

    void Expand(const Node& node, Batch& batch) const {
        batch.boards.clear();
        batch.made = node.made;
        batch.depth = node.depth;
        // Past the first level a node's parent is in the seen set (only the start is not).
        const auto made =
            node.depth >= 2 ? d_.MadeOf(node.made, node.prior) : typename Domain::Made{};
        auto add = [&](const Key& next, std::size_t b, std::int32_t to) {
            const std::uint64_t h = Hash(next);
            seen_.Prefetch(h);
            const std::int32_t from = d_.Position(node.key, b);
            batch.boards.push_back({next, h, static_cast<Code>(d_.MoveCode(b, from)),
                                    kGrid ? d_.Moved(node.grid, b, from, to) : 0});
            return true;
        };
        if constexpr (kGrid)
            d_.ForEachSuccessorSmall(node.key, node.grid, add, made);
        else
            d_.ForEachSuccessor(node.key, add, made);
    }

    // Looks the batch's boards up and queues the new ones; false when that goes over budget.
    bool Insert(Batch& batch) {
        for (const Pending& p : batch.boards) {
            if (!seen_.Insert(p.key, p.hash, p.made, &Hash)) continue;
            queue_.Push(p.key, p.made, batch.made, batch.depth + 1, p.grid);
            if (Domain::Same(p.key, start_)) startSeen_ = true;
            if (States() > maxBoards_) return false;
        }
        batch.boards.clear();
        return true;
    }

    std::size_t States() const { return seen_.size() + (startSeen_ ? 0 : 1); }

    SearchResult& Finish(SearchResult& r, SearchResult::End end) {
        r.end = end;
        r.states = States();
        r.bytes = seen_.bytes() + queue_.bytes();
        for (const Batch& b : batches_) r.bytes += b.boards.capacity() * sizeof(Pending);
        return r;
    }

    // Each board's first parent is the board with the first-reaching move undone.
    BoardSolution Rebuild(Key key, std::uint32_t depth) const {
        BoardSolution s;
        s.MoveCount = static_cast<std::int32_t>(depth);
        s.Moves.resize(static_cast<std::size_t>(depth) + 1, initial_);
        for (std::uint32_t k = depth; k > 0; --k) {
            const auto move = d_.MoveOf(*seen_.Find(key, Hash(key)));
            s.Moves[static_cast<std::size_t>(k)] =
                d_.Decode(key, static_cast<std::int32_t>(move.block));
            d_.SetPosition(key, move.block, move.from);
        }
        return s;
    }

    // A hint search visits thousands to a few hundred thousand boards: start past the smallest.
    static constexpr std::size_t kFirstSlots = std::size_t{1} << 12;

    const Domain& d_;
    const Board& initial_;
    Seen seen_{kFirstSlots};
    FrontierQueue<Key, Code> queue_;
    Batch batches_[2];
    Key start_{};
    bool startSeen_ = false;  // the start board is not put in the set until it comes back
    std::size_t maxBoards_ = 0;
};

}  // namespace vexlo::core
