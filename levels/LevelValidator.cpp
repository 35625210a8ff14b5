// Strict level checks, each failure one line of text.
#include "levels/LevelValidator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/Block.h"
#include "levels/JsonNumber.h"
#include "levels/LevelReader.h"

namespace vexlo::levels {

namespace {

using Problem = std::optional<std::string>;

constexpr std::size_t kMaxExcerpt = 40;

// A short excerpt of a value for a message: scalars as JSON text (strings cut before they are
// quoted, invalid UTF-8 replaced), arrays and objects only by their size, so a message never
// walks a large or deep value.
std::string Show(const nlohmann::json& v) {
    using nlohmann::json;
    const auto count = [](std::size_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    if (v.is_array()) return "an array of " + count(v.size(), "value");
    if (v.is_object()) return "an object of " + count(v.size(), "key");
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        const bool cut = text.size() > kMaxExcerpt;
        const json excerpt = cut ? text.substr(0, kMaxExcerpt) : text;
        return excerpt.dump(-1, ' ', false, json::error_handler_t::replace) + (cut ? "..." : "");
    }
    return v.dump();
}

// The value as an int32 when it is a JSON number with no fractional part in that range.
std::optional<std::int32_t> Whole(const nlohmann::json& v) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < Limits::min() || i > Limits::max()) return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d) || d < Limits::min() || d > Limits::max())
            return std::nullopt;
        return static_cast<std::int32_t>(d);
    }
    return std::nullopt;
}

// Reads key of node as a whole number into out; `what` names the node in messages.
Problem ReadWhole(const nlohmann::json& node, const char* key, const std::string& what,
                  std::int32_t& out) {
    const nlohmann::json* v = JsonNumber::Find(node, key);
    if (v == nullptr) return what + " has no \"" + key + "\"";
    const auto whole = Whole(*v);
    if (!whole) return what + " \"" + key + "\" is not a whole number: " + Show(*v);
    out = *whole;
    return std::nullopt;
}

std::string Describe(std::size_t k, const Piece& p) {
    return "piece " + std::to_string(k) + " (x=" + std::to_string(p._x) +
           ",y=" + std::to_string(p._y) + ",w=" + std::to_string(p._w) +
           ",h=" + std::to_string(p._h) + ")";
}

// The four shapes the reader, the pictures and the occupancy grid agree on; any other pair
// would be read as a horizontal block of its larger side but drawn and marked otherwise.
bool IsBlockShape(const Piece& p) {
    return (p._w == 2 && p._h == 1) || (p._w == 1 && p._h == 2) || (p._w == 3 && p._h == 1) ||
           (p._w == 1 && p._h == 3);
}

bool BlockInside(const core::Block& b, std::int64_t n) {
    const std::int64_t line = b.IsHorizontal() ? b.Row() : b.Column();
    const std::int64_t first = b.IsHorizontal() ? b.Column() : b.Row();
    return line >= 0 && line < n && first >= 0 && first + b.Length() <= n;
}

struct Grid {
    std::int32_t n = 0;
    std::string name;  // "6x6"
};

Problem CheckHeader(const nlohmann::json& level, Grid& grid) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (auto p = ReadWhole(level, "w", "level", w)) return p;
    if (auto p = ReadWhole(level, "h", "level", h)) return p;
    if (w != h) {
        return "grid is " + std::to_string(w) + " wide but " + std::to_string(h) + " high";
    }
    if (w < LevelValidator::kMinEdge || w > LevelValidator::kMaxEdge) {
        return "grid edge " + std::to_string(w) + " is outside " +
               std::to_string(LevelValidator::kMinEdge) + " to " +
               std::to_string(LevelValidator::kMaxEdge);
    }
    grid.n = w;
    grid.name = std::to_string(w) + "x" + std::to_string(w);
    return std::nullopt;
}

Problem CheckPiece(const nlohmann::json& node, std::size_t k, const Grid& grid, Piece& out) {
    const std::string what = "piece " + std::to_string(k);
    if (!node.is_object()) return what + " is not an object: " + Show(node);
    if (auto p = ReadWhole(node, "x", what, out._x)) return p;
    if (auto p = ReadWhole(node, "y", what, out._y)) return p;
    if (auto p = ReadWhole(node, "w", what, out._w)) return p;
    if (auto p = ReadWhole(node, "h", what, out._h)) return p;
    if (!IsBlockShape(out)) return Describe(k, out) + " is not a 2x1, 1x2, 3x1 or 1x3 block";
    const core::Block block = LevelReader::GetBlock(out, static_cast<std::int32_t>(k), grid.n);
    if (!BlockInside(block, grid.n)) {
        return Describe(k, out) + " lies outside the " + grid.name + " grid";
    }
    return std::nullopt;
}

Problem CheckMainBlock(const nlohmann::json& level, const Piece& main, const Grid& grid) {
    if (main._w != 2 || main._h != 1) {
        return Describe(0, main) + " is not a horizontal 2x1 main block";
    }
    const nlohmann::json* exit = JsonNumber::Find(level, "e");
    if (exit == nullptr) return "level has no \"e\"";
    if (!exit->is_object()) return "\"e\" is not an object: " + Show(*exit);
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (auto p = ReadWhole(*exit, "x", "exit", x)) return p;
    if (auto p = ReadWhole(*exit, "y", "exit", y)) return p;
    if (x != grid.n) {
        return "exit x=" + std::to_string(x) + " is not the column past the right edge, " +
               std::to_string(grid.n);
    }
    if (main._y != y) {
        return "main block row y=" + std::to_string(main._y) +
               " is not the exit row y=" + std::to_string(y);
    }
    return std::nullopt;
}

// Which piece overlaps an earlier one comes out first; since pieces before it are disjoint and
// inside the grid, at most N*N of them are compared, however long the list.
Problem CheckOverlaps(const std::vector<core::Block>& blocks) {
    for (std::size_t j = 1; j < blocks.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            if (blocks[i].Intersects(blocks[j])) {
                return "pieces " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LevelValidator::Check(const nlohmann::json& level, Options options) {
    if (!level.is_object()) return "level is not a JSON object: " + Show(level);
    Grid grid;
    if (auto p = CheckHeader(level, grid)) return p;
    const nlohmann::json* b = JsonNumber::Find(level, "b");
    if (b == nullptr) return "level has no \"b\"";
    if (!b->is_array()) return "\"b\" is not an array: " + Show(*b);
    if (b->empty()) return "level has no pieces";
    std::vector<Piece> pieces(b->size());
    std::vector<core::Block> blocks;
    blocks.reserve(b->size());
    for (std::size_t k = 0; k < b->size(); ++k) {
        if (auto p = CheckPiece((*b)[k], k, grid, pieces[k])) return p;
        blocks.push_back(LevelReader::GetBlock(pieces[k], static_cast<std::int32_t>(k), grid.n));
    }
    if (options.requireMainBlock) {
        if (auto p = CheckMainBlock(level, pieces[0], grid)) return p;
    }
    return CheckOverlaps(blocks);
}

std::optional<std::string> LevelValidator::CheckLine(std::string_view line, Options options) {
    const LevelReader::Parsed parsed = LevelReader::Parse(line);
    if (!parsed) return parsed.error;
    return Check(*parsed.level, options);
}

}  // namespace vexlo::levels
