// An open-addressing hash set of node indices whose keys live elsewhere (the search's node
// array): 4 bytes a slot, linear probing, doubled when half full (probe runs stay short: most
// lookups of a search find a board already there). A slot keeps 6 bits of the
// key's hash beside the 26-bit index, so most probes settle without touching the key. Hashing
// and equality go through the owner's functions, so the set never copies a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexlo::core {

class IndexSet {
    __extension__ typedef unsigned __int128 Wide;

public:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr int kIndexBits = 26;
    // Largest index the set can hold.
    static constexpr std::uint32_t kMaxIndex = (1u << kIndexBits) - 2;

    explicit IndexSet(std::size_t capacity = 1024) : slots_(capacity, kEmpty) {}

    std::size_t size() const { return size_; }
    std::size_t bytes() const { return slots_.capacity() * sizeof(std::uint32_t); }

    // The index stored for a key equal to the probe, or kEmpty. eq(index) compares the stored
    // key at index with the probe.
    template <class Eq>
    std::uint32_t Find(std::uint64_t hash, Eq&& eq) const {
        const std::uint32_t tag = Tag(hash);
        for (std::size_t s = Home(hash);; s = Next(s)) {
            const std::uint32_t v = slots_[s];
            if (v == kEmpty) return kEmpty;
            if ((v & kTagMask) == tag && eq(v & kIndexMask)) return v & kIndexMask;
        }
    }

    // Inserts index unless an equal key is present; returns true when inserted. hashOf(index)
    // rehashes stored keys when the table grows.
    template <class Eq, class HashOf>
    bool Insert(std::uint64_t hash, std::uint32_t index, Eq&& eq, HashOf&& hashOf) {
        if ((size_ + 1) * 2 > slots_.size()) Grow(hashOf);
        const std::uint32_t tag = Tag(hash);
        for (std::size_t s = Home(hash);; s = Next(s)) {
            const std::uint32_t v = slots_[s];
            if (v == kEmpty) {
                slots_[s] = index | tag;
                ++size_;
                return true;
            }
            if ((v & kTagMask) == tag && eq(v & kIndexMask)) return false;
        }
    }

    // Starts loading the slot a lookup of this hash begins at.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[Home(hash)]); }

private:
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kTagMask = ~kIndexMask;

    // Middle hash bits: Home() uses the high ones.
    static std::uint32_t Tag(std::uint64_t hash) {
        return static_cast<std::uint32_t>((hash >> 20) & 0x3F) << kIndexBits;
    }

    // Maps the hash onto [0, capacity) without a power-of-two table (multiply-high).
    std::size_t Home(std::uint64_t hash) const {
        return static_cast<std::size_t>((static_cast<Wide>(hash) * slots_.size()) >> 64);
    }
    std::size_t Next(std::size_t s) const { return s + 1 == slots_.size() ? 0 : s + 1; }

    template <class HashOf>
    void Grow(HashOf&& hashOf) {
        std::vector<std::uint32_t> old(slots_.size() * 2, kEmpty);
        old.swap(slots_);
        for (std::uint32_t v : old) {
            if (v == kEmpty) continue;
            std::size_t s = Home(hashOf(v & kIndexMask));
            while (slots_[s] != kEmpty) s = Next(s);
            slots_[s] = v;
        }
    }

    std::vector<std::uint32_t> slots_;
    std::size_t size_ = 0;
};

}  // namespace vexlo::core
