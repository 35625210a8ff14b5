// Lenient level reading: header, pieces and the conversion to board blocks.
#include "levels/LevelReader.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "levels/JsonNumber.h"
#include "platform/os/JsonParse.h"

namespace vexlo::levels {

namespace {

// Saturates instead of wrapping, so an extreme coordinate stays far off the board and does not
// land back on it.
std::int32_t Clamp32(std::int64_t v) {
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, Limits::min(), Limits::max()));
}

}  // namespace

LevelReader::Parsed LevelReader::Parse(std::string_view line) {
    Parsed out;
    platform::JsonParse::Result parsed = platform::JsonParse::Parse(line);
    if (parsed) {
        out.level = std::move(parsed.value);
    } else {
        out.error = "line is not valid JSON: " + parsed.error;
    }
    return out;
}

LevelReader::Header LevelReader::ReadHeader(const nlohmann::json& level) {
    Header h;
    h.w = JsonNumber::IntAt(level, "w");
    h.h = JsonNumber::IntAt(level, "h");
    // The exit stays at 0, 0 when "e" is absent or the level is no object.
    if (const nlohmann::json* exit = JsonNumber::Find(level, "e")) {
        h.exitX = JsonNumber::FloatAt(*exit, "x");
        h.exitY = JsonNumber::FloatAt(*exit, "y");
    }
    // A zero or negative width would give an infinite or negative cell size.
    if (h.w > 0) h.boxSize = kBoardPixels / static_cast<float>(h.w);
    return h;
}

Piece LevelReader::ReadPiece(const nlohmann::json& node) {
    return Piece{JsonNumber::IntAt(node, "x"), JsonNumber::IntAt(node, "y"),
                 JsonNumber::IntAt(node, "w"), JsonNumber::IntAt(node, "h")};
}

LevelEntity LevelReader::GetPuzzle(const nlohmann::json& level) {
    LevelEntity entity;
    const nlohmann::json* b = JsonNumber::Find(level, "b");
    if (b == nullptr || !b->is_array()) return entity;
    entity.pieces.reserve(b->size());
    // An element that is no object still yields a piece, with all values 0, so piece k always
    // matches element k of "b".
    for (const nlohmann::json& node : *b) entity.pieces.push_back(ReadPiece(node));
    return entity;
}

// The board's edge comes from w alone; h is only passed on in the header.
LevelReader::BoardPuzzle LevelReader::GetBoardPuzzle(const nlohmann::json& level) {
    const Header header = ReadHeader(level);
    const LevelEntity entity = GetPuzzle(level);
    auto blocks = std::make_shared<std::vector<core::Block>>();
    blocks->reserve(entity.pieces.size());
    for (const Piece& p : entity.pieces) blocks->push_back(GetBlock(p, 0, header.w));
    return BoardPuzzle{header, core::Board(core::Board::Edge{header.w}, std::move(blocks))};
}

// On a 6x6 grid a 1x3 piece at y=1 fills file rows 1 to 3 and gets board row 6-3-1=2, its top
// cell. A 2x1 piece at y=2 gets row 6-1-2=3.
core::Block LevelReader::GetBlock(const Piece& piece, [[maybe_unused]] std::int32_t i,
                                  std::int32_t size) {
    using core::BlockOrientation;
    // Only 1x2 and 1x3 are vertical. Any other shape becomes a horizontal block of its longer
    // side, so 2x2 gives length 2 and 1x4 length 4.
    const bool vertical = piece._w == 1 && (piece._h == 2 || piece._h == 3);
    const std::int64_t length = std::max(piece._w, piece._h);
    // Rows count from the top on the board and from the bottom in the file.
    const std::int64_t row =
        vertical ? std::int64_t{size} - length - piece._y : std::int64_t{size} - 1 - piece._y;
    // The row was computed in 64 bits because y may be anywhere in int32: size - 1 - y for the
    // lowest y exceeds the type and is clamped here.
    return core::Block(vertical ? BlockOrientation::Vertical : BlockOrientation::Horizontal,
                       Clamp32(row), piece._x, static_cast<std::int32_t>(length));
}

}  // namespace vexlo::levels
