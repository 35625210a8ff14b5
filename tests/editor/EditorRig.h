// The "LevelEditor" scene as vexlo --editor loads it, on a 720x1280 test engine with the game's
// art, and the hand of a designer: pieces pressed on the palette (or the board) and let go so
// that their bottom-left corner lands on a chosen cell, taps on the scene's buttons, and frames
// run until the live solver has answered. Input goes through real pointer events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "editor/LevelEditor.h"
#include "editor/LiveSolveLabel.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/MediaServices.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/BoardRig.h"
#include "scenes/LevelEditorScene.h"
#include "support/EngineTestSupport.h"
#include "support/RecordingAudioDevice.h"

namespace vexlo::editor::testing {

class EditorRig {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    platform::testing::TestEngine engine{kFrame};
    platform::SpriteLibrary sprites{std::string(VEXLO_SOURCE_DIR) + "/assets/art"};
    ::vexlo::testing::RecordingAudioDevice device;
    platform::MediaServices::Binding media{*engine, platform::MediaServices{&device, &sprites}};
    platform::Log::Capture log;
    LevelEditor* editor = nullptr;

    EditorRig() {
        scenes::RegisterLevelEditorScene(*engine);
        engine->scenes.LoadScene(scenes::kLevelEditorSceneName);
        engine.Frames(2);
        editor = engine->scenes.FindObjectOfType<LevelEditor>();
    }

    platform::GameObject& Object(const std::string& name) {
        platform::GameObject* o = engine->scenes.Find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    platform::Vector2 Screen(const platform::Vector3& world) {
        return platform::Camera::main(*engine)->WorldToScreenPoint(world).xy();
    }
    std::string Line() const { return editor->jsonField->text(); }
    // The first text on the object or under it.
    std::string TextOf(const std::string& name) {
        const auto* t = Object(name).GetComponentInChildren<platform::Text>(true);
        return t ? t->text : "<none>";
    }
    std::string SolveText() const { return editor->solveLabel->label->text; }

    // Moves over a piece, presses it just inside its bottom-left corner and lets go where that
    // corner lands on cell (x, y) of the board (any cell, inside it or not).
    void Drop(const std::string& piece, int x, int y) {
        constexpr platform::Vector3 kInside{0.05f, 0.05f, 0};
        const platform::Vector2 from = Screen(Object(piece).transform().position() + kInside);
        engine->input.PointerMove(0, from);  // entering the piece brings the board's size along
        engine.Frames(1);
        const platform::Vector3 target = editor->CellPosition({x, y}) + kInside;
        Drag(from, Screen(target));
    }
    void Drag(platform::Vector2 from, platform::Vector2 to) {
        engine->input.PointerDown(0, from);
        engine.Frames(1);
        for (int i = 1; i <= 4; ++i) {
            engine->input.PointerMove(0, from + (to - from) * (static_cast<float>(i) / 4));
            engine.Frames(1);
        }
        engine->input.PointerUp(0, to);
        engine.Frames(1);
    }
    void Tap(const std::string& name) {
        const auto corners =
            Object(name).GetComponent<platform::RectTransform>()->GetScreenCorners();
        const platform::Vector2 at = ((*corners)[0] + (*corners)[2]) * 0.5f;
        engine->input.PointerDown(0, at);
        engine.Frames(1);
        engine->input.PointerUp(0, at);
        engine.Frames(1);
    }
    // Frames until the live solver has answered (each frame gives its worker a turn).
    void AwaitSolver() {
        for (int i = 0;
             i < 100000 && editor->solveLabel->Shown().kind == LiveSolver::Verdict::Kind::Checking;
             ++i) {
            std::this_thread::yield();
            engine.Frames(1);
        }
    }
};

}  // namespace vexlo::editor::testing
