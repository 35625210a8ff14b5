// The strict check of a level line, for the tools and the game: the grid is square with an edge
// of 3 to 20, every piece is a 2x1, 1x2, 3x1 or 1x3 block of whole numbers that lies inside the
// grid (its picture and occupancy cells are then the board block's cells), and no two pieces
// overlap. Each problem is one line naming it, quoting only short excerpts of the values;
// pieces are numbered from 0 (the main block), as board blocks are. Depends on LevelReader and
// core/.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::levels {

class LevelValidator {
  public:
    static constexpr std::int32_t kMinEdge = 3;
    static constexpr std::int32_t kMaxEdge = 20;

    struct Options {
        // Also demand that piece 0 is a 2x1 main block in the exit row and the exit stands in
        // column N, the first one past the right edge.
        bool requireMainBlock = false;
    };

    // The first problem found, none for a sound level.
    static std::optional<std::string> Check(const nlohmann::json& level, Options options);
    static std::optional<std::string> Check(const nlohmann::json& level) {
        return Check(level, Options{});
    }
    // Parses the line first; a parse failure reads "line is not valid JSON: ...".
    static std::optional<std::string> CheckLine(std::string_view line, Options options);
};

}  // namespace vexlo::levels
