// The grid layout: active children fill cells row by row in sibling order, the block of cells
// aligned in the padded rectangle; a child taken out leaves a gap that the next ones close.
#include <gtest/gtest.h>

#include <vector>

#include "support/UiTestSupport.h"
#include "platform/ui/GridLayoutGroup.h"

namespace vexlo::platform {
namespace {

using testing::UiScene;

// The top-left corner of a child in the parent's local units.
Vector2 TopLeft(const RectTransform& rt) {
    return rt.GetLocalCorners()[1].xy() + rt.gameObject().transform().localPosition.xy();
}

TEST(GridLayoutGroup, FillsRowsInSiblingOrderAndClosesGaps) {
    UiScene ui;
    RectTransform& grid = ui.Rect("btnParent", {0, 0}, {400, 300});  // top-left at (-200, 150)
    GridLayoutGroup& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 5};
    layout.columns = 3;
    layout.paddingTop = 20;
    layout.childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(
            &ui.Rect("level" + std::to_string(i + 1), {0, 0}, {1, 1}, &grid.gameObject()));
    }
    layout.Arrange();
    // Three columns use 320 of 400 units: the block starts 40 in from the left.
    const Vector2 expected[] = {{-160, 130}, {-50, 130}, {60, 130}, {-160, 75}, {-50, 75}};
    for (int i = 0; i < 5; ++i) {
        const Vector2 tl = TopLeft(*cells[i]);
        EXPECT_NEAR(tl.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(tl.y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(cells[i]->rect().size(), (Vector2{100, 50}));
    }
    // Take the second out: the rest move up one place; put it back: it joins the end.
    cells[1]->gameObject().SetParent(ui.root);
    ui.Frame();
    EXPECT_NEAR(TopLeft(*cells[2]).x, -160 + 110, 1e-3f);
    EXPECT_NEAR(TopLeft(*cells[4]).y, 75, 1e-3f);
    EXPECT_NEAR(TopLeft(*cells[4]).x, -160, 1e-3f);
    cells[1]->gameObject().SetParent(&grid.gameObject(), false);
    cells[3]->gameObject().SetActive(false);  // inactive children take no cell
    ui.Frame();
    EXPECT_NEAR(TopLeft(*cells[1]).x, -160, 1e-3f);
    EXPECT_NEAR(TopLeft(*cells[1]).y, 75, 1e-3f);
}

}  // namespace
}  // namespace vexlo::platform
