// A whole cluster of a PackedDomain: every position reachable from a start by forward moves,
// the forward edges, each position's distance to the goal and the farthest solvable position.
// Distances come from a breadth-first search backwards along the recorded forward edges, so
// the one-way moves (a main block touching the right edge cannot step right) are honoured.
// Pure standard C++; reuse one explorer for many clusters, it keeps its buffers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/PackedDomain.h"

namespace vexlo::core {

template <int K, int O>
class ClusterExplorer {
  public:
    using Domain = PackedDomain<K, O>;
    using Key = typename Domain::Key;

    // Distance of a position from which no goal can be reached.
    static constexpr std::uint32_t kUnsolvable = std::numeric_limits<std::uint32_t>::max();
    // Clusters larger than this are given up (7x7 clusters can run into the millions).
    static constexpr std::size_t kDefaultMaxPositions = 4'000'000;

    // Explores the cluster of `start` in `domain`; position 0 is the start. False when the
    // cluster has more than maxPositions positions (the explorer then holds nothing usable).
    bool Explore(const Domain& domain, const Key& start,
                 std::size_t maxPositions = kDefaultMaxPositions);

    const Domain& DomainOf() const { return *domain_; }
    std::size_t Size() const { return keys_.size(); }
    const Key& KeyAt(std::size_t i) const { return keys_[i]; }
    // Fewest moves from position i to a solved position, or kUnsolvable.
    std::uint32_t Distance(std::size_t i) const { return dist_[i]; }
    std::span<const std::uint32_t> Successors(std::size_t i) const {
        return {edges_.data() + edgeStart_[i], edges_.data() + edgeStart_[i + 1]};
    }
    // Index of the position found for key, if it belongs to the cluster.
    std::optional<std::size_t> Find(const Key& key) const;

    // The solvable position with the largest distance, the smallest key among equals; none
    // when no position of the cluster is solvable.
    // The farthest solvable position that is playable as a start: one whose main block already
    // touches the right edge is won by the first move of any block, so it never counts.
    std::optional<std::size_t> Farthest() const { return farthest_; }
    // Largest finite distance in the cluster (0 when none is solvable).
    std::uint32_t MaxDistance() const { return farthest_ ? dist_[*farthest_] : 0; }

    // A name of the cluster, the same from every position whose forward cluster this is: the
    // domain's Shape, then the block positions of the smallest key.
    std::string Id() const;
    // The edge, then each block's orientation, line and length: boards of one shape share keys.
    static std::string Shape(const Domain& domain);

  private:
    static std::uint64_t Hash(const Key& key);
    // Word by word: std::array's operators end in a memcmp call on this hot path.
    static bool Same(const Key& a, const Key& b) {
        for (int w = 0; w < K; ++w) {
            if (a[w] != b[w]) return false;
        }
        return true;
    }
    static bool Less(const Key& a, const Key& b) {
        for (int w = 0; w < K; ++w) {
            if (a[w] != b[w]) return a[w] < b[w];
        }
        return false;
    }
    std::uint32_t Lookup(const Key& key) const;
    // Index of key (whose Hash is given), appending it when new.
    std::uint32_t Intern(const Key& key, std::uint64_t hash);
    std::size_t SlotOf(std::uint64_t hash) const { return hash & (slots_.size() - 1); }
    void ResetTable(std::size_t expected);
    void Grow();
    void BuildReverseEdges();
    void MeasureDistances();

    static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();

    const Domain* domain_ = nullptr;
    bool StartsCleared(const Key& key) const {
        const auto& main = domain_->PieceAt(0);
        return main.orientation == core::BlockOrientation::Horizontal &&
               domain_->Position(key, 0) >= domain_->Edge() - 2;
    }
    std::vector<Key> keys_;
    // Open addressing, power-of-two size: the keys in the slots, so a probe reads one line for
    // them, and the index of each beside them (read once the key is found).
    std::vector<Key> slots_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> edgeStart_;
    std::vector<std::uint32_t> edges_;
    std::vector<std::uint32_t> revStart_;
    std::vector<std::uint32_t> revEdges_;
    std::vector<std::uint32_t> dist_;
    std::vector<std::uint32_t> queue_;
    // The successors of the position being explored, hashed, their slots on the way.
    std::vector<std::pair<Key, std::uint64_t>> next_;
    std::vector<std::pair<Key, std::uint64_t>> after_;  // the next position's
    std::optional<std::size_t> farthest_;
    std::size_t minKey_ = 0;
};

template <int K, int O>
std::uint64_t ClusterExplorer<K, O>::Hash(const Key& key) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int w = 0; w < K; ++w) {
        std::uint64_t x = key[w] + h;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        h = x ^ (x >> 31);
    }
    return h;
}

template <int K, int O>
void ClusterExplorer<K, O>::ResetTable(std::size_t expected) {
    std::size_t size = 64;
    while (size < expected * 2) size *= 2;
    // Keep a big table from an earlier large cluster only while it stays within reason.
    if (slots_.size() < size || slots_.size() > size * 8) {
        slots_.assign(size, Key{});
        indices_.assign(size, kEmpty);
    } else {
        std::fill(indices_.begin(), indices_.end(), kEmpty);
    }
}

template <int K, int O>
void ClusterExplorer<K, O>::Grow() {
    slots_.assign(slots_.size() * 2, Key{});
    indices_.assign(slots_.size(), kEmpty);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t i = 0; i < keys_.size(); ++i) {
        std::size_t s = Hash(keys_[i]) & mask;
        while (indices_[s] != kEmpty) s = (s + 1) & mask;
        slots_[s] = keys_[i];
        indices_[s] = i;
    }
}

template <int K, int O>
std::uint32_t ClusterExplorer<K, O>::Lookup(const Key& key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
        if (indices_[s] == kEmpty || Same(slots_[s], key)) return indices_[s];
    }
}

template <int K, int O>
std::uint32_t ClusterExplorer<K, O>::Intern(const Key& key, std::uint64_t hash) {
    if ((keys_.size() + 1) * 2 > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        // A free slot's key is stale or zero: the index says whether it holds one.
        if (indices_[s] == kEmpty) {
            const auto idx = static_cast<std::uint32_t>(keys_.size());
            slots_[s] = key;
            indices_[s] = idx;
            keys_.push_back(key);
            return idx;
        }
        if (Same(slots_[s], key)) return indices_[s];
    }
}

template <int K, int O>
std::optional<std::size_t> ClusterExplorer<K, O>::Find(const Key& key) const {
    if (slots_.empty()) return std::nullopt;
    const std::uint32_t v = Lookup(key);
    if (v == kEmpty) return std::nullopt;
    return v;
}

template <int K, int O>
bool ClusterExplorer<K, O>::Explore(const Domain& domain, const Key& start,
                                    std::size_t maxPositions) {
    domain_ = &domain;
    const std::size_t last = keys_.size();
    keys_.clear();
    edges_.clear();
    edgeStart_.clear();
    farthest_.reset();
    ResetTable(std::max<std::size_t>(last, 1024));
    Intern(start, Hash(start));
    // Position i + 1's successors are hashed and their slots fetched while position i's are
    // interned (when i + 1 is known by then).
    auto expand = [&](std::size_t i, std::vector<std::pair<Key, std::uint64_t>>& out) {
        out.clear();
        domain.ForEachSuccessor(keys_[i], [&](const Key& next, std::size_t, std::int32_t) {
            const std::uint64_t h = Hash(next);
            __builtin_prefetch(&slots_[SlotOf(h)]);
            __builtin_prefetch(&indices_[SlotOf(h)]);
            out.emplace_back(next, h);
            return true;
        });
    };
    bool over = false;
    expand(0, next_);
    for (std::size_t i = 0; i < keys_.size() && !over; ++i) {
        const bool ahead = i + 1 < keys_.size();
        if (ahead) expand(i + 1, after_);
        edgeStart_.push_back(static_cast<std::uint32_t>(edges_.size()));
        for (const auto& [next, h] : next_) {
            edges_.push_back(Intern(next, h));
            over = keys_.size() > maxPositions;
            if (over) break;
        }
        if (!ahead && i + 1 < keys_.size()) expand(i + 1, after_);
        next_.swap(after_);
    }
    if (over) {
        keys_.clear();
        return false;
    }
    edgeStart_.push_back(static_cast<std::uint32_t>(edges_.size()));
    BuildReverseEdges();
    MeasureDistances();
    return true;
}

template <int K, int O>
void ClusterExplorer<K, O>::BuildReverseEdges() {
    const std::size_t n = keys_.size();
    revStart_.assign(n + 1, 0);
    for (std::uint32_t v : edges_) ++revStart_[v + 1];
    for (std::size_t i = 0; i < n; ++i) revStart_[i + 1] += revStart_[i];
    revEdges_.resize(edges_.size());
    std::vector<std::uint32_t>& fill = queue_;  // borrowed as the write cursor per position
    fill.assign(revStart_.begin(), revStart_.end() - 1);
    for (std::uint32_t u = 0; u < n; ++u) {
        for (std::uint32_t e = edgeStart_[u]; e < edgeStart_[u + 1]; ++e) {
            revEdges_[fill[edges_[e]]++] = u;
        }
    }
}

template <int K, int O>
void ClusterExplorer<K, O>::MeasureDistances() {
    const std::size_t n = keys_.size();
    dist_.assign(n, kUnsolvable);
    queue_.clear();
    minKey_ = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (domain_->IsGoal(keys_[i])) {
            dist_[i] = 0;
            queue_.push_back(i);
        }
        if (Less(keys_[i], keys_[minKey_])) minKey_ = i;
    }
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const std::uint32_t v = queue_[head];
        for (std::uint32_t e = revStart_[v]; e < revStart_[v + 1]; ++e) {
            const std::uint32_t u = revEdges_[e];
            if (dist_[u] != kUnsolvable) continue;
            dist_[u] = dist_[v] + 1;
            queue_.push_back(u);
        }
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        if (dist_[i] == kUnsolvable || StartsCleared(keys_[i])) continue;
        if (!farthest_ || dist_[i] > dist_[*farthest_] ||
            (dist_[i] == dist_[*farthest_] && Less(keys_[i], keys_[*farthest_])))
            farthest_ = i;
    }
}

template <int K, int O>
std::string ClusterExplorer<K, O>::Shape(const Domain& domain) {
    std::string shape;
    shape.push_back(static_cast<char>(domain.Edge()));
    for (std::size_t b = 0; b < domain.BlockCount(); ++b) {
        const auto& p = domain.PieceAt(b);
        shape.push_back(static_cast<char>(p.orientation));
        shape.push_back(static_cast<char>(p.line));
        shape.push_back(static_cast<char>(p.length));
    }
    return shape;
}

template <int K, int O>
std::string ClusterExplorer<K, O>::Id() const {
    std::string id = Shape(*domain_);
    id.push_back('|');
    for (std::size_t b = 0; b < domain_->BlockCount(); ++b) {
        id.push_back(static_cast<char>(domain_->Position(keys_[minKey_], b)));
    }
    return id;
}

}  // namespace vexlo::core
