// Dragging a block picture on the occupancy grid with real pointer events.
#include <gtest/gtest.h>

#include "flow/InputStack.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Input.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "play/BlockOnMouseDrag.h"
#include "play/GameWinListener.h"
#include "state/GameData.h"
#include "state/VexloData.h"
#include "support/EngineTestSupport.h"

namespace vexlo::play {
namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// Takes the place of the listener that is told about a win. It counts calls, so a test can tell a
// win reported once from one reported twice or too early.
class WinCounter : public platform::Clonable<WinCounter>, public GameWinListener {
  public:
    int wins = 0;
    void gameWin() override { ++wins; }
};

// Six cells of 0.76 units make a board 4.56 units wide, so a start at -2.28 centres it on the
// origin.
constexpr float kTile = 0.76f;
const Vector3 kStart{-2.28f, -2.28f, 0};

// A 6x6 grid in level cells, a camera at 100 pixels per unit, and pictures to drag.
struct DragRig {
    // At 60 frames a second the tests below read frame counts as time: 15 frames are a quarter of
    // a second.
    platform::testing::TestEngine engine{1.0 / 60};
    GameObject* root = nullptr;
    platform::Camera* camera = nullptr;
    WinCounter* win = nullptr;

    DragRig() {
        state::GameData& data = state::GameData::getInstance();
        data.blockSizex = data.blockSizey = 6;
        data.tileWidth = kTile;
        data.startPos = kStart;
        data.exitPos = {6, 3, 0};
        state::VexloData::getInstance().resetBlocks();
        root = &engine->scenes.CreateGameObject("all_game");
        GameObject& eye = engine->scenes.CreateGameObject("Main Camera", root);
        eye.transform().localPosition = {0, 0, -10};
        camera = &eye.AddComponent<platform::Camera>();
        // Half the visible height, so 12.8 units fill the screen from top to bottom. At 100 pixels
        // per unit a cell is 76 pixels, the figure the drags below are written in.
        camera->orthographicSize = 6.4f;
        win = &root->AddComponent<WinCounter>();
        data.main = win;
    }
    // A destructor body runs before the members are destroyed, so the shared game data lets go of
    // the counter while the engine that holds it still exists.
    ~DragRig() {
        state::GameData& data = state::GameData::getInstance();
        data.main.reset();
    }

    // A picture of `type` (w x h cells) with its lowest cell at (x, y), marked in the grid.
    BlockOnMouseDrag& Picture(int type, int x, int y, float w, float h) {
        state::VexloData::getInstance().setBlockState(type, x, y, 1);
        GameObject& o = engine->scenes.CreateGameObject(std::to_string(type), root);
        // Cells count up from the lowest row: cell (1, 2) lands at (-1.52, -0.76).
        o.transform().SetPosition(kStart + Vector3{float(x), float(y), 0} * kTile);
        auto& r = o.AddComponent<platform::SpriteRenderer>();
        r.sprite.name = "block";
        r.sprite.pixelSize = {w * 76, h * 76};
        r.sprite.pivot = platform::Sprite::kBottomLeft;
        const platform::Bounds local = r.localBounds();
        // The pivot is a corner, so the collider needs the centre of the bounds as its offset.
        // Centred on the transform it would cover just a quarter of the picture.
        o.AddComponent<platform::BoxCollider2D>().FitBounds(local.center.xy(), local.size.xy());
        auto& drag = o.AddComponent<BlockOnMouseDrag>();
        engine.Frames(1);  // first frame: start place, type, camera
        return drag;
    }

    Vector2 Screen(const Vector3& world) const { return camera->WorldToScreenPoint(world).xy(); }
    Vector2 CentreOf(const BlockOnMouseDrag& d) const {
        return Screen(d.gameObject().GetComponent<platform::SpriteRenderer>()->bounds().center);
    }
    void Drag(Vector2 from, Vector2 to) {
        engine->input.PointerDown(0, from);
        engine.Frames(1);
        // Four equal steps, each seen by a frame of its own. The last one is already at `to`, so
        // the release adds no movement.
        for (int k = 1; k <= 4; ++k) {
            engine->input.PointerMove(0, from + (to - from) * (float(k) / 4));
            engine.Frames(1);
        }
        engine->input.PointerUp(0, to);
        engine.Frames(1);
    }
    // Column first, then height from the bottom, unlike core::Block, which counts rows from the
    // top.
    static int Cell(int x, int y) { return state::VexloData::getInstance().blockState[x][y]; }
    static float X(const BlockOnMouseDrag& d) { return d.transform().position().x; }
    static float Y(const BlockOnMouseDrag& d) { return d.transform().position().y; }
};

TEST(BlockOnMouseDrag, FirstFrameReadsPlaceTypeAndCamera) {
    DragRig rig;
    BlockOnMouseDrag& d = rig.Picture(4, 1, 2, 3, 1);
    EXPECT_NEAR(d.startX, kStart.x + kTile, 1e-5f);
    EXPECT_NEAR(d.startY, kStart.y + 2 * kTile, 1e-5f);
    EXPECT_EQ(d.type, 4);
    EXPECT_EQ(d.camera1.get(), rig.camera);
}

TEST(BlockOnMouseDrag, HorizontalDragStopsAtTheNeighbourAndSnaps) {
    DragRig rig;
    rig.Picture(3, 4, 0, 1, 2);  // vertical block at (4,0)-(4,1)
    BlockOnMouseDrag& d = rig.Picture(2, 1, 0, 2, 1);
    const Vector2 from = rig.CentreOf(d);
    // 500 pixels are more than six cells, far past the neighbour, so only the limit can stop the
    // block.
    rig.Drag(from, from + Vector2{500, 40});
    EXPECT_EQ(d.min, 0);
    // The neighbour stands in column 4 and the block is two wide, so its left cell can reach 4 - 2
    // = 2.
    EXPECT_EQ(d.max, 2);
    EXPECT_NEAR(DragRig::X(d), kStart.x + 2 * kTile, 1e-4f);  // held at the neighbour
    EXPECT_NEAR(DragRig::Y(d), d.startY, 1e-5f);              // off-axis motion ignored
    rig.engine.Frames(15);
    EXPECT_NEAR(DragRig::X(d), kStart.x + 2 * kTile, 1e-4f);
    EXPECT_EQ(DragRig::Cell(1, 0), 0);
    EXPECT_EQ(DragRig::Cell(2, 0), 1);
    EXPECT_EQ(DragRig::Cell(3, 0), 1);
    EXPECT_EQ(DragRig::Cell(4, 0), 1);  // the neighbour keeps its cells
}

TEST(BlockOnMouseDrag, VerticalDragSnapsToTheNearestCell) {
    DragRig rig;
    BlockOnMouseDrag& d = rig.Picture(5, 0, 2, 1, 3);
    const Vector2 from = rig.CentreOf(d);
    // From y = 2 the block is let go at 0.6, which is nearer to 1 than to 0.
    rig.Drag(from, from + Vector2{0, -1.4f * 76});  // 1.4 cells down
    EXPECT_EQ(d.min, 0);
    // Six rows less a height of three.
    EXPECT_EQ(d.max, 3);
    rig.engine.Frames(15);
    EXPECT_NEAR(DragRig::Y(d), kStart.y + kTile, 1e-4f);
    EXPECT_NEAR(DragRig::X(d), d.startX, 1e-5f);
    EXPECT_EQ(DragRig::Cell(0, 1), 1);
    EXPECT_EQ(DragRig::Cell(0, 3), 1);
    EXPECT_EQ(DragRig::Cell(0, 4), 0);
}

TEST(BlockOnMouseDrag, MainBlockAtTheExitLeavesAndReportsTheWin) {
    DragRig rig;
    BlockOnMouseDrag& d = rig.Picture(1, 1, 3, 2, 1);
    const Vector2 from = rig.CentreOf(d);
    rig.Drag(from, from + Vector2{3 * 76, 0});  // to x = 4 = exit x - 2
    // Both hold as soon as the finger lifts, long before the win is reported.
    EXPECT_FALSE(d.canMove);
    EXPECT_TRUE(state::GameData::getInstance().isLock);
    const float released = kStart.x + 4 * kTile;
    rig.engine.Frames(60);  // one of the two seconds
    EXPECT_EQ(rig.win->wins, 0);
    // Now 130 frames since the release, past the 120 that two seconds take.
    rig.engine.Frames(70);
    EXPECT_EQ(rig.win->wins, 1);
    // The block travels two cells and one more unit beyond the place where it was let go.
    EXPECT_NEAR(DragRig::X(d), released + 2 * kTile + 1, 1e-3f);
    // Gone through the exit: the input is free again, and further presses do nothing.
    EXPECT_FALSE(state::GameData::getInstance().isLock);
    // Compared with itself, so the test does not depend on what the exit leaves in this cell.
    const int before = DragRig::Cell(4, 3);
    rig.Drag(rig.CentreOf(d), rig.CentreOf(d) - Vector2{300, 0});
    EXPECT_EQ(DragRig::Cell(4, 3), before);
}

TEST(BlockOnMouseDrag, MainBlockElsewhereOnlySnaps) {
    DragRig rig;
    BlockOnMouseDrag& d = rig.Picture(1, 0, 3, 2, 1);
    const Vector2 from = rig.CentreOf(d);
    rig.Drag(from, from + Vector2{2 * 76, 0});
    EXPECT_TRUE(d.canMove);
    EXPECT_FALSE(state::GameData::getInstance().isLock);
    // Longer than the two seconds a win takes, so a late report would be caught too.
    rig.engine.Frames(150);
    EXPECT_EQ(rig.win->wins, 0);
    EXPECT_NEAR(DragRig::X(d), kStart.x + 2 * kTile, 1e-4f);
}

TEST(BlockOnMouseDrag, TheLockIgnoresTheDrag) {
    DragRig rig;
    BlockOnMouseDrag& d = rig.Picture(2, 1, 0, 2, 1);
    // The token stays in a named local so that the input is held through the whole drag. A
    // discarded temporary would be destroyed at the end of this statement.
    const flow::InputStack::Token held = flow::InputStack::Shared().Take({.name = "a panel"});
    const Vector2 from = rig.CentreOf(d);
    // Nearly two cells to the right, where columns 3 to 5 are empty, so nothing but the lock can
    // keep the block in place.
    rig.Drag(from, from + Vector2{150, 0});
    EXPECT_NEAR(DragRig::X(d), d.startX, 1e-5f);
    EXPECT_EQ(DragRig::Cell(1, 0), 1);
}

}  // namespace
}  // namespace vexlo::play
