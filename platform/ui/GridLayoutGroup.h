// Lays out the active children of a UI rectangle in a grid of equal cells, in sibling order,
// row by row from the top (the level grid: a button taken out of the parent leaves the grid, one
// put back joins its end). Each child gets the cell's size and is anchored at the parent's
// top-left corner; the block of used cells is aligned in the padded rectangle by
// childAlignment. Arranged when enabled, on Arrange(), and in LateUpdate when a child, a setting
// or the rectangle changed (or a child was moved from its cell). Depends on RectTransform.
#pragma once

#include <array>
#include <cstddef>

#include "platform/math/Vector2.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/LayoutRecord.h"

namespace vexlo::platform {

class GridLayoutGroup final : public Clonable<GridLayoutGroup> {
  public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int columns = 1;  // cells per row (at least 1)
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    void Arrange();

  protected:
    void OnEnable() override { Arrange(); }
    // Places them again when anything that decides their places changed.
    void LateUpdate() override;

  private:
    static constexpr std::size_t kSettings = 13;
    // Everything besides the children that decides their places.
    std::array<float, kSettings> Settings() const;

    LayoutRecord record_;
};

}  // namespace vexlo::platform
