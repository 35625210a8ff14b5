// Small array and range helpers used by the move generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexlo::core {

struct Extensions {
    // A new array without element idx, the others in their order.
    template <class T>
    static std::vector<T> ExceptElement(const std::vector<T>& arr, std::size_t idx) {
        std::vector<T> out;
        out.reserve(arr.empty() ? 0 : arr.size() - 1);
        for (std::size_t i = 0; i < arr.size(); ++i) {
            if (i != idx) out.push_back(arr[i]);
        }
        return out;
    }

    // A copy of arr whose element idx is elem.
    template <class T>
    static std::vector<T> ReplaceElement(const std::vector<T>& arr, std::size_t idx, const T& elem) {
        std::vector<T> out(arr);
        out.at(idx) = elem;
        return out;
    }

    // start, start - 1, ..., start - count + 1; nothing when count <= 0.
    static std::vector<std::int32_t> ReverseRange(std::int32_t start, std::int32_t count) {
        std::vector<std::int32_t> out;
        for (std::int32_t i = 0; i < count; ++i) out.push_back(start - i);
        return out;
    }
};

}  // namespace vexlo::core
