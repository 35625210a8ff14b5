// The packed breadth-first search over a PackedDomain. The queue holds only the boards still to
// expand (a ring of packed keys with the moves that made them and their parents); the seen set
// holds every board reached with the move that first reached it, so the path is rebuilt from the
// goal by undoing those moves, which the plain algorithm's parent links would give. A node's
// expansion leaves out successors the search has certainly seen (the domain says which), and
// its successors are hashed and their slots fetched before the first is looked up. It runs
// whole or a slice at a time (Begin, then Continue), in the same order either way.
// On 6x6 and 7x7 boards a visited board costs 11 to 17 bytes of set and a share of the queue.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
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

    // The whole search at once.
    SearchResult Run(const SearchLimits& limits) {
        Begin(limits);
        std::optional<SearchResult> r;
        while (!(r = Continue(SIZE_MAX))) {
        }
        return std::move(*r);
    }

    // The same search a slice at a time: Begin, then Continue until it gives the result. Each
    // Continue expands at most `expansions` boards; the slices change nothing of the order.
    void Begin(const SearchLimits& limits) {
        r_ = SearchResult{};
        r_.packed = true;
        limits_ = limits;
        start_ = d_.Encode(initial_);
        queue_.Push(start_, kNoMove, kNoMove, 0, kGrid ? d_.GridOf(start_) : 0);
        maxBoards_ = std::min(limits.maxBoards, Seen::kMaxSize);
        // Work units (SearchLimits::kStopCheckWork) of an expansion, as measured: the scan of
        // the blocks (bit scans on boards up to 8x8, cell walks beyond), then each successor
        // hashed and looked up (beyond 8x8 most lookups miss the caches).
        scanWork_ = kGrid ? d_.BlockCount() : d_.BlockCount() * d_.Edge() / 2;
        boardWork_ = kGrid ? 8 : 8 + 6 * K;
        work_ = limits.stopCheckWork;  // so the first look comes before the first board
        waiting_ = 0;
    }

    std::optional<SearchResult> Continue(std::size_t expansions) {
        // One node's successors wait, hashed and their slots on the way, while the next node
        // is expanded; then they are looked up, in the same order as without the wait.
        Batch* waiting = &batches_[waiting_];
        Batch* next = &batches_[1 - waiting_];
        std::size_t work = work_;
        const std::size_t checkWork = limits_.stopCheckWork;
        const std::size_t scanWork = scanWork_;
        const std::size_t boardWork = boardWork_;
        for (std::size_t done = 0; !queue_.Empty() || !waiting->boards.empty();) {
            if (queue_.Empty()) {
                if (!Insert(*waiting)) return Finish(SearchResult::End::OverBudget);
                continue;
            }
            if (done == expansions) {  // the slice is over: keep where the search stands
                waiting_ = waiting == &batches_[0] ? 0 : 1;
                work_ = work;
                return std::nullopt;
            }
            if (work >= checkWork) {
                work = 0;
                r_.states = States();
                if (limits_.StopRequested(r_)) return Finish(SearchResult::End::Stopped);
            }
            const auto node = queue_.Pop();
            if (d_.IsGoal(node.key)) {
                if (!Insert(*waiting)) return Finish(SearchResult::End::OverBudget);
                ++r_.expanded;
                r_.solution = Rebuild(node.key, node.depth);
                return Finish(SearchResult::End::Solved);
            }
            Expand(node, *next);
            work += scanWork + next->boards.size() * boardWork;
            if (!Insert(*waiting)) return Finish(SearchResult::End::OverBudget);
            ++r_.expanded;
            ++done;
            std::swap(waiting, next);
        }
        return Finish(SearchResult::End::Unsolvable);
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

    SearchResult Finish(SearchResult::End end) {
        r_.end = end;
        r_.states = States();
        r_.bytes = seen_.bytes() + queue_.bytes();
        for (const Batch& b : batches_) r_.bytes += b.boards.capacity() * sizeof(Pending);
        return std::move(r_);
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
    // Where the search stands between two slices.
    SearchResult r_;
    SearchLimits limits_;
    std::size_t scanWork_ = 0;
    std::size_t boardWork_ = 0;
    std::size_t work_ = 0;     // since the last look at the stop token
    std::size_t waiting_ = 0;  // the batch whose boards wait to be looked up
};

}  // namespace vexlo::core
