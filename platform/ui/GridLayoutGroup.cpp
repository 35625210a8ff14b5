// GridLayoutGroup: cell positions from the child's index among the active children.
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

namespace {

// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
Vector2 AlignmentFractions(TextAnchor a) {
    // Relies on TextAnchor running from 0 to 8, left to right and then top to bottom. Value 5
    // gives 5 % 3 = 2, so x is 1, and 5 / 3 = 1, so y is 0.5: middle right. The cast comes before
    // the division by 2, which would otherwise drop the half.
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) / 2, static_cast<float>(i / 3) / 2};
}

}  // namespace

std::array<float, GridLayoutGroup::kSettings> GridLayoutGroup::Settings() const {
    // The last entry tells a missing RectTransform from one whose rectangle is empty.
    const RectTransform* self = GetComponent<RectTransform>();
    const Rect r = self ? self->rect() : Rect{};
    return {cellSize.x,        spacing.x,
            spacing.y,         cellSize.y,
            float(columns),    paddingLeft,
            paddingRight,      paddingTop,
            paddingBottom,     float(static_cast<int>(childAlignment)),
            r.width,           r.height,
            self ? 1.0f : 0.0f};
}

void GridLayoutGroup::LateUpdate() {
    if (!record_.Unchanged(gameObject(), Settings())) Arrange();
}

void GridLayoutGroup::Arrange() {
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> cells;
    for (GameObject* child : gameObject().Children()) {
        // Must pick the same children as ForEachCell in LayoutRecord.cpp, or the record would
        // describe other cells than those placed here.
        if (!child->activeSelf() || child->IsDestroyRequested()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
    }
    if (cells.empty()) return;
    const int cols = std::max(1, columns);
    // Two children in five columns make a block two cells wide, so centring ignores the unused
    // columns.
    const int usedCols = std::min(cols, static_cast<int>(cells.size()));
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
    const Vector2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                        rows * cellSize.y + (rows - 1) * spacing.y};
    const Rect r = self->rect();
    // A block larger than the room makes the difference below negative, so a centred block
    // overflows both sides equally.
    const Vector2 room{r.width - paddingLeft - paddingRight, r.height - paddingTop - paddingBottom};
    const Vector2 f = AlignmentFractions(childAlignment);
    // The top-left corner of the block, from the parent's top-left corner (y down).
    const Vector2 start{paddingLeft + (room.x - block.x) * f.x,
                        paddingTop + (room.y - block.y) * f.y};
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        RectTransform& c = *cells[i];
        const int col = i % cols;
        const int row = i / cols;
        // The anchors must be set before SetAnchoredPosition, which measures from them.
        c.anchorMin = c.anchorMax = {0, 1};
        c.sizeDelta = cellSize;
        const float left = start.x + col * (cellSize.x + spacing.x);
        const float top = start.y + row * (cellSize.y + spacing.y);
        c.SetAnchoredPosition(
            {left + cellSize.x * c.pivot.x, -(top + cellSize.y * (1 - c.pivot.y))});
    }
    // Noted last, so that the record holds the final positions and the next LateUpdate finds
    // nothing to do.
    record_.Note(gameObject(), Settings());
}

}  // namespace vexlo::platform
