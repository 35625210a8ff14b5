// Building a level on screen: block objects, layout arithmetic, decorations, the occupancy grid,
// and lines that must not start.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardRig.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::play {
namespace {

using platform::GameObject;
using platform::Vector3;
using testing::BoardRig;
namespace lines = testing::lines;

// Positions come from chains of float arithmetic, so they are compared within a hundredth of a
// pixel at 100 pixels per unit.
constexpr float kTol = 1e-4f;

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, kTol);
    EXPECT_NEAR(got.y, want.y, kTol);
    EXPECT_NEAR(got.z, want.z, kTol);
}

// One level line and the board it must give. `cell` is 4.56 / `edge`, since the board keeps its
// width whatever its size: 0.76 for 6 cells, about 0.651 for 7.
struct BuildCase {
    const char* name;
    std::string line;
    int edge;
    float cell;  // world units
    // In the order of the pieces in the line, written as row, column, length. Rows count from the
    // top while the line's y counts from the bottom, so row = edge - y - h: the piece with y = 2
    // and h = 3 on a 6x6 board starts in row 1.
    std::vector<core::Block> blocks;
    // Matched to `blocks` by index, so both lists need the same length.
    std::vector<const char*> decorations;  // type names of the pictures, block by block
};

class BoardBuild : public ::testing::TestWithParam<BuildCase> {};

// Checks one built level from several sides: the static layout numbers, the block objects with
// their pictures, the hint marker and the decoration container. The expected places are worked out
// here from row, column and cell size, so an error in GetBlockPosition cannot hide itself.
TEST_P(BoardBuild, BlockObjectsSitOnTheirCells) {
    const BuildCase& c = GetParam();
    BoardRig rig;
    rig.Build(c.line);
    EXPECT_EQ(GameController::SizeOneEdge.load(), c.edge);
    // In pixels, where BoxSize / 100 on the next line is in world units: 76 and 0.76 on a 6x6
    // board.
    EXPECT_NEAR(rig.controller->boxSize, 456.0f / static_cast<float>(c.edge), kTol);
    EXPECT_NEAR(GameController::BoxSize / 100, c.cell, 1e-6f);
    // Must stop the test on a mismatch, because the loop below indexes the block objects by the
    // expected list.
    ASSERT_EQ(GameController::gameObjs.size(), c.blocks.size());
    EXPECT_EQ(GameController::GameBoard().Blocks(), c.blocks);
    for (std::size_t i = 0; i < c.blocks.size(); ++i) {
        SCOPED_TRACE(i);
        const core::Block& b = c.blocks[i];
        GameObject* o = rig.Block(i);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name, std::to_string(i));
        EXPECT_EQ(o->tag, "Game");
        EXPECT_EQ(o->parent(), &rig.controller->gameObject());
        // The top left corner of the block's first cell. The vertical block at row 1, column 2 of
        // the 6x6 level sits at (-0.76, 1.52).
        const Vector3 anchor{-2.28f + c.cell * static_cast<float>(b.Column()),
                             2.28f - c.cell * static_cast<float>(b.Row()), 0};
        ExpectNear(o->transform().position(), anchor);
        ExpectNear(GameController::GetBlockPosition(b), anchor);
        // Sprites are length x 1 cells before the turn: 76 px per cell in the art.
        const float cellPixels = 456.0f / static_cast<float>(c.edge);
        // Block 0 uses the main block's own picture, two cells or 152 pixels long. The others are
        // 152 or 228 pixels by length, so the x scale is 1 on a 6x6 board and 65.14 / 76, about
        // 0.857, on a 7x7 one.
        const float textureWidth = (i == 0 || b.Length() == 2) ? 152.0f : 228.0f;
        ExpectNear(
            o->transform().localScale,
            {cellPixels * static_cast<float>(b.Length()) / textureWidth, cellPixels / 76, 1});
        // A vertical block is the lying picture turned. The 270 degrees about z point its length
        // down but put its width left of the anchor, and the half turn about y brings the width
        // back to the right, over the block's own column.
        ExpectNear(o->transform().localEulerAngles(),
                   b.IsHorizontal() ? Vector3{0, 0, 0} : Vector3{0, 180, 270});
        const BlockMovement& m = rig.Movement(i);
        EXPECT_EQ(m.thisBlock, b);
        EXPECT_EQ(m.thisblockId, static_cast<int>(i));
        EXPECT_NEAR(m.startPos.x, -2.28f, kTol);
        EXPECT_NEAR(m.startPos.y, 2.28f, kTol);
        // The picture covers the block's cells: x from its column, y down from its row.
        const platform::Bounds drawn = o->GetComponent<platform::SpriteRenderer>()->bounds();
        const float across = b.IsHorizontal() ? static_cast<float>(b.Length()) : 1;
        const float down = b.IsHorizontal() ? 1 : static_cast<float>(b.Length());
        // The z of the bounds is compared with itself, so only x and y are tested.
        ExpectNear(drawn.min(), {anchor.x, anchor.y - c.cell * down, drawn.min().z});
        ExpectNear(drawn.max(), {anchor.x + c.cell * across, anchor.y, drawn.max().z});
        // The decoration picture rides on the block object at its anchor, without a collider.
        GameObject* picture = o->FindChild(c.decorations[i]);
        // Found by its type name: 1 is the main block, 2 is 2x1, 4 is 3x1 and 5 is 1x3.
        ASSERT_NE(picture, nullptr);
        ExpectNear(picture->transform().localPosition, {});
        // The template puts a collider on each picture. A requested destruction counts as removed,
        // since the component can still be found until it is carried out.
        EXPECT_TRUE(picture->GetComponent<platform::BoxCollider2D>() == nullptr ||
                    picture->GetComponent<platform::BoxCollider2D>()->IsDestroyRequested());
    }
    // The hint marker waits off screen, shaped like block 0, behind the blocks.
    GameObject* marker = GameController::hintObj.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name, "hint_marker");
    // z = 1 is further from the camera than the blocks at z = 0, and the sorting order below zero
    // also puts the marker behind them.
    ExpectNear(marker->transform().position(), {500, 500, 1});
    EXPECT_EQ(marker->GetComponent<platform::SpriteRenderer>()->sortingOrder, -1);
    // Layout numbers for the decorations and the exit marker in the gridContainer.
    const state::GameData& data = state::GameData::getInstance();
    EXPECT_NEAR(data.tileWidth, c.cell, kTol);
    // The bottom left corner of the board, because the level cells count upwards. The blocks' own
    // startPos above is the top left corner.
    ExpectNear(data.startPos, {-2.28f, -2.28f, 0});
    GameObject* container = rig.engine->scenes.Find("gridContainer");
    ASSERT_NE(container, nullptr);
    GameObject* exit = container->FindChild("exitarea");
    ASSERT_NE(exit, nullptr);
    // For the 6x6 level the exit cell (6, 3) gives (2.28, 0), on the right edge of the board.
    ExpectNear(exit->transform().position(), data.startPos + data.exitPos * data.tileWidth);
    EXPECT_EQ(rig.builder->gridSpriteRender->sprite.name, "grid" + std::to_string(c.edge));
}

// The prefix makes the suite Levels/BoardBuild, which keeps it apart from the plain BoardBuild
// tests below. GoogleTest does not allow one suite to mix fixture classes.
INSTANTIATE_TEST_SUITE_P(
    Levels, BoardBuild,
    ::testing::Values(BuildCase{"SixBySix",
                                lines::kExample,
                                6,
                                0.76f,
                                {core::Block(core::BlockOrientation::Horizontal, 2, 0, 2),
                                 core::Block(core::BlockOrientation::Vertical, 1, 2, 3),
                                 core::Block(core::BlockOrientation::Horizontal, 5, 4, 2)},
                                {"1", "5", "2"}},
                      BuildCase{"SevenBySeven",
                                lines::kSeven,
                                7,
                                0.65142857f,
                                {core::Block(core::BlockOrientation::Horizontal, 3, 0, 2),
                                 core::Block(core::BlockOrientation::Vertical, 3, 3, 3),
                                 core::Block(core::BlockOrientation::Horizontal, 6, 0, 3)},
                                {"1", "5", "4"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(BoardBuild, OccupancyGridAndExitFollowTheLevelCells) {
    BoardRig rig;
    rig.Build(lines::kExample);
    const auto& grid = state::VexloData::getInstance().blockState;
    ASSERT_EQ(grid.size(), 6u);
    int taken = 0;
    for (const auto& column : grid)
        for (int v : column) taken += v;
    // The sum of all cells equals the sizes of the three pieces, so together with the spot checks
    // below it also rules out stray marks.
    EXPECT_EQ(taken, 2 + 3 + 2);
    // Indexed [x][y] with y from the bottom, so the main block in row 2 of the board is at y = 3
    // here.
    EXPECT_EQ(grid[0][3], 1);  // main block (0,3)-(1,3)
    EXPECT_EQ(grid[1][3], 1);
    EXPECT_EQ(grid[2][2], 1);  // vertical (2,2)-(2,4)
    EXPECT_EQ(grid[2][4], 1);
    EXPECT_EQ(grid[5][0], 1);  // (4,0)-(5,0)
    ExpectNear(state::GameData::getInstance().exitPos, {6, 3, 0});
    // The rig's frame is a sprite, measured in world units: 456 pixels at 100 per unit.
    EXPECT_NEAR(state::VexloData::getInstance().frameW, 4.56f, kTol);
}

TEST(BoardBuild, AFrameImageIsMeasuredByItsRectangleAndScale) {
    BoardRig rig;
    {
        // A sibling of the rig's "Roundsquare" frame, added before the build so that the builder
        // finds both and has to choose this one.
        GameObject& frame =
            rig.engine->scenes.CreateGameObject("chessboard", rig.builder->gameObject().parent());
        platform::RectTransform::Of(frame).sizeDelta = {456, 456};
        frame.transform().localScale = {0.01f, 0.01f, 1};
    }
    rig.Build(lines::kSeven);
    EXPECT_EQ(rig.builder->blockframe->name, "chessboard");
    // The stored size is the rectangle before scaling. The scale of 0.01 comes in with the tile
    // width, 456 * 0.01 / 7.
    EXPECT_NEAR(state::VexloData::getInstance().frameW, 456, kTol);
    EXPECT_NEAR(state::VexloData::getInstance().frameH, 456, kTol);
    EXPECT_NEAR(state::GameData::getInstance().tileWidth, 4.56f / 7, kTol);
    ExpectNear(state::GameData::getInstance().startPos, {-2.28f, -2.28f, 0});
}

TEST(BoardBuild, RebuildReplacesTheBlocksAndTheDecorations) {
    BoardRig rig;
    rig.Build(lines::kExample);
    // A handle, not the pointer: the new container may take the freed one's address.
    const platform::Handle<GameObject> firstContainer = rig.engine->scenes.Find("gridContainer");
    ASSERT_TRUE(firstContainer);
    const platform::Handle<GameObject> oldBlock = rig.Block(0);
    // Drops the lines of the first build, so that the count below covers the rebuild alone.
    rig.log.Clear();
    rig.builder->clear(true);
    rig.builder->init();  // twice in one frame: still one build
    // The new board is looked at two frames after the calls, as in BoardRig::Build.
    rig.engine.Frames(2);
    EXPECT_EQ(rig.log.Count("XXXXXXX Setup Move UI"), 1u);
    // A handle turns false once its object is destroyed, which shows that the old block is gone
    // and was not reused.
    EXPECT_FALSE(oldBlock);
    ASSERT_EQ(GameController::gameObjs.size(), 3u);
    int containers = 0;
    rig.engine->scenes.ForEachObject(
        [&](GameObject& o) { containers += o.name == "gridContainer"; }, true);
    // Counted by name over the whole scene, because Find returns a single object and would not
    // reveal a leftover second container.
    EXPECT_EQ(containers, 1);
    EXPECT_FALSE(firstContainer);
    EXPECT_NE(rig.engine->scenes.Find("gridContainer"), nullptr);
}

// A level that must be refused. `level` counts from 0, while the log counts lines from 1.
struct BadCase {
    const char* name;
    std::vector<std::string> pack;  // empty: no pack file at all
    int level;
    const char* reason;  // part of the log line
};

class BadLevel : public ::testing::TestWithParam<BadCase> {};

// A refused level must leave no trace: one log line and one callback with the reason, but no
// blocks, marker, container, input lock or changed progress.
TEST_P(BadLevel, BuildsNothingAndLeavesInputAndProgressAlone) {
    const BadCase& c = GetParam();
    BoardRig rig;
    rig.engine->prefs.SetInt("session0_level0", 7);
    // Flushing clears the dirty mark, so the IsDirty check below shows any write made by the
    // failed build.
    rig.engine->prefs.Flush();
    std::string reason;
    rig.builder->onLevelRejected = [&](const std::string& r) { reason = r; };
    if (c.pack.empty()) {
        // No pack is written here. The rig's assets folder is a fresh temporary one, so the file
        // really is absent.
        state::GameData::getInstance().cLevel = c.level;
        rig.builder->init();
        rig.engine.Frames(2);
    } else {
        rig.Build(c.pack, c.level);
    }
    const std::string where = "vexlo/0 line " + std::to_string(c.level + 1);
    EXPECT_EQ(rig.log.Count("Level not started: " + where), 1u)
        << ::testing::PrintToString(rig.log.Lines());
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    // Empty because this rig has not built a level before. The test below covers a refusal after a
    // good one.
    EXPECT_TRUE(GameController::gameObjs.empty());
    EXPECT_FALSE(GameController::hintObj);
    EXPECT_EQ(rig.engine->scenes.Find("gridContainer"), nullptr);
    EXPECT_FALSE(state::GameData::getInstance().isLock);
    EXPECT_FALSE(rig.engine->prefs.IsDirty());
    EXPECT_EQ(rig.engine->prefs.GetInt("session0_level0"), 7);
    EXPECT_FALSE(rig.log.Contains("XXXXXXX Setup Move UI"));
}

// Placed around or before a bad line to show that the reported line is the one asked for, and that
// good neighbours do not help it.
const std::string kOk = lines::kExample;

// Most cases break a single rule. In Overlap the second piece covers (1, 2) and (1, 3), and the
// main block already has (1, 3); in OutsideTheGrid x = 5 and w = 2 reach column 6 of a board whose
// last column is 5.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLevel,
    ::testing::Values(
        BadCase{"NotJson", {kOk, "{\"b\":[", kOk}, 1, "not valid JSON"},
        BadCase{
            "Overlap",
            {R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":1,"y":2,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})"},
            0,
            "overlap"},
        BadCase{"OutsideTheGrid",
                {R"({"b":[{"x":5,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})"},
                0,
                "outside"},
        BadCase{"NotSquare",
                {R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":5})"},
                0,
                "wide but"},
        BadCase{
            "ZeroSizedPiece",
            {R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":4,"w":0,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})"},
            0,
            "(x=4,y=4,w=0,h=1) is not a 2x1, 1x2, 3x1 or 1x3 block"},
        // Read as a horizontal block of 4 but drawn as two cells: the player would see a gap.
        BadCase{
            "UnlistedShape",
            {R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":1,"w":1,"h":4}],"e":{"x":6,"y":3},"w":6,"h":6})"},
            0,
            "piece 1 (x=2,y=1,w=1,h=4) is not a 2x1, 1x2, 3x1 or 1x3 block"},
        BadCase{
            "VerticalMainBlock",
            {R"({"b":[{"x":0,"y":0,"w":1,"h":2},{"x":3,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})"},
            0,
            "is not a horizontal 2x1 main block"},
        BadCase{"MainBlockOutOfTheExitRow",
                {R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})"},
                0,
                "is not the exit row"},
        BadCase{"NoPieces", {R"({"b":[],"e":{"x":6,"y":3},"w":6,"h":6})"}, 0, "no pieces"},
        BadCase{"BeyondThePack", {kOk, kOk}, 5, "the pack has only 2 levels"},
        // The line feed that ends a pack's text makes no level.
        BadCase{"EmptyTrailingLine", {kOk, ""}, 1, "the pack has only 1 level"},
        BadCase{"MissingPack", {}, 0, "could not be loaded"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(BadLevel, KeepsTheLevelOnScreenWhenTheNextOneIsBroken) {
    BoardRig rig;
    rig.Build({kOk, "not json"}, 0);
    ASSERT_EQ(GameController::gameObjs.size(), 3u);
    // Writes the same pack again and asks for its second line, so the refusal comes while the
    // first level is on screen.
    rig.Build({kOk, "not json"}, 1);
    EXPECT_EQ(GameController::gameObjs.size(), 3u);
    EXPECT_EQ(rig.Live(0), core::Block(core::BlockOrientation::Horizontal, 2, 0, 2));
    // Still playable: the vertical block moves.
    rig.Swipe(1, 0, -2);
    EXPECT_EQ(rig.Live(1).Row(), 3);
}

// Sizes 4 to 7 show their own grid picture; any other size repeats one cell over the same area,
// and without the cell picture keeps what it shows.
TEST(BoardBuild, GridOfAnySizeRepeatsTheCellPicture) {
    BoardRig rig;
    // Calls go straight to SetupGridBackground, so no level is built and the renderer starts with
    // the rig's grid6 picture.
    platform::SpriteRenderer& grid = *rig.builder->gridSpriteRender;
    rig.builder->SetupGridBackground(12);
    EXPECT_EQ(grid.sprite.name, "grid6");  // no cell picture yet
    rig.builder->gridCellSprite = rig.sprites.Get("grid_cell");
    // Taken while grid6 still shows. Each repeated size must cover this same area, with smaller
    // cells as the count grows.
    const platform::Vector2 area = grid.sprite.pixelSize;
    // Sizes on both sides of the range with own pictures, in mixed order, so that a result left
    // over from the previous size would show.
    for (int size : {12, 3, 20}) {
        rig.builder->SetupGridBackground(size);
        EXPECT_EQ(grid.sprite.name, "grid_cell");
        EXPECT_EQ(grid.sprite.pixelSize, area);
        EXPECT_EQ(grid.tiles, (platform::Vector2{float(size), float(size)}));
    }
    rig.builder->SetupGridBackground(7);
    EXPECT_EQ(grid.sprite.name, "grid7");
    // Going back to a whole picture has to reset the repeat, or grid7 would be drawn 20 by 20
    // times after the last size of the loop.
    EXPECT_EQ(grid.tiles, (platform::Vector2{1, 1}));
    rig.builder->grid5x5Sprite = {};  // a size whose picture is not set repeats the cell
    rig.builder->SetupGridBackground(5);
    EXPECT_EQ(grid.tiles, (platform::Vector2{5, 5}));
}

TEST(BoardBuild, NoGameControllerBuildsNothing) {
    BoardRig rig;
    rig.engine->scenes.Destroy(&rig.controller->gameObject());
    // The frame lets the destruction take effect before the build. From here on rig.controller
    // points to a destroyed object and must not be used.
    rig.engine.Frames(1);
    rig.Build(lines::kExample);
    EXPECT_TRUE(rig.log.Contains("An instance of"));
    EXPECT_EQ(rig.engine->scenes.Find("gridContainer"), nullptr);
}

}  // namespace
}  // namespace vexlo::play
