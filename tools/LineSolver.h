// Solves one level line for the tools: strict check (main block required), optional edge
// filter, lenient read, then the solver with a board budget, optionally timed. Shared by the
// subcommands that solve levels. Depends on levels/ and core/; prints nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/SearchLimits.h"
#include "core/SearchResult.h"

namespace vexlo::tools {

class LineSolver {
  public:
    struct Options {
        std::int32_t size = 0;  // demanded edge size; 0 accepts any
        std::size_t budget = core::SearchLimits::kDefaultMaxBoards;
        int timeReps = 0;  // solves to time; 0 times nothing
    };

    struct Outcome {
        std::string error;  // set for a bad line (no result then)
        std::int32_t edge = 0;
        core::SearchResult result;
        std::optional<double> usec;  // median of the timed solves, in microseconds
        bool Bad() const { return !error.empty(); }
    };

    explicit LineSolver(Options options) : options_(options) {}

    Outcome Solve(std::string_view line) const;

  private:
    Options options_;
};

}  // namespace vexlo::tools
