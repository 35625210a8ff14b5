// The seen set of the packed search for one- and two-word keys: an open-addressing table that
// holds the keys themselves, so a lookup reads the one cache line its probe starts in, with a
// small code beside each key (the move that first reached it). Linear probing; the table grows
// by half when it is 4/5 full, so it is always more than half full once past its first size
// (11 to 17 bytes a board for one-word keys with one-byte codes). A slot is free while its first
// word holds kFree, which no packed key holds (PackedDomain).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexlo::core {

template <class Key, class Code>
class KeySet {
    __extension__ typedef unsigned __int128 Wide;

  public:
    static constexpr std::uint64_t kFree = ~std::uint64_t{0};
    // Boards the set can hold: as many as memory allows.
    static constexpr std::size_t kMaxSize = ~std::size_t{0};

    explicit KeySet(std::size_t capacity = 1024) { Reset(capacity); }

    std::size_t size() const { return size_; }
    std::size_t bytes() const {
        return keys_.capacity() * sizeof(Key) + codes_.capacity() * sizeof(Code);
    }

    // Starts loading the slot a lookup of this hash begins at.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&keys_[Home(hash)]); }

    // Inserts key with its code unless the key is present; true when inserted. hashOf(key)
    // rehashes the stored keys when the table grows.
    template <class HashOf>
    bool Insert(const Key& key, std::uint64_t hash, Code code, HashOf&& hashOf) {
        if (size_ >= limit_) {
            Grow(hashOf);
        }
        for (std::size_t s = Home(hash);; s = Next(s)) {
            Key& slot = keys_[s];
            if (Same(slot, key)) return false;  // most boards of a search come back
            if (slot[0] == kFree) {
                slot = key;
                codes_[s] = code;
                ++size_;
                return true;
            }
        }
    }

    // The code stored with key, or none.
    const Code* Find(const Key& key, std::uint64_t hash) const {
        for (std::size_t s = Home(hash);; s = Next(s)) {
            const Key& slot = keys_[s];
            if (slot[0] == kFree) return nullptr;
            if (Same(slot, key)) return &codes_[s];
        }
    }

  private:
    static bool Same(const Key& a, const Key& b) {
        std::uint64_t diff = 0;
        for (std::size_t w = 0; w < a.size(); ++w) diff |= a[w] ^ b[w];
        return diff == 0;
    }

    // Maps the hash onto [0, capacity) without a power-of-two table (multiply-high).
    std::size_t Home(std::uint64_t hash) const {
        return static_cast<std::size_t>((static_cast<Wide>(hash) * keys_.size()) >> 64);
    }
    std::size_t Next(std::size_t s) const { return s + 1 == keys_.size() ? 0 : s + 1; }

    void Reset(std::size_t capacity) {
        Key free{};
        free[0] = kFree;
        keys_.assign(capacity, free);
        codes_.assign(capacity, Code{});
        limit_ = capacity / 5 * 4;
        size_ = 0;
    }

    template <class HashOf>
    void Grow(HashOf&& hashOf) {
        std::vector<Key> keys = std::move(keys_);
        std::vector<Code> codes = std::move(codes_);
        const std::size_t n = size_;
        Reset(keys.size() + keys.size() / 2);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i][0] == kFree) continue;
            std::size_t s = Home(hashOf(keys[i]));
            while (keys_[s][0] != kFree) s = Next(s);
            keys_[s] = keys[i];
            codes_[s] = codes[i];
        }
        size_ = n;
    }

    std::vector<Key> keys_;
    std::vector<Code> codes_;
    std::size_t limit_ = 0;  // size at which the table grows
    std::size_t size_ = 0;
};

}  // namespace vexlo::core
