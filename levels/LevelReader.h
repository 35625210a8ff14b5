// The lenient level reader: turns one level line into the starting Board and the plain piece
// list, as the board scene and the tools need them. Absent keys read as 0 and odd values are
// converted, never refused (LevelValidator is the strict check). Depends on core/, nlohmann-json
// and the header-only JsonParse (no engine); sets no process-wide state: the caller stores `w`
// in SizeOneEdge.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/Block.h"
#include "core/Board.h"
#include "levels/LevelEntity.h"
#include "levels/Piece.h"

namespace vexlo::levels {

class LevelReader {
  public:
    // Board width in layout pixels; one cell is kBoardPixels / w.
    static constexpr float kBoardPixels = 456.0f;
    // Cell size kept when a line gives no usable width.
    static constexpr float kDefaultBoxSize = 76.0f;

    // The parsed line, or why it is not JSON.
    struct Parsed {
        std::optional<nlohmann::json> level;
        std::string error;
        explicit operator bool() const { return level.has_value(); }
    };

    // The header of a level as the reader converts it.
    struct Header {
        std::int32_t w = 0;  // edge size N (blockSizex)
        std::int32_t h = 0;  // blockSizey
        float exitX = 0.0f;  // exitPos, level cells
        float exitY = 0.0f;
        float boxSize = kDefaultBoxSize;  // 456 / w, or the default for a width below 1
    };

    struct BoardPuzzle {
        Header header;
        core::Board board;  // Board(Edge{w}, blocks), highlight -1, block k from piece k
    };

    // Parses one line, refusing nesting deeper than JsonParse::kMaxDepth; never throws. The error
    // reads "line is not valid JSON: ...".
    static Parsed Parse(std::string_view line);

    static Header ReadHeader(const nlohmann::json& level);
    // The starting board and the header values.
    static BoardPuzzle GetBoardPuzzle(const nlohmann::json& level);
    // One Piece per element of "b", in file order, values as read; none when "b" is no array.
    static LevelEntity GetPuzzle(const nlohmann::json& level);
    // One piece as a board block on a size x size grid (rows from the top). i is not used.
    static core::Block GetBlock(const Piece& piece, std::int32_t i, std::int32_t size);

    // Element k of "b" read as a Piece.
    static Piece ReadPiece(const nlohmann::json& node);
};

}  // namespace vexlo::levels
