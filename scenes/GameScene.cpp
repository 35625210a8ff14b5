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
#include "frontend/AutoScaleObjectByScreenResolution.h"
#include "frontend/CanvasWorldRoot.h"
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

// Where a counter plate sits and how large it draws.
struct Plate {
    Vector2 anchor;
    Vector2 position;
    Vector2 size;
    float captionSize;
    float valueSize;
};
constexpr Plate kMovesPlate{{0.5f, 1}, {0, -186}, {320, 84}, 26, 46};
constexpr Plate kBestPlate{{1, 1}, {-22, -40}, {236, 64}, 22, 34};  // top right

// A navy plate with a small caption on the left and a number on the right.
Text& AddCounter(GameObject& parent, const char* name, const char* captionKey, const Plate& p,
                 const char* valueName) {
    RectTransform& plate = AddRect(parent, name, p.anchor, p.position, p.size);
    AddImage(plate, "label_bg");
    const float inset = p.size.y * 0.32f;
    const Vector2 half{p.size.x / 2 - inset, p.size.y};
    RectTransform& title = AddRect(plate.gameObject(), "caption", {0, 0.5f}, {inset, 2}, half);
    AddLocalizedText(title, captionKey, p.captionSize, kPaleBlue, true, TextAnchor::MiddleLeft);
    RectTransform& value = AddRect(plate.gameObject(), valueName, {1, 0.5f}, {-inset, 2}, half);
    Text& number = AddText(value, "0", p.valueSize, kCream, true, TextAnchor::MiddleRight);
    number.raycastTarget = false;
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
    Button* tip = nullptr;
};

HudButtons BuildHud(GameObject& root, flow::MainScript& main) {
    AddText(AddRect(root, "lb_level", {0.5f, 1}, {0, -30}, {400, 84}), "", 66, kNavy, true)
        .raycastTarget = false;
    AddText(AddRect(root, "lb_pack", {0.5f, 1}, {0, -110}, {400, 44}), "", 30, kMutedBlue, true)
        .raycastTarget = false;
    Text& instruction =
        AddText(AddRect(root, "lb_ins", {0.5f, 0}, {0, 262}, {660, 56}), "", 28, kMutedBlue, true);
    instruction.raycastTarget = false;
    // A line as wide as the designed screen: it keeps to the screen's width.
    instruction.gameObject().AddComponent<frontend::AutoScaleObjectByScreenResolution>();

    GameObject& hud = root.CreateChild("MoveUI");
    RectTransform::Of(hud).Stretch();
    auto& moves = hud.AddComponent<play::MoveUIController>();
    moves.totalMoveText = &AddCounter(hud, "movesBox", "moves", kMovesPlate, "lb_moves");
    moves.bestMoveText = &AddCounter(hud, "bestBox", "best", kBestPlate, "lb_best");
    // The corner plate keeps to the screen's width, clear of the level label on narrow screens.
    moves.bestMoveText->gameObject()
        .parent()
        ->AddComponent<frontend::AutoScaleObjectByScreenResolution>();
    moves.bestMoveText->text = "__";

    OnClick(AddButton(root, "btnPause", "btn_pause", {0, 1}, {22, -30}, {112, 112}), main,
            &flow::MainScript::ShowPausePanel);
    Button& retry = AddButton(root, "btnRetry", "btn_retry", {0.5f, 0}, {-200, 120}, {128, 128});
    OnClick(retry, main, &flow::MainScript::OnRetryClick);
    AddShortcut(retry, {{"R"}});
    Button& undo = AddButton(root, "btnUndo", "btn_undo", {0.5f, 0}, {0, 120}, {128, 128});
    OnClick(undo, main, &flow::MainScript::OnUndoClicked);
    AddShortcut(undo, {{"U"}, {"Z", true}}, true);
    Button& tip = AddButton(root, "btnTip", "btn_hint", {0.5f, 0}, {200, 120}, {128, 128});
    AddShortcut(tip, {{"H"}});

    RectTransform& badge = AddRect(tip.gameObject(), "badge", {1, 1}, {6, 6}, {48, 48});
    AddImage(badge, "badge");
    AddText(AddRect(badge.gameObject(), "count", {0.5f, 0.5f}, {0, 1}, {48, 48}), "3", 26, kCream,
            true)
        .raycastTarget = false;
    main.hintButton = &tip.gameObject();
    return {&retry, &tip};
}

// The hint button opens the hint panel.
void BuildHints(GameObject& root, const HudButtons& hud) {
    flow::TipPanel& tips = BuildTipPanel(root, *hud.retry);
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
    glow.AddComponent<frontend::flashRed>();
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
