// The level editor scene: camera and backdrop, the controller's canvas with the play/edit
// button, the edit view (board, palette, size bar, exported line) and the test view.
//
// World layout at the 10:16 design size: the 4.9-unit editing board with its bottom-left corner
// at (-2.45, -1.2) under the top bars, the live solving text just below it, the palette of five
// pieces below that (0.45 units a cell), and the bar with the exported line at the bottom. The
// fitted camera keeps the 6.25-unit design width in view on narrow screens; the bars follow the
// screen's width, so every part stays on screen from 9:21 to 3:4 and in landscape.
#include "scenes/LevelEditorScene.h"

#include <string>

#include "editor/DragInEditor.h"
#include "editor/LevelEditor.h"
#include "editor/LiveSolveLabel.h"
#include "frontend/flashRed.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AppServices.h"
#include "scenes/GameScene.h"
#include "scenes/LevelEditorParts.h"
#include "scenes/LevelEditorTestView.h"
#include "scenes/SceneKit.h"
#include "scenes/ScreenParts.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;
using namespace editorparts;
using editor::DragInEditor;
using editor::LevelEditor;
using editor::PieceShape;

constexpr float kEditBoard = 4.9f;  // world units across the editing board
constexpr Vector3 kBoardCorner{kBoardCentre.x - kEditBoard / 2, kBoardCentre.y - kEditBoard / 2, 0};
constexpr float kFrameRatio = 496.0f / 456.0f;  // board_frame around its grid
constexpr float kCellPixels = 76;               // the block art's pixels a cell
constexpr float kPaletteCell = 0.45f;           // world units a cell in the palette
constexpr float kPaletteGap = 0.6f;             // cells between palette pieces
constexpr float kPaletteMiddle = -2.475f;       // world y of the palette's middle line
constexpr float kPlaceAlpha = 0.6f;             // the placement rectangle pulses from here
constexpr float kSolveLabelY = -152;            // world-label units below the centre
constexpr const char* kPaletteArt[] = {"block_main", "block_h2", "block_v2", "block_h3",
                                       "block_v3"};

// The controller's references, filled while the views are built.
struct Wiring {
    LevelEditor* editor = nullptr;
    Camera* camera = nullptr;
    GameObject* placeRect = nullptr;
    SpriteRenderer* board = nullptr;
    GameObject* container = nullptr;
    Text* size = nullptr;
};

// A piece whose own units are cells: bottom-left corner at its position, a collider over its
// w x h cells, and its block picture (vertical art turned upright) scaled to one unit a cell.
GameObject& AddPiece(GameObject& parent, int type, const Wiring& w) {
    const std::string name = "blocks" + std::to_string(type);
    const PieceShape shape = *PieceShape::Of(name);
    GameObject& piece = parent.CreateChild(name);
    const bool upright = shape.h > 1;
    SpriteRenderer& picture = AddWorldSprite(piece, "picture", kPaletteArt[type - 1],
                                             upright ? Sprite::kTopLeft : Sprite::kBottomLeft, 0);
    picture.sprite.pixelsPerUnit = kCellPixels;
    if (upright) {
        picture.transform().SetLocalEulerAngles({0, 180, -90});
        picture.transform().localPosition = {0, static_cast<float>(shape.h), 0};
    }
    const Vector2 cells{static_cast<float>(shape.w), static_cast<float>(shape.h)};
    piece.AddComponent<BoxCollider2D>().FitBounds(cells * 0.5f, cells);
    auto& drag = piece.AddComponent<DragInEditor>();
    drag.txtSize = w.size;
    drag.levelEditor = w.editor;
    drag.placerect = w.placeRect;
    drag.chessBoard = w.board;
    drag.container = w.container;
    drag.cam = w.camera;
    return piece;
}

// The five palette pieces in a row, centred, each on the palette's middle line.
void BuildPalette(GameObject& root, const Wiring& w) {
    GameObject& palette = root.CreateChild("palette");
    float cells = 4 * kPaletteGap;
    for (int type = 1; type <= 5; ++type)
        cells += static_cast<float>(PieceShape::Of("blocks" + std::to_string(type))->w);
    float x = -cells * kPaletteCell / 2;
    for (int type = 1; type <= 5; ++type) {
        GameObject& piece = AddPiece(palette, type, w);
        const PieceShape shape = *PieceShape::Of(piece.name);
        piece.transform().localScale = {kPaletteCell, kPaletteCell, 1};
        piece.transform().localPosition = {x, kPaletteMiddle - kPaletteCell * shape.h / 2, 0};
        x += (static_cast<float>(shape.w) + kPaletteGap) * kPaletteCell;
    }
}

void BuildBoard(GameObject& root, Wiring& w) {
    SpriteRenderer& frame =
        AddWorldSprite(root, "boardFrame", "board_frame", Sprite::kCenter, kFrameOrder);
    frame.transform().localPosition = kBoardCentre;
    const float frameScale = kEditBoard * kFrameRatio / (frame.sprite.pixelSize.x / 100);
    frame.transform().localScale = {frameScale, frameScale, 1};
    SpriteRenderer& board =
        AddWorldSprite(root, "editorBoard", "grid_cell", Sprite::kBottomLeft, kGridOrder);
    board.sprite.pixelSize = {kEditBoard * 100, kEditBoard * 100};
    board.tiles = {static_cast<float>(LevelEditor::kMinSize),
                   static_cast<float>(LevelEditor::kMinSize)};
    board.transform().localPosition = kBoardCorner;
    w.board = &board;
    w.container = &root.CreateChild("container");
    SpriteRenderer& place =
        AddWorldSprite(root, "placeRect", "place_rect", Sprite::kBottomLeft, kMarkOrder);
    place.sprite.pixelsPerUnit = kCellPixels;
    place.color.a = kPlaceAlpha;
    place.gameObject().AddComponent<frontend::flashRed>();
    place.transform().localPosition = DragInEditor::kParkedRect;
    place.gameObject().SetActive(false);
    w.placeRect = &place.gameObject();
}

Text& AddLabel(GameObject& canvas, const char* name, float y, float size, Color color) {
    Text& t = AddText(AddRect(canvas, name, {0.5f, 0.5f}, {0, y}, {600, size * 1.4f}), "", size,
                      color, true);
    t.raycastTarget = false;
    return t;
}

// The size bar: minus, the size on a plate, plus.
void BuildSizeBar(GameObject& canvas, Wiring& w) {
    RectTransform& bar = AddBar(canvas, "sizeBar", true, kBarHeight);
    Handle<LevelEditor> editor(*w.editor);
    OnClick(
        AddIconButton(bar.gameObject(), "btnMinus", "btn_minus", {0.5f, 0.5f}, {-118, 0}, {88, 88}),
        [editor] {
            if (LevelEditor* e = editor.get()) e->Minus();
        });
    OnClick(
        AddIconButton(bar.gameObject(), "btnPlus", "btn_plus", {0.5f, 0.5f}, {118, 0}, {88, 88}),
        [editor] {
            if (LevelEditor* e = editor.get()) e->plus();
        });
    RectTransform& plate = AddRect(bar.gameObject(), "sizePlate", {0.5f, 0.5f}, {0, 2}, {124, 84});
    Image& face = plate.gameObject().AddComponent<Image>();
    face.sprite = Art(canvas.engine(), "label_bg");
    face.raycastTarget = false;
    RectTransform& number = AddRect(plate.gameObject(), "txtSize", {0.5f, 0.5f}, {0, 3}, {124, 84});
    w.size = &AddText(number, "", 44, kCream, true);
    w.size->raycastTarget = false;
}

// The exported line in a selectable field, and the copy button beside it.
void BuildLineBar(GameObject& canvas, Wiring& w) {
    RectTransform& bar = AddBar(canvas, "lineBar", false, 170);
    RectTransform& field = AddRect(bar.gameObject(), "JsonField", {0, 0.5f}, {24, 0}, {624, 150});
    Image& face = field.gameObject().AddComponent<Image>();
    face.sprite = Art(canvas.engine(), "field_bg");
    RectTransform& selection = RectTransform::Of(field.gameObject().CreateChild("Selection"));
    selection.Stretch();
    selection.sizeDelta = {-14, -18};
    Image& mark = selection.gameObject().AddComponent<Image>();
    mark.color = Hex(0xA6D2D6, 0.55f);
    mark.raycastTarget = false;
    selection.gameObject().SetActive(false);
    RectTransform& text = RectTransform::Of(field.gameObject().CreateChild("Text"));
    text.Stretch();
    text.sizeDelta = {-36, -26};
    Text& line = AddText(text, "", 15, kInk, false, TextAnchor::UpperLeft);
    line.raycastTarget = false;
    auto& input = field.gameObject().AddComponent<InputField>();
    input.textComponent = &line;
    input.selectionHighlight = &selection.gameObject();
    input.maxShown = 480;
    w.editor->jsonField = &input;
    Handle<LevelEditor> editor(*w.editor);
    OnClick(AddIconButton(bar.gameObject(), "btnCopy", "btn_copy", {1, 0.5f}, {-24, 0}, {104, 104}),
            [editor] {
                if (LevelEditor* e = editor.get()) e->Copy();
            });
}

GameObject& BuildEditView(Scene& scene, Wiring& w) {
    GameObject& root = scene.CreateGameObject("editorScene");
    BuildBoard(root, w);
    GameObject& labels = AddWorldLabels(root, "editLabels", *w.camera);
    Text& solving = AddLabel(labels, "lb_solve", kSolveLabelY, 28, kNavy);
    w.editor->solveLabel = &solving.gameObject().AddComponent<editor::LiveSolveLabel>();
    GameObject& canvas = AddScreenCanvas(root, "editCanvas");
    BuildSizeBar(canvas, w);
    BuildLineBar(canvas, w);
    w.editor->txtSize = w.size;
    w.editor->container = w.container;
    w.editor->chessBoard = &w.board->gameObject();
    BuildPalette(root, w);
    return root;
}

// "Canvas": the controller and the bar over both views, with the play/edit button.
LevelEditor& BuildController(Scene& scene) {
    GameObject& root = scene.CreateGameObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 1;
    canvas.sortingOrder = kUiOrder + 1;
    RectTransform::Of(root);
    auto& editor = root.AddComponent<LevelEditor>();
    RectTransform& bar = AddBar(root, "topBar", true, kBarHeight);
    Text& title =
        AddLocalizedText(AddRect(bar.gameObject(), "lb_editorTitle", {0, 0.5f}, {26, 0}, {196, 60}),
                         "editorTitle", 34, kNavy, true, TextAnchor::MiddleLeft);
    title.bestFit = true;
    title.wrap = false;
    Button& play =
        AddIconButton(bar.gameObject(), "btnPlay", "button_wide", {1, 0.5f}, {-24, 0}, {176, 76});
    RectTransform& label = RectTransform::Of(play.gameObject().CreateChild("lb_play"));
    label.Stretch();
    label.sizeDelta = {0, -6};
    label.SetAnchoredPosition({0, 3});
    Text& text = AddText(label, "", 34, kCream, true);  // the editor writes Play or Edit
    text.raycastTarget = false;
    text.bestFit = true;
    text.wrap = false;
    editor.playText = &text;
    Handle<LevelEditor> handle(editor);
    OnClick(play, [handle] {
        if (LevelEditor* e = handle.get()) e->play();
    });
    return editor;
}

void Build(Scene& scene) {
    // The app's services without the music: the effects, the notices and the app state, whose
    // back key confirms and quits here as in the main menu.
    EnsureAppServices(scene, /*music=*/false);
    Wiring w;
    w.camera = &AddFittedCamera(scene, "gameCam", kCameraSize);
    AddBackdrop(scene, *w.camera, kBackdropOrder);
    w.editor = &BuildController(scene);
    w.editor->editorScene = &BuildEditView(scene, w);
    GameObject& test = BuildTestView(scene, *w.camera);
    test.SetActive(false);
    w.editor->testScene = &test;
}

}  // namespace

void RegisterLevelEditorScene(Engine& engine) {
    if (!engine.scenes.IsRegistered(kGameSceneName)) RegisterGameScene(engine);
    engine.scenes.RegisterScene(kLevelEditorSceneName, kLevelEditorScenePath, Build);
}

}  // namespace vexlo::scenes
