// Paged grid placement.
#include "flow/PagedGridLayout.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::flow {

void PagedGridLayout::LateUpdate() {
    if (!record_.Unchanged(gameObject(), Settings())) Arrange();
}

void PagedGridLayout::Arrange() {
    // The same lower bound of 1 as in PerPage, so the divisions below never meet a zero and both
    // agree on the page size.
    const int cols = std::max(1, columns);
    const int rowCount = std::max(1, rows);
    const platform::Vector2 pitch = cellSize + spacing;
    int i = 0;
    for (platform::GameObject* child : gameObject().Children()) {
        // Inactive children take no cell, since i advances only for placed ones.
        if (!child->activeSelf()) continue;
        const int page = i / PerPage();
        const int inPage = i % PerPage();
        const int r = inPage / cols;
        const int c = inPage % cols;
        platform::RectTransform& rt = platform::RectTransform::Of(*child);
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
        rt.sizeDelta = cellSize;
        // Row 0 is at the top. With the default settings the pitch is 136, so the child with i =
        // 30 falls on page 1, row 1, column 0: x = 720 - 2 * 136 = 448 and y = (2 - 1) * 136 =
        // 136.
        rt.SetAnchoredPosition({static_cast<float>(page) * pageWidth +
                                    (static_cast<float>(c) - (cols - 1) / 2.0f) * pitch.x,
                                ((rowCount - 1) / 2.0f - static_cast<float>(r)) * pitch.y});
        ++i;
    }
    record_.Note(gameObject(), Settings());
}

}  // namespace vexlo::flow
