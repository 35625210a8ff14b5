// Lays out the active children of a UI rectangle in a grid of equal cells, in sibling order,
// row by row from the top (the level grid: a button taken out of the parent leaves the grid, one
// put back joins its end). Each child gets the cell's size and is anchored at the parent's
// top-left corner; the block of used cells is aligned in the padded rectangle by
// childAlignment. Arranged when enabled, every LateUpdate and on Arrange(). Depends on
// RectTransform.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/render/Graphics.h"
#include "platform/math/Vector2.h"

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
    void LateUpdate() override { Arrange(); }
};

}  // namespace vexlo::platform
