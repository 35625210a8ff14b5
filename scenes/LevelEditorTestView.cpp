// The test view: the normal board builder and controller on the editor's level.
#include "scenes/LevelEditorTestView.h"

#include "editor/EditorTest.h"
#include "editor/TestGame.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/MoveUIController.h"
#include "play/vexlo.h"
#include "scenes/BoardParts.h"
#include "scenes/LevelEditorParts.h"
#include "scenes/SceneKit.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;
using namespace editorparts;

// The builder's board, 4.56 world units, centred (EditorTest moves a 5x5 board a little left,
// so its exit cell stays inside the 6.25-unit design width).
constexpr float kBoardPixels = 456;
constexpr Vector3 kTestBoardCentre{kBoardCentre.x, kBoardCentre.y, 0};
constexpr Vector3 kCubeAt{0, -2.45f, 0};  // world position of the test cube's centre
constexpr float kCubeSize = 0.8f;         // world units
constexpr int kArrowOrder = 2;

// "board" at the editing board's centre: the frame, "Roundsquare" (the grid the builder measures
// and draws cells on), the builder and the corner marker. Returns the marker.
GameObject& BuildTestBoard(GameObject& root, play::vexlo*& builder) {
    GameObject& centre = root.CreateChild("board");
    centre.transform().localPosition = kTestBoardCentre;
    AddWorldSprite(centre, "frame", "board_frame", Sprite::kCenter, kFrameOrder);
    SpriteRenderer& grid =
        AddWorldSprite(centre, "Roundsquare", "grid_cell", Sprite::kCenter, kGridOrder);
    grid.sprite.pixelSize = {kBoardPixels, kBoardPixels};
    grid.tiles = {6, 6};
    centre.CreateChild("gridContainerori");
    builder = &centre.CreateChild("vexlo").AddComponent<play::vexlo>();
    builder->gridSpriteRender = &grid;
    builder->gridCellSprite = grid.sprite;  // every size, so the exit row can be any row
    GameObject& marker = centre.CreateChild("topleftPositon");
    marker.transform().localPosition = {-kBoardPixels / 200, kBoardPixels / 200, 0};
    return marker;
}

Text& AddWorldText(GameObject& canvas, const char* name, Vector2 at, Vector2 size, float font,
                   Color color, TextAnchor alignment) {
    Text& t =
        AddText(AddRect(canvas, name, {0.5f, 0.5f}, at, size), "", font, color, true, alignment);
    t.raycastTarget = false;
    return t;
}

// Under the board: the move counter, the cube and, under it, what the last clear took.
void BuildTestPanel(GameObject& root, Camera& camera, play::vexlo& builder) {
    GameObject& labels = AddWorldLabels(root, "testLabels", camera);
    auto& moves = labels.AddComponent<play::MoveUIController>();
    AddLocalizedText(AddRect(labels, "lb_movesCaption", {0.5f, 0.5f}, {-110, -152}, {200, 40}),
                     "moves", 24, kMutedBlue, true, TextAnchor::MiddleRight);
    moves.totalMoveText = &AddWorldText(labels, "lb_moves", {110, -152}, {200, 40}, 30, kNavy,
                                        TextAnchor::MiddleLeft);
    SpriteRenderer& cube = AddWorldSprite(root, "testCube", "test_cube", Sprite::kCenter, 0);
    cube.transform().localPosition = kCubeAt;
    const float scale = kCubeSize / (cube.sprite.pixelSize.x / 100);
    cube.transform().localScale = {scale, scale, 1};
    const Bounds local = cube.localBounds();
    cube.gameObject().AddComponent<BoxCollider2D>().FitBounds(local.center.xy(), local.size.xy());
    auto& test = cube.gameObject().AddComponent<editor::TestGame>();
    test.builder = &builder;
    test.cube = &cube;
    const Vector2 result{0, (kCubeAt.y - kCubeSize / 2) * 100 - 40};
    Text& said = AddWorldText(labels, "lb_testResult", result, {560, 60}, 28, kMutedBlue,
                              TextAnchor::MiddleCenter);
    said.bestFit = true;
    said.wrap = false;
    test.resultText = &said;
}

}  // namespace

GameObject& BuildTestView(Scene& scene, Camera& camera) {
    GameObject& root = scene.CreateGameObject("testScene");
    play::vexlo* builder = nullptr;
    GameObject& topLeft = BuildTestBoard(root, builder);
    AddGameController(root, topLeft, camera, kArrowOrder);
    BuildTestPanel(root, camera, *builder);
    root.AddComponent<editor::EditorTest>().builder = builder;
    return root;
}

}  // namespace vexlo::scenes
