// The first-in-first-out queue of a breadth-first search that keeps only the boards still to
// expand: a ring of packed keys, each with its depth, its grid word and the codes of the move that
// made it and of the move that made its parent (22 bytes for a one-word key). It doubles when
// full and never shrinks, so it holds about the two largest neighbouring levels of the search, a
// tenth of its boards or less on hard levels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexlo::core {

template <class Key, class Code>
class FrontierQueue {
  public:
    struct Node {
        Key key;
        Code made;
        Code prior;
        std::uint32_t depth;  // moves from the start
        std::uint64_t grid;   // its cells, for the expansion
    };

    bool Empty() const { return head_ == tail_; }
    std::size_t size() const { return (tail_ - head_) & mask_; }
    std::size_t bytes() const {
        return keys_.capacity() * sizeof(Key) + codes_.capacity() * sizeof(Codes) +
               depths_.capacity() * sizeof(std::uint32_t) +
               grids_.capacity() * sizeof(std::uint64_t);
    }

    void Push(const Key& key, Code made, Code prior, std::uint32_t depth, std::uint64_t grid) {
        if (keys_.empty() || ((tail_ + 1) & mask_) == head_) Grow();
        keys_[tail_] = key;
        codes_[tail_] = {made, prior};
        depths_[tail_] = depth;
        grids_[tail_] = grid;
        tail_ = (tail_ + 1) & mask_;
    }

    // The oldest node; the queue must not be empty.
    Node Pop() {
        const Node n{keys_[head_], codes_[head_][0], codes_[head_][1], depths_[head_],
                     grids_[head_]};
        head_ = (head_ + 1) & mask_;
        return n;
    }

  private:
    // Keys and codes apart, so a one-word key costs no padding.
    using Codes = std::array<Code, 2>;

    void Grow() {
        const std::size_t size = keys_.empty() ? kFirst : keys_.size() * 2;
        std::vector<Key> keys(size);
        std::vector<Codes> codes(size);
        std::vector<std::uint32_t> depths(size);
        std::vector<std::uint64_t> grids(size);
        std::size_t n = 0;
        for (std::size_t i = head_; i != tail_; i = (i + 1) & mask_, ++n) {
            keys[n] = keys_[i];
            codes[n] = codes_[i];
            depths[n] = depths_[i];
            grids[n] = grids_[i];
        }
        keys_ = std::move(keys);
        codes_ = std::move(codes);
        depths_ = std::move(depths);
        grids_ = std::move(grids);
        mask_ = size - 1;
        head_ = 0;
        tail_ = n;
    }

    static constexpr std::size_t kFirst = 1024;

    std::vector<Key> keys_;  // both a power of two long
    std::vector<Codes> codes_;
    std::vector<std::uint32_t> depths_;
    std::vector<std::uint64_t> grids_;
    std::size_t mask_ = 0;
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
};

}  // namespace vexlo::core
