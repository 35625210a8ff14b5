// Test support for the drawing tests: a temporary art folder with a few flat SVG files, a
// headless backend drawing into it, and the game's camera (orthographic size 6.4 at z = -10 on a
// 720 x 1280 frame, so one world unit is 100 pixels and the origin is the frame's centre).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/backend/FrameLoop.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/HeadlessBackend.h"
#include "support/EngineTestSupport.h"
#include "support/TempDir.h"

namespace vexlo::platform::testing {

// A w x h SVG filled with one colour.
inline std::string FlatSvg(int w, int h, const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " +
           std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

// A w x h SVG: left half red, right half blue, top quarter band green (to see mirroring).
inline std::string MarkedSvg(int w, int h) {
    const std::string W = std::to_string(w), H = std::to_string(h);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + W + "\" height=\"" + H +
           "\" viewBox=\"0 0 " + W + " " + H + "\"><rect x=\"0\" y=\"0\" width=\"" +
           std::to_string(w / 2) + "\" height=\"" + H + "\" fill=\"#FF0000\"/><rect x=\"" +
           std::to_string(w / 2) + "\" y=\"0\" width=\"" + std::to_string(w - w / 2) +
           "\" height=\"" + H + "\" fill=\"#0000FF\"/><rect x=\"0\" y=\"0\" width=\"" + W +
           "\" height=\"" + std::to_string(h / 4) + "\" fill=\"#00FF00\"/></svg>";
}

class ArtFolder {
  public:
    ArtFolder() {
        Write("red", FlatSvg(100, 100, "#FF0000"));
        Write("green", FlatSvg(100, 100, "#00FF00"));
        Write("blue", FlatSvg(100, 100, "#0000FF"));
        Write("white", FlatSvg(100, 100, "#FFFFFF"));
        Write("marked", MarkedSvg(200, 100));
    }
    void Write(const std::string& name, const std::string& svg) {
        std::ofstream(dir_ / (name + ".svg")) << svg;
    }
    std::filesystem::path path() const { return dir_.Path(); }

  private:
    test::TempDir dir_;
};

// Engine + headless backend + frame loop + camera, ready to draw.
struct HeadlessScene {
    ArtFolder art;
    TestEngine engine{1.0 / 60.0};
    std::unique_ptr<sdl::HeadlessBackend> backend;
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<FrameLoop> loop;
    Camera* camera = nullptr;

    explicit HeadlessScene(Vector2 size = {720, 1280}, float scale = 1) {
        BackendOptions options;
        options.headless = true;
        options.size = size;
        options.scale = scale;
        options.audio = false;
        options.artDirectory = art.path();
        backend = sdl::HeadlessBackend::Create(options);
        if (!backend) {
            ADD_FAILURE() << "no headless backend";
            return;
        }
        sprites = std::make_unique<SpriteLibrary>(art.path());
        loop = std::make_unique<FrameLoop>(*engine, *backend, sprites.get());
        camera = &AddGameCamera(*engine);
        camera->backgroundColor = Color::Black();
    }

    SpriteRenderer& AddSprite(const std::string& name, const std::string& artName, Vector3 at,
                              Vector2 pivot = Sprite::kCenter) {
        GameObject& o = engine->scenes.CreateGameObject(name);
        o.transform().localPosition = at;
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = sprites->Get(artName, pivot);
        return r;
    }
    void Frame() { loop->RunFrame(); }
    Color Pixel(int x, int y) { return backend->ReadPixel(x, y).value_or(Color::Clear()); }
};

// A left-button press at a window point, into SDL's queue for the next pump.
inline void PushMouseDown(int x, int y) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = x;
    down.button.y = y;
    SDL_PushEvent(&down);
}

inline bool Near(Color a, Color b, float eps = 0.08f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps;
}

}  // namespace vexlo::platform::testing
