// The editor scene through a designer's drags: the exported line (main block first by a swap,
// exit at the main block's row), the refused drops, the size buttons at their limits, the live
// solving text, the copy, and the switch to the test view and back.
#include <gtest/gtest.h>

#include "EditorRig.h"
#include "platform/os/Clipboard.h"
#include "scenes/GameScene.h"
#include "state/GameData.h"

namespace vexlo::editor {
namespace {

using state::GameData;
using testing::EditorRig;

// What the field says of a level it cannot write yet, in the player's words.
constexpr const char* kEmpty =
    "Drag blocks from under the board onto it to make a level, the red block among them.";
constexpr const char* kNoMain = "Place the red block on the board: the level is to free it.";

void GrowTo(EditorRig& rig, int size) {
    while (rig.editor->ShownSize() < size) rig.Tap("btnPlus");
}

TEST(LevelEditor, ExportsTheMainBlockFirstAndTheExitInItsRow) {
    EditorRig rig;
    GrowTo(rig, 6);
    rig.Drop("blocks5", 2, 2);
    EXPECT_EQ(rig.Line(), kNoMain);  // no main block yet
    EXPECT_TRUE(rig.log.Contains(LevelEditor::kEmptyMessage));
    rig.Drop("blocks1", 0, 3);
    EXPECT_EQ(
        rig.Line(),
        R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})");
    // A third piece after the main block keeps the order the swap made.
    rig.Drop("blocks2", 3, 0);
    EXPECT_EQ(
        rig.Line(),
        R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":3},{"x":3,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
}

TEST(LevelEditor, TheMainBlockSwapsPlacesWithTheFirstPiece) {
    EditorRig rig;
    GrowTo(rig, 6);
    rig.Drop("blocks3", 4, 0);
    rig.Drop("blocks4", 0, 5);
    rig.Drop("blocks1", 1, 2);
    // Placed: v2, h3, main. A swap, not a move to the front: h3 stays second.
    EXPECT_EQ(
        rig.Line(),
        R"({"b":[{"x":1,"y":2,"w":2,"h":1},{"x":0,"y":5,"w":3,"h":1},{"x":4,"y":0,"w":1,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})");
}

TEST(LevelEditor, DropsOffTheBoardOrOnAPieceRemoveThePiece) {
    EditorRig rig;
    rig.Drop("blocks1", 0, 2);
    rig.Drop("blocks5", 3, 1);
    const std::string line = rig.Line();
    rig.Drop("blocks2", 2, 3);   // onto the vertical piece
    rig.Drop("blocks4", 3, -2);  // below the board
    rig.Drop("blocks4", 4, 0);   // sticks out at the right
    EXPECT_EQ(rig.Line(), line);
    EXPECT_EQ(rig.editor->PlacedPieces().size(), 2u);
    rig.Drop("blocks1", 2, 0);  // a second main block: nothing is picked up
    EXPECT_TRUE(rig.log.Contains("The level has its main block already"));
    EXPECT_EQ(rig.TextOf("notiText"),
              "A level has one red block. Drag the one on the board to move it.");
    EXPECT_EQ(rig.Line(), line);
    // The placed vertical piece dragged onto the main block goes; its cells are free again.
    rig.Drop("new_blocks5", 0, 0);
    EXPECT_EQ(rig.editor->PlacedPieces().size(), 1u);
    rig.Drop("blocks3", 3, 1);
    EXPECT_EQ(
        rig.Line(),
        R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":2}],"e":{"x":5,"y":2},"w":5,"h":5})");
    rig.Drop("new_blocks1", -3, 2);  // off the board: no main block, nothing to test
    EXPECT_EQ(rig.Line(), kNoMain);
    rig.Tap("btnPlay");
    EXPECT_TRUE(rig.Object("editorScene").activeSelf());
    EXPECT_FALSE(GameData::getInstance().isTesting);
    EXPECT_EQ(rig.TextOf("notiText"), kNoMain);  // play says what is missing
}

TEST(LevelEditor, SizeButtonsStopAtFiveAndTwentyAndEmptyTheBoard) {
    EditorRig rig;
    rig.Drop("blocks1", 0, 2);
    rig.Tap("btnMinus");
    EXPECT_EQ(rig.editor->ShownSize(), 5);
    EXPECT_EQ(rig.editor->PlacedPieces().size(), 1u);  // a refused change keeps the board
    rig.Tap("btnPlus");
    EXPECT_EQ(rig.editor->ShownSize(), 6);
    EXPECT_TRUE(rig.editor->PlacedPieces().empty());
    EXPECT_EQ(rig.Line(), kEmpty);
    GrowTo(rig, 20);
    rig.Drop("blocks1", 0, 9);
    rig.Tap("btnPlus");
    EXPECT_EQ(rig.editor->ShownSize(), 20);
    EXPECT_EQ(rig.editor->PlacedPieces().size(), 1u);
    EXPECT_EQ(rig.Object("editorBoard").GetComponent<platform::SpriteRenderer>()->tiles,
              (platform::Vector2{20, 20}));
    EXPECT_EQ(rig.Line(), R"({"b":[{"x":0,"y":9,"w":2,"h":1}],"e":{"x":20,"y":9},"w":20,"h":20})");
}

TEST(LevelEditor, SolvesEveryChangeLiveAndCopiesTheLine) {
    EditorRig rig;
    GrowTo(rig, 6);
    rig.Drop("blocks1", 0, 3);  // "checking..." until the worker answers (LiveSolverTest)
    rig.AwaitSolver();
    EXPECT_EQ(rig.SolveText(), "solvable in 1 move");
    // Walled in: vertical 3s above and below the exit row in columns 2 and 3 cannot both leave.
    rig.Drop("blocks5", 2, 3);
    rig.Drop("blocks5", 2, 0);
    rig.AwaitSolver();
    EXPECT_EQ(rig.SolveText(), "no solution");
    rig.Drop("new_blocks1", -4, 0);
    EXPECT_EQ(rig.SolveText(), "");
    rig.Drop("blocks1", 3, 1);  // right of the wall
    rig.AwaitSolver();
    EXPECT_EQ(rig.SolveText(), "solvable in 1 move");
    rig.Tap("btnCopy");
    EXPECT_EQ(rig.engine->clipboard.GetText(), rig.Line());
    EXPECT_EQ(rig.TextOf("notiText"), "Level line copied");
}

TEST(LevelEditor, PlaySwitchesToTheTestViewOnlyWithALevel) {
    EditorRig rig;
    rig.Tap("btnPlay");  // nothing exported yet
    EXPECT_TRUE(rig.Object("editorScene").activeSelf());
    EXPECT_FALSE(rig.Object("testScene").activeSelf());
    rig.Drop("blocks1", 0, 2);
    rig.Tap("btnPlay");
    EXPECT_FALSE(rig.Object("editorScene").activeSelf());
    EXPECT_TRUE(rig.Object("testScene").activeSelf());
    EXPECT_EQ(rig.editor->playText->text, "Edit");
    EXPECT_FALSE(rig.editor->isTesting);
    GameData& data = GameData::getInstance();
    EXPECT_TRUE(data.isTesting);
    EXPECT_EQ(data.testData, nlohmann::json::parse(rig.Line()));
    rig.Tap("btnPlay");
    EXPECT_TRUE(rig.Object("editorScene").activeSelf());
    EXPECT_EQ(rig.editor->playText->text, "Play");
    EXPECT_TRUE(data.isTesting);  // kept until the editor goes
    rig.engine->scenes.LoadScene(scenes::kGameSceneName);
    rig.engine.Frames(1);
    EXPECT_FALSE(data.isTesting);
}

// A piece picked from the palette grows to the board's cell size around the spot it was held
// by: that spot stays under the finger, wherever on the piece it was grabbed.
TEST(LevelEditor, APickedPieceStaysWhereItWasGrabbed) {
    EditorRig rig;
    for (const platform::Vector3 grip : {platform::Vector3{0.5f, 0.5f, 0}, {0.9f, 0.2f, 0}}) {
        platform::GameObject& palette = rig.Object("blocks4");  // 3 x 1 cells
        const platform::Vector3 scale = palette.transform().lossyScale();
        const platform::Vector3 at = palette.transform().position() +
                                     platform::Vector3{grip.x * 3 * scale.x, grip.y * scale.y, 0};
        const platform::Vector2 finger = rig.Screen(at);
        rig.engine->input.PointerMove(0, finger);
        rig.engine.Frames(1);
        rig.engine->input.PointerDown(0, finger);
        rig.engine.Frames(1);
        rig.engine->input.PointerMove(0, finger + platform::Vector2{0, 30});
        rig.engine.Frames(1);
        platform::GameObject* held = rig.editor->newPickUp.get();
        ASSERT_NE(held, nullptr);
        const platform::Vector3 big = held->transform().lossyScale();
        const platform::Vector3 spot =
            held->transform().position() + platform::Vector3{grip.x * 3 * big.x, grip.y * big.y, 0};
        const platform::Vector2 shown = rig.Screen(spot);
        EXPECT_NEAR(shown.x, finger.x, 1.0f) << grip.x;
        EXPECT_NEAR(shown.y, finger.y + 30, 1.0f) << grip.x;
        rig.engine->input.PointerUp(0, finger + platform::Vector2{0, 30});
        rig.engine.Frames(1);
    }
}

// Once the level has its red block the palette's one shows spent; it comes back when the red
// block leaves the board.
TEST(LevelEditor, ThePalettesRedBlockFadesWhileTheLevelHasOne) {
    EditorRig rig;
    auto alpha = [&rig] {
        return rig.Object("blocks1").GetComponentInChildren<platform::SpriteRenderer>()->color.a;
    };
    EXPECT_FLOAT_EQ(alpha(), 1);
    rig.Drop("blocks1", 0, 2);
    EXPECT_LT(alpha(), 0.5f);
    rig.Drop("new_blocks1", -3, 2);
    EXPECT_FLOAT_EQ(alpha(), 1);
}

}  // namespace
}  // namespace vexlo::editor
