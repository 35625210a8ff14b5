// The test view plays the exported level with the game's board builder at every editor size:
// the grid shows N x N cells, every block lies on the board, the exit marker stands just past
// the right edge in the main block's row, and the whole board stays on screen.
#include <gtest/gtest.h>

#include "EditorRig.h"
#include "play/GameController.h"
#include "state/GameData.h"

namespace vexlo::editor {
namespace {

using platform::Bounds;
using play::GameController;
using testing::EditorRig;

class TestView : public ::testing::TestWithParam<int> {};

TEST_P(TestView, PlaysTheLevelOnTheGamesBoardAtAnySize) {
    const int n = GetParam();
    EditorRig rig;
    while (rig.editor->ShownSize() < n) rig.Tap("btnPlus");
    const int row = n / 2;
    rig.Drop("blocks1", 0, row);
    rig.Drop("blocks5", n - 1, 0);
    rig.Drop("blocks4", 1, n - 1);
    rig.Tap("btnPlay");
    rig.engine.Frames(3);
    ASSERT_EQ(GameController::gameObjs.size(), 3u);
    EXPECT_EQ(GameController::SizeOneEdge.load(), n);
    const auto* grid = rig.Object("Roundsquare").GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(grid->tiles, (platform::Vector2{float(n), float(n)}));
    const Bounds board = grid->bounds();
    constexpr float kTol = 1e-3f;
    for (const auto& block : GameController::gameObjs) {
        const Bounds b = block->GetComponent<platform::SpriteRenderer>()->bounds();
        EXPECT_GE(b.min().x, board.min().x - kTol) << block->name;
        EXPECT_LE(b.max().x, board.max().x + kTol) << block->name;
        EXPECT_GE(b.min().y, board.min().y - kTol) << block->name;
        EXPECT_LE(b.max().y, board.max().y + kTol) << block->name;
    }
    // The main block's picture spans two cells of this size.
    const float cell = board.size.x / static_cast<float>(n);
    EXPECT_NEAR(
        GameController::gameObjs[0]->GetComponent<platform::SpriteRenderer>()->bounds().size.x,
        2 * cell, 1e-3);
    const platform::GameObject* exit = nullptr;
    for (platform::GameObject* o : rig.Object("gridContainer").Children()) {
        if (o->GetComponent<platform::SpriteRenderer>() && o->name != "1") exit = o;
    }
    ASSERT_NE(exit, nullptr);
    const Bounds e = exit->GetComponent<platform::SpriteRenderer>()->bounds();
    EXPECT_NEAR(e.min().x, board.max().x, 1e-3);
    EXPECT_NEAR(e.min().y, board.min().y + cell * static_cast<float>(row), 1e-3);
    EXPECT_NEAR(e.size.y, cell, 1e-3);
    const platform::Vector2 low = rig.Screen(board.min());
    const platform::Vector2 high = rig.Screen(e.max());
    EXPECT_GE(low.x, 0);
    EXPECT_GE(low.y, 0);
    EXPECT_LE(high.x, 720);
    EXPECT_LE(high.y, 1280);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TestView, ::testing::Values(5, 6, 7, 12, 20));

}  // namespace
}  // namespace vexlo::editor
