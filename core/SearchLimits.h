// Limits of one search: a board budget and a stop request.
#pragma once

#include <cstddef>
#include <stop_token>

namespace vexlo::core {

struct SearchLimits {
    // Every shipped level solves far below this; editor boards up to 20x20 can reach many
    // millions of positions, and this keeps such a search from exhausting memory.
    static constexpr std::size_t kDefaultMaxBoards = 16'000'000;

    std::size_t maxBoards = kDefaultMaxBoards;
    std::stop_token stop;
    // How many expansions pass between two looks at the stop token.
    static constexpr std::size_t kStopCheckInterval = 2048;
};

}  // namespace vexlo::core
