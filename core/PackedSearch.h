// The packed breadth-first search over a PackedDomain. Nodes are packed keys in BFS order (no
// parent links: the path is rebuilt at the end by finding, for each node, the first node of the
// level above that generates it, which is the parent the plain algorithm keeps). The seen set
// holds node indices under a strong hash of the key. Each node also keeps the move that made it,
// so its expansion can leave out successors the search has certainly seen (the domain says
// which), and a node's successors are hashed and their slots fetched before any is looked up.
// On 6x6 boards a visited board costs its 8-byte key, 2 bytes of move and 8 to 16 of set.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "core/ChunkedArray.h"
#include "core/IndexSet.h"
#include "core/PackedDomain.h"
#include "core/SearchLimits.h"
#include "core/SearchResult.h"

namespace vexlo::core {

template <int K, int O>
class PackedSearch {
  public:
    using Domain = PackedDomain<K, O>;
    using Key = typename Domain::Key;

    // Multiplicative mixing: the set uses the high bits for the slot and bits 20..25 for its tag,
    // both well mixed by the multiply.
    static std::uint64_t Hash(const Key& key) {
        std::uint64_t h = 0;
        for (int w = 0; w < K; ++w) h = (h ^ key[w] ^ (h >> 29)) * 0x9E3779B97F4A7C15ull;
        return h;
    }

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
        start_ = d_.Encode(initial_);
        nodes_.push_back(start_);
        made_.push_back(kNoMove);
        levelStart_ = {0, 1};
        startSeen_ = false;  // the start board is not put in the set until it comes back
        maxBoards_ = std::min<std::size_t>(limits.maxBoards, IndexSet::kMaxIndex);
        stop_ = limits.stop;
        next_ = 0;
    }

    std::optional<SearchResult> Continue(std::size_t expansions) {
        for (std::size_t done = 0; next_ < nodes_.size(); ++next_, ++done) {
            if (done == expansions) return std::nullopt;
            const std::size_t i = next_;
            if (i == levelStart_.back()) levelStart_.push_back(nodes_.size());
            if (i % SearchLimits::kStopCheckInterval == 0 && stop_.stop_requested()) {
                return Finish(SearchResult::End::Stopped);
            }
            const Key key = nodes_[i];
            ++r_.expanded;
            if (d_.IsGoal(key)) {
                r_.solution = Rebuild(i);
                return Finish(SearchResult::End::Solved);
            }
            // From the second level on a node's parent is in the seen set (only the start is not).
            const bool pastFirstLevel = levelStart_.size() > 2 && i >= levelStart_[2];
            pending_.clear();
            d_.ForEachSuccessor(
                key,
                [&](const Key& next, std::size_t b, std::int32_t) {
                    const std::uint64_t h = Hash(next);
                    set_.Prefetch(h);
                    pending_.push_back({next, h, Pack(b, d_.Position(key, b))});
                    return true;
                },
                pastFirstLevel ? Unpack(made_[i]) : typename Domain::Made{});
            for (const Pending& p : pending_) {
                const auto idx = static_cast<std::uint32_t>(nodes_.size());
                if (!Insert(p.key, p.hash, idx)) continue;
                nodes_.push_back(p.key);
                made_.push_back(p.made);
                if (Domain::Same(p.key, start_)) startSeen_ = true;
                if (States() > maxBoards_) return Finish(SearchResult::End::OverBudget);
            }
        }
        return Finish(SearchResult::End::Unsolvable);
    }

  private:
    // The move that made a node, packed: block in the high byte, its old position in the low;
    // only boards up to 8x8 (at most 64 blocks, positions up to 8) use it.
    static constexpr std::uint16_t kNoMove = 0xFFFF;
    // A hint search visits thousands to a few hundred thousand boards: start past the smallest.
    static constexpr std::size_t kFirstSlots = std::size_t{1} << 14;
    static std::uint16_t Pack(std::size_t block, std::int32_t from) {
        if (O != 1 || block > 0xFE) return kNoMove;
        return static_cast<std::uint16_t>((block << 8) | static_cast<std::uint32_t>(from));
    }
    static typename Domain::Made Unpack(std::uint16_t m) {
        if (m == kNoMove) return {};
        return {static_cast<std::size_t>(m >> 8), static_cast<std::int32_t>(m & 0xFF)};
    }
    struct Pending {
        Key key;
        std::uint64_t hash;
        std::uint16_t made;
    };

    std::size_t States() const { return set_.size() + (startSeen_ ? 0 : 1); }

    SearchResult Finish(SearchResult::End end) {
        r_.end = end;
        r_.states = States();
        r_.bytes = nodes_.bytes() + made_.bytes() + set_.bytes() +
                   levelStart_.capacity() * sizeof(std::size_t) +
                   pending_.capacity() * sizeof(Pending);
        return std::move(r_);
    }

    bool Insert(const Key& key, std::uint64_t hash, std::uint32_t idx) {
        return set_.Insert(
            hash, idx, [&](std::uint32_t v) { return Domain::Same(nodes_[v], key); },
            [&](std::uint32_t v) { return Hash(nodes_[v]); });
    }

    std::uint32_t Find(const Key& key) const {
        return set_.Find(Hash(key), [&](std::uint32_t v) { return Domain::Same(nodes_[v], key); });
    }

    std::size_t DepthOf(std::size_t node) const {
        return static_cast<std::size_t>(
                   std::upper_bound(levelStart_.begin(), levelStart_.end(), node) -
                   levelStart_.begin()) -
               1;
    }

    // The first node of the level above `node` whose successors include it, and the block moved.
    std::pair<std::size_t, std::size_t> Parent(std::size_t node, std::size_t depth) const {
        const Key& key = nodes_[node];
        const auto occ = d_.Occupy(key);
        std::size_t best = nodes_.size();
        std::size_t moved = 0;
        for (std::size_t b = 0; b < d_.BlockCount(); ++b) {
            const std::int32_t pos = d_.Position(key, b);
            const std::int32_t lo = pos - d_.BackwardRun(occ, b, pos);
            const std::int32_t hi = pos + d_.ForwardRun(occ, b, pos);
            for (std::int32_t q = lo; q <= hi; ++q) {
                if (q == pos || !d_.Allows(b, q, pos)) continue;
                Key prev = key;
                d_.SetPosition(prev, b, q);
                std::size_t idx;
                if (depth == 1) {
                    if (!Domain::Same(prev, nodes_[0])) continue;
                    idx = 0;
                } else {
                    idx = Find(prev);
                    if (idx == IndexSet::kEmpty || idx < levelStart_[depth - 1] ||
                        idx >= levelStart_[depth])
                        continue;
                }
                if (idx < best) {
                    best = idx;
                    moved = b;
                }
            }
        }
        return {best, moved};
    }

    BoardSolution Rebuild(std::size_t goal) const {
        const std::size_t depth = DepthOf(goal);
        BoardSolution s;
        s.MoveCount = static_cast<std::int32_t>(depth);
        s.Moves.resize(depth + 1, initial_);
        std::size_t node = goal;
        for (std::size_t k = depth; k > 0; --k) {
            const auto [parent, moved] = Parent(node, k);
            s.Moves[k] = d_.Decode(nodes_[node], static_cast<std::int32_t>(moved));
            node = parent;
        }
        s.Moves[0] = initial_;
        return s;
    }

    const Domain& d_;
    const Board& initial_;
    ChunkedArray<Key> nodes_;
    ChunkedArray<std::uint16_t> made_;  // the move that made each node
    IndexSet set_{kFirstSlots};
    std::vector<Pending> pending_;  // the successors of the node being expanded
    std::vector<std::size_t> levelStart_;
    // Where the search stands between two slices.
    SearchResult r_;
    Key start_{};
    bool startSeen_ = false;
    std::size_t maxBoards_ = 0;
    std::stop_token stop_;
    std::size_t next_ = 0;  // the next node to expand
};

}  // namespace vexlo::core
