// A small deterministic random source (SplitMix64) for the level generator: the same seed gives
// the same numbers on every platform and library, which std:: distributions do not promise.
// Pure standard C++.
#pragma once

#include <cstdint>

namespace vexlo::levels {

class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    // A source for one task of a run: independent of every other task index.
    static SeededRandom ForTask(std::uint64_t seed, std::uint64_t task) {
        SeededRandom mix(seed ^ 0xD1B54A32D192ED03ull);
        mix.state_ += task * 0x9E3779B97F4A7C15ull;
        return SeededRandom(mix.Next());
    }

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n) for n > 0 (multiply-high; the bias is below 2^-32 for small n).
    std::uint32_t Below(std::uint32_t n) {
        return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32);
    }
    // Uniform in [lo, hi].
    std::int32_t Between(std::int32_t lo, std::int32_t hi) {
        return lo + static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(hi - lo + 1)));
    }
    // True with probability percent / 100.
    bool Chance(std::uint32_t percent) { return Below(100) < percent; }

  private:
    std::uint64_t state_;
};

}  // namespace vexlo::levels
