// The game scene: board, heads-up labels, undo button, sound and the board's templates.
//
// World layout at 720x1280 (the camera's size 5 grows to about 5.56 on a 9:16 screen, so one
// world unit is about 115 pixels): the 4.56-unit board sits just above the middle, the labels
// and move counters above it, the undo button below, and room for a banner at the bottom.
#include "scenes/GameScene.h"

#include <string>
#include <utility>

#include "frontend/AutoScaleCameraByScreenResolution.h"
#include "frontend/AutoScaleObjectByScreenResolution.h"
#include "frontend/SoundManager.h"
#include "frontend/flashRed.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "play/MoveUIController.h"
#include "play/vexlo.h"
#include "scenes/GameSceneStarter.h"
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
constexpr Vector3 kParked{500, 500, 1};      // off screen, where hint pictures wait

// Drawing orders of the world pictures (blocks draw at 0).
constexpr int kBackgroundOrder = -100;
constexpr int kFrameOrder = -3;
constexpr int kGridOrder = -2;
constexpr int kMarkerOrder = -1;  // exit and hint markers, above the grid
constexpr int kArrowOrder = 2;
constexpr float kGlowAlpha = 0.6f;  // inside the band the glow pulses through

// Art of block types 1 to 5, as the builder numbers them.
constexpr const char* kBlockArt[] = {"block_main", "block_h2", "block_v2", "block_h3", "block_v3"};

// The game's sounds are made once per process: the music takes a while to render.
const AudioSynth::SoundSet& Sounds() {
    static const AudioSynth::SoundSet sounds = AudioSynth::MakeAll();
    return sounds;
}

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
    canvas.sortingOrder = kFrameOrder;
    RectTransform& frame = AddRect(o, "frame", {0.5f, 0.5f}, {0, 0}, {kFramePixels, kFramePixels});
    Image& image = frame.gameObject().AddComponent<Image>();
    image.sprite = Art(centre.engine(), "board_frame");
    image.raycastTarget = false;
}

void BuildBoard(GameObject& root, play::vexlo*& builder, GameObject*& marker) {
    Engine& engine = root.engine();
    GameObject& centre = root.CreateChild("board");
    centre.transform().localPosition = kBoardCentre;
    BuildFrame(centre);
    GameObject& grid = centre.CreateChild("grid");
    auto& picture = grid.AddComponent<SpriteRenderer>();
    picture.sprite = Art(engine, "grid6");
    picture.sortingOrder = kGridOrder;
    centre.CreateChild("gridContainerori");
    builder = &centre.CreateChild("vexlo").AddComponent<play::vexlo>();
    builder->gridSpriteRender = &picture;
    builder->grid4x4Sprite = Art(engine, "grid4");
    builder->grid5x5Sprite = Art(engine, "grid5");
    builder->grid6x6Sprite = picture.sprite;
    builder->grid7x7Sprite = Art(engine, "grid7");
    marker = &centre.CreateChild("topleftPositon");
    marker->transform().localPosition = {-kBoardHalf, kBoardHalf, 0};
}

void BuildController(GameObject& root, GameObject& topLeft, Camera& camera) {
    Engine& engine = root.engine();
    GameObject& arrow = root.CreateChild("HintArrow");
    auto& arrowPicture = arrow.AddComponent<SpriteRenderer>();
    arrowPicture.sprite = Art(engine, "arrow");
    arrowPicture.sortingOrder = kArrowOrder;
    arrow.transform().localPosition = kParked;
    auto& c = root.CreateChild("GameController").AddComponent<play::GameController>();
    c.PlayerSprite = Art(engine, "block_main", Sprite::kTopLeft);
    c.Hori2Sprite = Art(engine, "block_h2", Sprite::kTopLeft);
    c.Hori3Sprite = Art(engine, "block_h3", Sprite::kTopLeft);
    c.Vert2Sprite = Art(engine, "block_v2", Sprite::kTopLeft);
    c.Vert3Sprite = Art(engine, "block_v3", Sprite::kTopLeft);
    c.HintSprite = Art(engine, "hint_marker", Sprite::kTopLeft);
    c.HintArrow = &arrow;
    c.topleftPositon = &topLeft;
    c.mainCamera = &camera;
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
constexpr Plate kBestPlate{{1, 1}, {-22, -30}, {196, 64}, 22, 34};  // top right

// A navy plate with a small caption on the left and a number on the right.
Text& AddCounter(GameObject& parent, const char* name, const char* caption, const Plate& p,
                 const char* valueName) {
    RectTransform& plate = AddRect(parent, name, p.anchor, p.position, p.size);
    Image& face = plate.gameObject().AddComponent<Image>();
    face.sprite = Art(parent.engine(), "label_bg");
    face.raycastTarget = false;
    const float inset = p.size.y * 0.32f;
    const Vector2 half{p.size.x / 2 - inset, p.size.y};
    RectTransform& title = AddRect(plate.gameObject(), "caption", {0, 0.5f}, {inset, 2}, half);
    AddText(title, caption, p.captionSize, kPaleBlue, true, TextAnchor::MiddleLeft).raycastTarget =
        false;
    RectTransform& value = AddRect(plate.gameObject(), valueName, {1, 0.5f}, {-inset, 2}, half);
    Text& number = AddText(value, "0", p.valueSize, kCream, true, TextAnchor::MiddleRight);
    number.raycastTarget = false;
    return number;
}

Button& BuildHud(Scene& scene) {
    GameObject& root = scene.CreateGameObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    // By height, as the world camera sees landscape and wide screens: the labels above the
    // board and the button below it keep their room on every shape.
    canvas.matchWidthOrHeight = 1;
    RectTransform::Of(root);

    AddText(AddRect(root, "lb_level", {0.5f, 1}, {0, -30}, {400, 84}), "", 66, kNavy, true)
        .raycastTarget = false;
    AddText(AddRect(root, "lb_pack", {0.5f, 1}, {0, -110}, {400, 44}), "", 30, kMutedBlue, true)
        .raycastTarget = false;

    GameObject& hud = root.CreateChild("MoveUI");
    RectTransform::Of(hud).Stretch();
    auto& moves = hud.AddComponent<play::MoveUIController>();
    moves.totalMoveText = &AddCounter(hud, "movesBox", "MOVES", kMovesPlate, "lb_moves");
    moves.bestMoveText = &AddCounter(hud, "bestBox", "BEST", kBestPlate, "lb_best");
    // The corner plate keeps to the screen's width, clear of the level label on narrow screens.
    moves.bestMoveText->gameObject().parent()->AddComponent<frontend::AutoScaleObjectByScreenResolution>();
    moves.bestMoveText->text = "__";

    RectTransform& undo = AddRect(root, "btnUndo", {0.5f, 0}, {0, 150}, {128, 128});
    undo.gameObject().AddComponent<Image>().sprite = Art(scene.engine(), "btn_undo");
    return undo.gameObject().AddComponent<Button>();
}

void BuildSound(Scene& scene) {
    const AudioSynth::SoundSet& sounds = Sounds();
    GameObject& o = scene.CreateGameObject("SoundManager");
    auto& music = o.AddComponent<AudioSource>();
    music.clip = sounds.music;
    music.loop = true;
    music.SetVolume(frontend::SoundManager::kMusicVolume);
    auto& effects = o.AddComponent<AudioSource>();
    effects.playOnAwake = false;
    auto& s = o.AddComponent<frontend::SoundManager>();
    s.BGM = &music;
    s.mainAudioSource = &effects;
    s.clickAudioClip = sounds.click;
    s.touchBrickAudioClip = sounds.touch;
    s.slideBrickAudioClip = sounds.slide;
    s.victoryAudioClips = sounds.victory;
}

void Build(Scene& scene) {
    Camera& camera = BuildCamera(scene);
    BuildBackground(scene, camera);
    GameObject& root = scene.CreateGameObject("all_game");
    play::vexlo* builder = nullptr;
    GameObject* topLeft = nullptr;
    BuildBoard(root, builder, topLeft);
    BuildController(root, *topLeft, camera);
    Button& undo = BuildHud(scene);
    BuildSound(scene);
    AttachGameSceneStarter(scene.CreateGameObject("GameScene"), *builder, undo);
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
