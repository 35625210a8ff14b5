// An append-only array in fixed-size chunks: growing never copies, and at most one chunk is
// partly empty, so memory stays close to the element count.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace vexlo::core {

template <class T, std::size_t ChunkBits = 8>
class ChunkedArray {
public:
    static constexpr std::size_t kChunk = std::size_t{1} << ChunkBits;

    std::size_t size() const { return size_; }
    const T& operator[](std::size_t i) const { return chunks_[i >> ChunkBits][i & (kChunk - 1)]; }

    void push_back(const T& v) {
        if ((size_ & (kChunk - 1)) == 0) chunks_.push_back(std::make_unique<T[]>(kChunk));
        chunks_.back()[size_ & (kChunk - 1)] = v;
        ++size_;
    }

    std::size_t bytes() const {
        return chunks_.size() * kChunk * sizeof(T) + chunks_.capacity() * sizeof(void*);
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace vexlo::core
