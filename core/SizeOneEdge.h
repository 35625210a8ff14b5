// The process-wide edge size of the current board, written by the level reader and read by the
// Board constructors that take no size. Atomic because the hint search reads it on a worker
// thread; the search reads it once when it starts and never again.
#pragma once

#include <atomic>
#include <cstdint>

namespace vexlo::core {

inline std::atomic<std::int32_t> SizeOneEdge{6};

}  // namespace vexlo::core
