// What the board-play and scene tests run on. PlayRig: a test engine with a temporary assets
// folder for packs, the game's art, a recording audio device and a log capture, and a finger:
// real pointer events (press, move, release) through the swipe recogniser onto the blocks of
// the main camera's board. BoardRig: on top of it, a minimal game board scene wired the way the
// "Game" scene is: a camera showing 12.8 world units top to bottom (100 pixels per unit on the
// default 720x1280 screen), the topleftPositon marker, the GameController with its block
// sprites, the builder "vexlo" under the board centre, "gridContainerori", a "Roundsquare"
// frame, the move counter with its texts and the resource templates of the decorations. Game
// state starts afresh with each engine.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/SoundManager.h"
#include "platform/audio/AudioSynth.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Input.h"
#include "platform/os/Log.h"
#include "platform/os/TextResources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/MediaServices.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "play/BlockMovement.h"
#include "play/GameController.h"
#include "play/GameWinListener.h"
#include "play/MoveUIController.h"
#include "play/vexlo.h"
#include "state/GameData.h"
#include "state/VexloData.h"
#include "support/EngineTestSupport.h"
#include "support/RecordingAudioDevice.h"
#include "support/TempDir.h"

namespace vexlo::play::testing {

// The game scene controller's part in a win, recorded.
class WinRecorder : public platform::Clonable<WinRecorder>, public GameWinListener {
  public:
    int wins = 0;
    void gameWin() override { ++wins; }
};

// Lines of the sample levels the tests use.
namespace lines {
// Main block (2,0); vertical 3 at column 2, rows 1-3, in its way; horizontal at (5,4).
inline const std::string kExample =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":3},{"x":4,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";
// 7x7: main block (3,0); vertical 3 at column 3, rows 3-5; horizontal 3 at (6,0).
inline const std::string kSeven =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":3},{"x":0,"y":0,"w":3,"h":1}],"e":{"x":7,"y":3},"w":7,"h":7})";
}  // namespace lines

class PlayRig {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    platform::testing::TestEngine engine;
    platform::test::TempDir assets;
    platform::SpriteLibrary sprites{std::string(VEXLO_SOURCE_DIR) + "/assets/art"};
    ::vexlo::testing::RecordingAudioDevice device;
    platform::MediaServices::Binding media{*engine, platform::MediaServices{&device, &sprites}};
    platform::Log::Capture log;

    explicit PlayRig(platform::Vector2 screen = {720, 1280}) : engine(kFrame, screen) {
        engine->texts.SetAssetsDirectory(assets.Path());
    }

    // Writes pack `pack` into the assets folder, one level a line.
    void WritePack(int pack, const std::vector<std::string>& packLines) {
        std::string text;
        for (std::size_t i = 0; i < packLines.size(); ++i) text += (i ? "\n" : "") + packLines[i];
        platform::test::WriteFile(assets / ("vexlo/" + std::to_string(pack) + ".txt"), text);
    }

    platform::GameObject* Block(std::size_t i) const {
        return i < GameController::gameObjs.size() ? GameController::gameObjs[i].get() : nullptr;
    }
    BlockMovement& Movement(std::size_t i) const { return *GameController::MovementOf(i); }
    core::Block Live(std::size_t i) const { return GameController::GameBoard().Blocks().at(i); }

    platform::Vector2 ScreenOf(const platform::Vector3& world) const {
        return platform::Camera::main(*engine)->WorldToScreenPoint(world).xy();
    }
    // Centre of block i's picture on screen.
    platform::Vector2 BlockCentre(std::size_t i) const {
        return ScreenOf(Block(i)->GetComponent<platform::SpriteRenderer>()->bounds().center);
    }

    void Press(platform::Vector2 at) {
        engine->input.PointerDown(0, at);
        engine.Frames(1);
    }
    void MoveTo(platform::Vector2 at) {
        engine->input.PointerMove(0, at);
        engine.Frames(1);
    }
    void Release(platform::Vector2 at) {
        engine->input.PointerUp(0, at);
        engine.Frames(1);
    }
    void Tap(platform::Vector2 at) {
        Press(at);
        Release(at);
    }

    // Screen pixels of (dx, dy) cells on the board, x right and y up.
    platform::Vector2 PixelsFor(float dx, float dy) const {
        const float c = GameController::BoxSize / 100;
        return ScreenOf({dx * c, dy * c, 0}) - ScreenOf({0, 0, 0});
    }

    // Presses on block i and drags the finger (dx, dy) cells in kDragSteps frames (the swipe
    // starts once the recogniser's threshold is crossed), then lifts without a last movement
    // (no fling). Returns where the finger lifted.
    static constexpr int kDragSteps = 5;
    platform::Vector2 Drag(std::size_t i, float dx, float dy, bool release = true) {
        const platform::Vector2 from = BlockCentre(i);
        const platform::Vector2 total = PixelsFor(dx, dy);
        Press(from);
        for (int step = 1; step <= kDragSteps; ++step) {
            MoveTo(from + total * (static_cast<float>(step) / kDragSteps));
        }
        if (release) Release(from + total);
        return from + total;
    }
    // A drag and the whole slide after it.
    void Swipe(std::size_t i, float dx, float dy) {
        Drag(i, dx, dy);
        Settle();
    }
    void Settle() { engine.Frames(static_cast<int>(BlockMovement::kSlideSeconds / kFrame) + 3); }
};

class BoardRig : public PlayRig {
  public:
    platform::Camera* camera = nullptr;
    GameController* controller = nullptr;
    vexlo* builder = nullptr;
    MoveUIController* moves = nullptr;
    platform::Text* totalText = nullptr;
    platform::Text* bestText = nullptr;
    WinRecorder* win = nullptr;
    frontend::SoundManager* sound = nullptr;

    explicit BoardRig(bool withMoveCounter = true, platform::Vector2 screen = {720, 1280})
        : PlayRig(screen) {
        MakeCamera();
        MakeController();
        MakeBoard();
        if (withMoveCounter) MakeMoveCounter();
        MakeSound();
        RegisterTemplates();
        platform::GameObject& scene = engine->scenes.CreateGameObject("all_game");
        win = &scene.AddComponent<WinRecorder>();
        state::GameData::getInstance().main = win;
        engine.Frames(1);  // first frames: GameManager init, BoxSize, sound settings
    }

    // Writes pack `pack` and builds its level `level`, two frames later.
    void Build(const std::vector<std::string>& packLines, int level = 0, int pack = 0) {
        WritePack(pack, packLines);
        state::GameData::difficulty = pack;
        state::GameData::getInstance().cLevel = level;
        builder->init();
        engine.Frames(2);
    }
    void Build(const std::string& line) { Build(std::vector<std::string>{line}); }

  private:
    void MakeCamera() { camera = &platform::testing::AddGameCamera(*engine, "Main Camera"); }
    void MakeController() {
        platform::GameObject& marker = engine->scenes.CreateGameObject("topleftPositon");
        marker.transform().localPosition = {-2.28f, 2.28f, 0};
        platform::GameObject& arrow = engine->scenes.CreateGameObject("HintArrow");
        arrow.AddComponent<platform::SpriteRenderer>().sprite = sprites.Get("arrow");
        platform::GameObject& o = engine->scenes.CreateGameObject("GameController");
        controller = &o.AddComponent<GameController>();
        using platform::Sprite;
        controller->PlayerSprite = sprites.Get("block_main", Sprite::kTopLeft);
        controller->Hori2Sprite = sprites.Get("block_h2", Sprite::kTopLeft);
        controller->Hori3Sprite = sprites.Get("block_h3", Sprite::kTopLeft);
        controller->Vert2Sprite = sprites.Get("block_v2", Sprite::kTopLeft);
        controller->Vert3Sprite = sprites.Get("block_v3", Sprite::kTopLeft);
        controller->HintSprite = sprites.Get("hint_marker", Sprite::kTopLeft);
        controller->HintArrow = &arrow;
        controller->topleftPositon = &marker;
        controller->mainCamera = camera;
    }
    void MakeBoard() {
        platform::GameObject& centre = engine->scenes.CreateGameObject("board");
        platform::GameObject& frame = engine->scenes.CreateGameObject("Roundsquare", &centre);
        auto& grid = frame.AddComponent<platform::SpriteRenderer>();
        grid.sprite = sprites.Get("grid6");
        engine->scenes.CreateGameObject("gridContainerori", &centre);
        platform::GameObject& o = engine->scenes.CreateGameObject("vexlo", &centre);
        builder = &o.AddComponent<vexlo>();
        builder->gridSpriteRender = &grid;
        builder->grid4x4Sprite = sprites.Get("grid4");
        builder->grid5x5Sprite = sprites.Get("grid5");
        builder->grid6x6Sprite = sprites.Get("grid6");
        builder->grid7x7Sprite = sprites.Get("grid7");
    }
    void MakeMoveCounter() {
        platform::GameObject& o = engine->scenes.CreateGameObject("moves");
        moves = &o.AddComponent<MoveUIController>();
        platform::GameObject& total = engine->scenes.CreateGameObject("lb_moves", &o);
        totalText = &total.AddComponent<platform::Text>();
        platform::GameObject& box = engine->scenes.CreateGameObject("bestBox", &o);
        platform::GameObject& best = engine->scenes.CreateGameObject("lb_best", &box);
        bestText = &best.AddComponent<platform::Text>();
        moves->totalMoveText = totalText;
        moves->bestMoveText = bestText;
    }
    void MakeSound() {
        platform::GameObject& o = engine->scenes.CreateGameObject("SoundManager");
        auto& effects = o.AddComponent<platform::AudioSource>();
        effects.playOnAwake = false;
        sound = &o.AddComponent<frontend::SoundManager>();
        sound->mainAudioSource = &effects;
        auto clip = [](platform::AudioClip c) {
            return std::make_shared<const platform::AudioClip>(std::move(c));
        };
        sound->touchBrickAudioClip = clip(platform::AudioSynth::Touch());
        sound->slideBrickAudioClip = clip(platform::AudioSynth::Slide());
    }
    void RegisterTemplates() {
        static const char* const kArt[] = {"block_main", "block_h2", "block_v2", "block_h3",
                                           "block_v3"};
        for (int type = 1; type <= 5; ++type) {
            const platform::Sprite sprite =
                sprites.Get(kArt[type - 1], platform::Sprite::kBottomLeft);
            engine->scenes.RegisterTemplate(
                vexlo::kBlockTemplate + std::to_string(type), [sprite](platform::GameObject& root) {
                    root.AddComponent<platform::SpriteRenderer>().sprite = sprite;
                    root.AddComponent<platform::BoxCollider2D>();
                });
        }
        const platform::Sprite exit = sprites.Get("exit_marker", platform::Sprite::kBottomLeft);
        engine->scenes.RegisterTemplate(vexlo::kExitTemplate, [exit](platform::GameObject& root) {
            root.AddComponent<platform::SpriteRenderer>().sprite = exit;
        });
    }
};

}  // namespace vexlo::play::testing
