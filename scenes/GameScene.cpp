// The game scene: board, heads-up labels, undo button, sound and the board's templates.
//
// World layout at 720x1280 (the camera's size 5 grows to about 5.56 on a 9:16 screen, so one
// world unit is about 115 pixels): the 4.56-unit board sits just above the middle, the labels
// and move counters above it, the undo button below, and room for a banner at the bottom.
#include "scenes/GameScene.h"

#include <string>
#include <utility>
#include <vector>

#include "flow/MainScript.h"
#include "flow/TipPanel.h"
#include "frontend/AutoScaleCameraByScreenResolution.h"
#include "frontend/CanvasWorldRoot.h"
#include "frontend/FitToWidth.h"
#include "frontend/flashRed.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "play/MoveUIController.h"
#include "play/vexlo.h"
#include "scenes/AppServices.h"
#include "scenes/BoardParts.h"
#include "scenes/GamePanels.h"
#include "scenes/SceneKit.h"
#include "scenes/ScreenParts.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;

constexpr float kCameraSize = 5;             // designed for 10:16; grows on narrower screens
constexpr Vector3 kBoardCentre{0, 0.1f, 0};  // world position of the board's centre
constexpr float kBoardHalf = 2.28f;          // half of the 4.56-unit board
constexpr float kBoardPixels = 456;          // the frame's rectangle, layout pixels
constexpr float kFramePixels = 496;          // board_frame.svg: the grid plus a 20 px rim

// Drawing orders of the world pictures (blocks draw at 0).
constexpr int kBackgroundOrder = -100;
constexpr int kFrameOrder = -3;
constexpr int kGridOrder = -2;
constexpr int kMarkerOrder = -1;  // exit and hint markers, above the grid
constexpr int kArrowOrder = 2;
constexpr int kHudOrder = 10;       // the screen canvas: labels, buttons and panels above blocks
constexpr int kOverlayOrder = 50;   // the fade mask, above the other screens' overlays
constexpr float kGlowAlpha = 0.6f;  // inside the band the glow pulses through
// The glow changes every third fixed step (about 17 times a second): a 1.6 s pulse looks the
// same, and a level at rest redraws its cell a third as often.
constexpr int kGlowStepsPerChange = 3;

// Art of block types 1 to 5, as the builder numbers them.
constexpr const char* kBlockArt[] = {"block_main", "block_h2", "block_v2", "block_h3", "block_v3"};

Camera& BuildCamera(Scene& scene) {
    return AddFittedCamera(scene, "Main Camera", kCameraSize);
}

// The backdrop fills the camera's view whatever the screen's shape.
void BuildBackground(Scene& scene, Camera& camera) {
    AddBackdrop(scene, camera, kBackgroundOrder);
}

// "chessboard": the frame as a world-space UI image whose rectangle is the 456-pixel grid
// area at 100 pixels per unit, which is what the builder measures the cells by.
void BuildFrame(GameObject& centre) {
    GameObject& o = centre.CreateChild("chessboard");
    RectTransform& rect = RectTransform::Of(o);
    rect.sizeDelta = {kBoardPixels, kBoardPixels};
    o.transform().localScale = {0.01f, 0.01f, 1};
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.overrideSorting = true;  // below the blocks, not at the screen canvas's order
    canvas.sortingOrder = kFrameOrder;
    RectTransform& frame = AddRect(o, "frame", {0.5f, 0.5f}, {0, 0}, {kFramePixels, kFramePixels});
    Image& image = frame.gameObject().AddComponent<Image>();
    image.sprite = Art(centre.engine(), "board_frame");
    image.raycastTarget = false;
}

// The board lives in world units inside the canvas-scaled screen root, so it slides with it.
GameObject& BuildBoard(GameObject& root, GameObject*& marker) {
    Engine& engine = root.engine();
    GameObject& centre = root.CreateChild("board");
    centre.AddComponent<frontend::CanvasWorldRoot>().worldOffset = kBoardCentre;
    BuildFrame(centre);
    GameObject& grid = centre.CreateChild("grid");
    auto& picture = grid.AddComponent<SpriteRenderer>();
    picture.sprite = Art(engine, "grid6");
    picture.sortingOrder = kGridOrder;
    centre.CreateChild("gridContainerori");
    auto* builder = &centre.CreateChild("vexlo").AddComponent<play::vexlo>();
    builder->gridSpriteRender = &picture;
    builder->grid4x4Sprite = Art(engine, "grid4");
    builder->grid5x5Sprite = Art(engine, "grid5");
    builder->grid6x6Sprite = picture.sprite;
    builder->grid7x7Sprite = Art(engine, "grid7");
    marker = &centre.CreateChild("topleftPositon");
    marker->transform().localPosition = {-kBoardHalf, kBoardHalf, 0};
    return centre;
}

void BuildController(GameObject& root, GameObject& topLeft, Camera& camera) {
    AddGameController(root, topLeft, camera, kArrowOrder);
}

// Where a counter plate sits in the stats row and how large it draws.
struct Plate {
    float x;  // from the row's middle
    Vector2 size;
    float captionSize;
    float valueSize;
};
// The row under the level's name: the best count, the moves and the par, 720 units across.
constexpr float kStatsRowY = -186;
constexpr Vector2 kStatsRow{720, 84};
constexpr Plate kBestPlate{-252, {200, 70}, 22, 34};
constexpr Plate kMovesPlate{0, {284, 84}, 26, 46};
constexpr Plate kParPlate{252, {200, 70}, 22, 34};

// A navy plate with a small caption on the left and a number on the right.
Text& AddCounter(GameObject& row, const char* name, const char* captionKey, const Plate& p,
                 const char* valueName) {
    RectTransform& plate = AddRect(row, name, {0.5f, 0.5f}, {p.x, 0}, p.size);
    AddImage(plate, "label_bg");
    const float inset = p.size.y * 0.32f;
    const Vector2 half{p.size.x / 2 - inset, p.size.y};
    RectTransform& title = AddRect(plate.gameObject(), "caption", {0, 0.5f}, {inset, 2}, half);
    Text& caption =
        AddLocalizedText(title, captionKey, p.captionSize, kPaleBlue, true, TextAnchor::MiddleLeft);
    caption.bestFit = true;
    caption.wrap = false;
    RectTransform& value = AddRect(plate.gameObject(), valueName, {1, 0.5f}, {-inset, 2}, half);
    Text& number = AddText(value, "0", p.valueSize, kCream, true, TextAnchor::MiddleRight);
    number.raycastTarget = false;
    number.bestFit = true;
    number.wrap = false;
    return number;
}

void OnClick(Button& button, flow::MainScript& main, void (flow::MainScript::*action)()) {
    button.onClick.AddListener([m = &main, action] { (m->*action)(); }, &main);
}

// Keys that press the button as a tap would (a held key repeats only with `repeats`).
void AddShortcut(Button& button, std::vector<KeyShortcut::Chord> chords, bool repeats = false) {
    auto& keys = button.gameObject().AddComponent<KeyShortcut>();
    keys.chords = std::move(chords);
    keys.repeats = repeats;
}

// The buttons the panels built after the heads-up display need.
struct HudButtons {
    Button* retry = nullptr;
    Button* undo = nullptr;
    Button* pause = nullptr;
    Button* tip = nullptr;
};

Text& HudLabel(GameObject& root, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
               float fontSize, Color color) {
    Text& t = AddText(AddRect(root, name, anchor, at, size), "", fontSize, color, true);
    t.raycastTarget = false;
    t.bestFit = true;
    return t;
}

// The level's name between the pause button and the right edge, the instruction above the
// buttons across the screen's width (a little inside it), both shrinking to fit.
void BuildLabels(GameObject& root) {
    HudLabel(root, "lb_level", {0.5f, 1}, {0, -30}, {272, 84}, 66, kNavy);
    HudLabel(root, "lb_pack", {0.5f, 1}, {0, -110}, {272, 44}, 30, kMutedBlue);
    RectTransform& ins = AddRect(root, "lb_ins", {0.5f, 0}, {0, 258}, {0, 50});
    ins.anchorMin = {0, 0};
    ins.anchorMax = {1, 0};
    ins.sizeDelta = {-48, 50};
    Text& instruction = AddText(ins, "", 28, kMutedBlue, true);
    instruction.raycastTarget = false;
    instruction.bestFit = true;
    instruction.wrap = false;
}

// The counters: the best (hidden until the level is won once), the moves and the par.
void BuildStats(GameObject& root, flow::MainScript& main) {
    GameObject& hud = root.CreateChild("MoveUI");
    RectTransform::Of(hud).Stretch();
    auto& moves = hud.AddComponent<play::MoveUIController>();
    RectTransform& row = AddRect(hud, "statsRow", {0.5f, 1}, {0, kStatsRowY}, kStatsRow);
    // A row as wide as the designed screen: narrower screens shrink it, wider ones leave it.
    row.gameObject().AddComponent<frontend::FitToWidth>();
    GameObject& r = row.gameObject();
    moves.bestMoveText = &AddCounter(r, "bestBox", "best", kBestPlate, "lb_best");
    moves.bestMoveText->text = "__";
    moves.bestMoveText->gameObject().parent()->SetActive(false);  // until a level has a best
    moves.totalMoveText = &AddCounter(r, "movesBox", "moves", kMovesPlate, "lb_moves");
    main.parText = &AddCounter(r, "parBox", "par", kParPlate, "lb_par");
    main.parText->text = "-";
}

HudButtons BuildHud(GameObject& root, flow::MainScript& main) {
    BuildLabels(root);
    BuildStats(root, main);
    HudButtons hud;
    hud.pause = &AddButton(root, "btnPause", "btn_pause", {0, 1}, {22, -30}, {112, 112});
    OnClick(*hud.pause, main, &flow::MainScript::ShowPausePanel);
    hud.retry = &AddButton(root, "btnRetry", "btn_retry", {0.5f, 0}, {-200, 120}, {128, 128});
    OnClick(*hud.retry, main, &flow::MainScript::OnRetryClick);
    AddShortcut(*hud.retry, {{"R"}});
    hud.undo = &AddButton(root, "btnUndo", "btn_undo", {0.5f, 0}, {0, 120}, {128, 128});
    OnClick(*hud.undo, main, &flow::MainScript::OnUndoClicked);
    AddShortcut(*hud.undo, {{"U"}, {"Z", true}}, true);
    hud.tip = &AddButton(root, "btnTip", "btn_hint", {0.5f, 0}, {200, 120}, {128, 128});
    AddShortcut(*hud.tip, {{"H"}});

    RectTransform& badge = AddRect(hud.tip->gameObject(), "badge", {1, 1}, {6, 6}, {48, 48});
    AddImage(badge, "badge");
    // Inside the ring: two digits shrink to fit it.
    Text& count = AddText(AddRect(badge.gameObject(), "count", {0.5f, 0.5f}, {0, 1}, {32, 30}), "3",
                          26, kCream, true);
    count.raycastTarget = false;
    count.bestFit = true;
    main.hintButton = &hud.tip->gameObject();
    // Where the hint button is in the packs that have hints: why this one has none.
    Text& none = AddLocalizedText(AddRect(root, "lb_noHints", {0.5f, 0}, {200, 120}, {128, 128}),
                                  "noHints", 24, kMutedBlue, true);
    none.bestFit = true;
    main.noHintsNote = &none.gameObject();
    return hud;
}

// The hint button opens the hint panel.
void BuildHints(GameObject& root, const HudButtons& hud) {
    flow::TipPanel& tips =
        BuildTipPanel(root, {.retry = hud.retry, .undo = hud.undo, .pause = hud.pause});
    const Handle<flow::TipPanel> panel(tips);
    hud.tip->onClick.AddListener([panel] {
        if (flow::TipPanel* p = panel.get()) p->showTipPanel();
    });
}

void Build(Scene& scene) {
    EnsureAppServices(scene);
    Camera& camera = BuildCamera(scene);
    BuildBackground(scene, camera);
    Canvas& canvas = AddCanvas(scene, "GameCanvas", kHudOrder, true);
    canvas.worldCamera = &camera;
    RectTransform& frame = AddScreenRect(canvas.gameObject(), "GameScreen");
    // The screen's root exists before the controller wakes and measures it.
    GameObject& root = AddSlidingScreen(frame.gameObject(), "all_game").gameObject();
    auto& main = frame.gameObject().AddComponent<flow::MainScript>();
    GameObject* topLeft = nullptr;
    GameObject& board = BuildBoard(root, topLeft);
    BuildController(board, *topLeft, camera);
    const HudButtons hud = BuildHud(root, main);
    BuildGamePanels(root, main);
    BuildHints(root, hud);
    Canvas& overlay = AddCanvas(scene, "GameOverlay", kOverlayOrder);
    main.mask = &AddFadeMask(overlay.gameObject());
}

// A soft red light pulsing in the exit's cell, just behind the exit marker.
void AddExitGlow(GameObject& marker) {
    GameObject& glow = marker.CreateChild("exitGlow");
    glow.transform().localPosition = {0, 0, 0.01f};  // farther from the camera: drawn first
    auto& r = glow.AddComponent<SpriteRenderer>();
    r.sprite = Art(marker.engine(), "exit_glow", Sprite::kBottomLeft);
    r.sortingOrder = kMarkerOrder;
    r.color.a = kGlowAlpha;
    glow.AddComponent<frontend::flashRed>().stepsPerChange = kGlowStepsPerChange;
}

// The builder's pictures of block types 1 to 5. The block objects of the GameController
// already draw each block, turned and anchored at its top-left cell, so these copies only
// give the builder its measure and stay hidden: every block shows once. The builder measures
// a picture across (one cell for the vertical types 3 and 5), while the vertical art is drawn
// lying down, so the hidden vertical pictures take its size stood upright.
void RegisterBlockTemplate(Engine& engine, int type) {
    const char* art = kBlockArt[type - 1];
    const bool vertical = type == 3 || type == 5;
    engine.scenes.RegisterTemplate(play::vexlo::kBlockTemplate + std::to_string(type),
                                   [art, vertical](GameObject& root) {
                                       auto& r = root.AddComponent<SpriteRenderer>();
                                       r.sprite = Art(root.engine(), art, Sprite::kBottomLeft);
                                       if (vertical)
                                           std::swap(r.sprite.pixelSize.x, r.sprite.pixelSize.y);
                                       r.SetEnabled(false);
                                       root.AddComponent<BoxCollider2D>();
                                   });
}

}  // namespace

void RegisterGameScene(Engine& engine) {
    engine.scenes.RegisterScene(kGameSceneName, kGameScenePath, Build);
    for (int type = 1; type <= 5; ++type) RegisterBlockTemplate(engine, type);
    engine.scenes.RegisterTemplate(play::vexlo::kExitTemplate, [](GameObject& root) {
        auto& r = root.AddComponent<SpriteRenderer>();
        r.sprite = Art(root.engine(), "exit_marker", Sprite::kBottomLeft);
        r.sortingOrder = kMarkerOrder;
        AddExitGlow(root);
    });
}

}  // namespace vexlo::scenes
