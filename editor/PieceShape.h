// The editor's pieces by name: palette pieces are "blocks1" (the main block) to "blocks5", a copy
// placed on the board is "new_" and the palette name, and the name alone decides the shape in
// cells across and down (the level's "w" and "h"). Pure data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::editor {

struct PieceShape {
    static constexpr std::string_view kPlacedPrefix = "new_";
    static constexpr std::string_view kMainPalette = "blocks1";
    static constexpr std::string_view kMainPlaced = "new_blocks1";

    std::int32_t w = 0;  // cells across
    std::int32_t h = 0;  // cells down

    // The shape of a palette or placed name; none for any other name.
    static std::optional<PieceShape> Of(std::string_view name) {
        if (name.starts_with(kPlacedPrefix)) name.remove_prefix(kPlacedPrefix.size());
        if (name == "blocks1" || name == "blocks2") return PieceShape{2, 1};
        if (name == "blocks3") return PieceShape{1, 2};
        if (name == "blocks4") return PieceShape{3, 1};
        if (name == "blocks5") return PieceShape{1, 3};
        return std::nullopt;
    }
    static bool IsPlaced(std::string_view name) {
        return name.find(kPlacedPrefix) != std::string_view::npos;
    }
    static std::string PlacedName(std::string_view paletteName) {
        return std::string(kPlacedPrefix) + std::string(paletteName);
    }
};

}  // namespace vexlo::editor
