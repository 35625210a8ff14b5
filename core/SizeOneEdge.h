// The process-wide edge size of the current board, written by the level reader and read by the
// Board constructors that take no size and by the level-clear test. The move generator and the
// solver use the board's own Width instead, so a board made at one size keeps its answer
// whatever this says later. Atomic because the game thread writes it while a hint may run.
#pragma once

#include <atomic>
#include <cstdint>

namespace vexlo::core {

inline std::atomic<std::int32_t> SizeOneEdge{6};

}  // namespace vexlo::core
