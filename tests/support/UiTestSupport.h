// Test support for the UI widgets: an overlay canvas on a 720 x 1280 test engine, rectangles
// placed by their centre in canvas units, and pointer presses through Input and a frame, the
// way a finger would arrive.
#pragma once

#include <string>

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform::testing {

struct UiScene {
    TestEngine engine{1.0 / 60.0};
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;

    explicit UiScene(RenderMode mode = RenderMode::ScreenSpaceOverlay) {
        GameObject& o = engine->scenes.CreateGameObject("Canvas");
        canvas = &o.AddComponent<Canvas>();
        canvas->renderMode = mode;
        root = &o;
    }

    // A child rectangle centred at `centre` (canvas units from the canvas centre).
    RectTransform& Rect(const std::string& name, Vector2 centre, Vector2 size,
                        GameObject* parent = nullptr) {
        RectTransform& rt = RectTransform::Of((parent ? *parent : *root).CreateChild(name));
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(centre);
        return rt;
    }
    Image& AddImage(const std::string& name, Vector2 centre, Vector2 size,
                    GameObject* parent = nullptr) {
        return Rect(name, centre, size, parent).gameObject().AddComponent<Image>();
    }
    Button& AddButton(const std::string& name, Vector2 centre, Vector2 size,
                      GameObject* parent = nullptr) {
        Image& image = AddImage(name, centre, size, parent);
        return image.gameObject().AddComponent<Button>();
    }

    void Frame(int n = 1) { engine.Frames(n); }
    void Down(Vector2 at) {
        engine->input.PointerDown(Input::kMousePointer, at);
        Frame();
    }
    void Move(Vector2 at) {
        engine->input.PointerMove(Input::kMousePointer, at);
        Frame();
    }
    void Up(Vector2 at) {
        engine->input.PointerUp(Input::kMousePointer, at);
        Frame();
    }
    void Tap(Vector2 at) {
        Down(at);
        Up(at);
    }
    // The screen point of a canvas point (the canvas is 720 x 1280 with its centre at 360, 640).
    static Vector2 Screen(Vector2 canvasPoint) {
        return {360 + canvasPoint.x, 640 + canvasPoint.y};
    }
};

}  // namespace vexlo::platform::testing
