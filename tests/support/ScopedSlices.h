// For a test's life, searches run between frames as in a build without threads (SliceQueue), and
// RunSlices hands out frames' shares until a condition holds.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/SliceQueue.h"

namespace vexlo::testing {

class ScopedSlices {
  public:
    ScopedSlices() { platform::SliceQueue::ForceForTests(true); }
    ~ScopedSlices() {
        platform::SliceQueue::Shared().Clear();
        platform::SliceQueue::ForceForTests(false);
    }
    ScopedSlices(const ScopedSlices&) = delete;
    ScopedSlices& operator=(const ScopedSlices&) = delete;

    // Frames' shares of `budget` boards until done() holds (at most `limit` frames); how many
    // frames it took.
    static int RunSlices(const std::function<bool()>& done,
                         std::size_t budget = platform::SliceQueue::kExpansionsPerFrame,
                         int limit = 100000) {
        int frames = 0;
        while (!done() && frames < limit) {
            platform::SliceQueue::Shared().RunFrame(budget);
            ++frames;
        }
        EXPECT_TRUE(done()) << "not done after " << limit << " frames of slices";
        return frames;
    }
};

}  // namespace vexlo::testing
