// The seen set of the packed search for keys of four words and more: the keys and their codes
// in arrays in the order they came, and an IndexSet of their indices, 4 bytes a slot. A lookup
// reads a second line (the key), but a board costs its key and code plus 8 to 16 bytes, where
// keys held in the slots would cost theirs again for every free slot. Same interface as KeySet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ChunkedArray.h"
#include "core/IndexSet.h"

namespace vexlo::core {

template <class Key, class Code>
class IndexedKeySet {
  public:
    // Boards the set can hold.
    static constexpr std::size_t kMaxSize = IndexSet::kMaxIndex;

    explicit IndexedKeySet(std::size_t capacity = 1024) : set_(capacity) {}

    std::size_t size() const { return set_.size(); }
    std::size_t bytes() const { return keys_.bytes() + codes_.bytes() + set_.bytes(); }

    void Prefetch(std::uint64_t hash) const { set_.Prefetch(hash); }

    template <class HashOf>
    bool Insert(const Key& key, std::uint64_t hash, Code code, HashOf&& hashOf) {
        const auto index = static_cast<std::uint32_t>(keys_.size());
        if (!set_.Insert(
                hash, index, [&](std::uint32_t v) { return Same(keys_[v], key); },
                [&](std::uint32_t v) { return hashOf(keys_[v]); }))
            return false;
        keys_.push_back(key);
        codes_.push_back(code);
        return true;
    }

    const Code* Find(const Key& key, std::uint64_t hash) const {
        const std::uint32_t v =
            set_.Find(hash, [&](std::uint32_t i) { return Same(keys_[i], key); });
        return v == IndexSet::kEmpty ? nullptr : &codes_[v];
    }

  private:
    static bool Same(const Key& a, const Key& b) {
        for (std::size_t w = 0; w < a.size(); ++w)
            if (a[w] != b[w]) return false;
        return true;
    }

    ChunkedArray<Key> keys_;
    ChunkedArray<Code> codes_;
    IndexSet set_;
};

}  // namespace vexlo::core
