// The window backend on SDL's dummy video driver: the same picture as headless, resizes that
// keep the frame and the camera sane, fitting to the desktop, and a close that ends the loop.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/SceneManager.h"
#include "platform/sdl/WindowBackend.h"
#include "support/SdlTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::ArtFolder;
using testing::TestEngine;

struct WindowScene {
    ArtFolder art;
    TestEngine engine{1.0 / 60.0};
    std::unique_ptr<sdl::WindowBackend> backend;
    SpriteLibrary sprites{art.path()};
    std::unique_ptr<FrameLoop> loop;
    Camera* camera = nullptr;

    WindowScene() {
        BackendOptions options;
        options.size = {720, 1280};
        options.fitToDesktop = false;
        options.audio = false;
        options.artDirectory = art.path();
        backend = sdl::WindowBackend::Create(options);
        if (!backend) return;
        loop = std::make_unique<FrameLoop>(*engine, *backend, &sprites);
        camera = &testing::AddGameCamera(*engine);
        GameObject& o = engine->scenes.CreateGameObject("v");
        o.transform().localPosition = {-1, 1, 0};
        o.transform().SetLocalEulerAngles({0, 180, -90});
        o.AddComponent<SpriteRenderer>().sprite = sprites.Get("marked", Sprite::kTopLeft);
    }
    void Resize(int w, int h) {
        SDL_SetWindowSize(backend->window(), w, h);
        loop->RunFrame();
    }
};

// One engine at a time: the window's frame is kept, then the same scene is drawn headless.
TEST(WindowBackend, DrawsTheSamePictureAsHeadless) {
    sdl::SurfacePtr a;
    {
        WindowScene w;
        ASSERT_TRUE(w.backend);
        EXPECT_FALSE(w.backend->IsHeadless());
        EXPECT_EQ(w.backend->ScreenSize(), (Vector2{720, 1280}));
        w.loop->RunFrame();
        a = w.backend->CaptureFrame();
        EXPECT_TRUE(testing::Near(w.backend->ReadPixel(360 - 100 + 60, 640 + 100 - 50).value(),
                                  Color::Red()));
        const auto file = w.art.path() / "window.png";
        EXPECT_TRUE(w.backend->SaveScreenshot(file));
        EXPECT_TRUE(std::filesystem::file_size(file) > 0);
    }

    testing::HeadlessScene h;
    h.art.Write("marked", testing::MarkedSvg(200, 100));
    GameObject& o = h.engine->scenes.CreateGameObject("v");
    o.transform().localPosition = {-1, 1, 0};
    o.transform().SetLocalEulerAngles({0, 180, -90});
    o.AddComponent<SpriteRenderer>().sprite = h.sprites->Get("marked", Sprite::kTopLeft);
    h.Frame();

    sdl::SurfacePtr b = h.backend->CaptureFrame();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int different = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; ++x) different += std::abs(ra[x] - rb[x]) > 8;
    }
    EXPECT_EQ(different, 0);
}

TEST(WindowBackend, TinyAndHugeWindowsKeepTheFrameAndCameraSane) {
    WindowScene w;
    ASSERT_TRUE(w.backend);
    struct Case {
        int w, h;
        Vector2 frame;
    };
    const Case cases[] = {{10, 10, {Backend::kMinSide, Backend::kMinSide}},
                          {1, 900, {Backend::kMinSide, 900}},
                          {5000, 300, {Backend::kMaxSide, 300}},
                          {540, 960, {540, 960}}};
    for (const Case& c : cases) {
        w.Resize(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(w.backend->ScreenSize(), c.frame);
        EXPECT_EQ(w.engine->screenSize(), c.frame);
        const Vector3 p = w.camera->WorldToScreenPoint({1, 1, 0});
        const Vector3 back = w.camera->ScreenToWorldPoint(p);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_NEAR(back.x, 1, 1e-3);
        EXPECT_NEAR(back.y, 1, 1e-3);
        EXPECT_TRUE(w.backend->ReadPixel(int(c.frame.x) - 1, int(c.frame.y) - 1).has_value());
    }
    // Pointer positions follow the new mapping: the window's middle is the frame's middle.
    testing::PushMouseDown(270, 480);
    w.loop->RunFrame();
    ASSERT_NE(w.engine->input.GetPointer(0), nullptr);
    EXPECT_EQ(w.engine->input.GetPointer(0)->position, (Vector2{270, 480}));
}

// The asked size when the work area holds it below a title bar (a 1400-high desktop once got
// 709x1260 for 720x1280), else the largest window of its shape that fits.
TEST(WindowBackend, FitsThePhoneShapeIntoTheDesktopOnlyWhenItMust) {
    using W = sdl::WindowBackend;
    EXPECT_EQ(W::FitToDesktop({720, 1280}, {1920, 1400}), (Vector2{720, 1280}));
    EXPECT_EQ(W::FitToDesktop({720, 1280}, {720, 1280 + W::kTitleBarRoom}), (Vector2{720, 1280}));
    EXPECT_EQ(W::FitToDesktop({720, 1280}, {1920, 1080}), (Vector2{581, 1032}));
    EXPECT_EQ(W::FitToDesktop({720, 1280}, {1440, 2560}), (Vector2{720, 1280}));
    EXPECT_EQ(W::FitToDesktop({720, 1280}, {0, 0}), (Vector2{720, 1280}));
    const Vector2 small = W::FitToDesktop({720, 1280}, {320, 240});
    EXPECT_NEAR(small.x / small.y, 0.5625f, 0.01f);
    const Vector2 narrow = W::FitToDesktop({720, 1280}, {600, 2000});
    EXPECT_EQ(narrow.x, 600);
}

TEST(WindowBackend, TheScaleIsTheAskedOneElseTheDesktopsWholeGdkScale) {
    using W = sdl::WindowBackend;
    EXPECT_EQ(W::ChooseScale(1.5f, "2"), 1.5f);
    EXPECT_EQ(W::ChooseScale(0, "2"), 2);
    EXPECT_EQ(W::ChooseScale(0, nullptr), 1);
    for (const char* bad : {"", "0", "1.5", "9", "two", "2x", "-2"}) {
        EXPECT_EQ(W::ChooseScale(0, bad), 1) << bad;
    }
}

// SDL's dummy driver scales nothing, like X11: a scale of 2 opens a window of twice the pixels,
// drawn at them, with pointer positions in those pixels and the size kept in points.
TEST(WindowBackend, AScaleWhereTheDesktopDoesNotScaleDoublesThePixels) {
    ArtFolder art;
    BackendOptions options;
    options.size = {360, 640};
    options.scale = 2;
    options.fitToDesktop = false;
    options.audio = false;
    options.artDirectory = art.path();
    auto backend = sdl::WindowBackend::Create(options);
    ASSERT_TRUE(backend);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(backend->window(), &w, &h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    EXPECT_EQ(backend->unitsPerPoint(), 2);
    EXPECT_EQ(backend->ScreenSize(), (Vector2{720, 1280}));
    EXPECT_EQ(backend->WindowPoints(), (Vector2{360, 640}));
    EXPECT_EQ(backend->PixelsPerPoint(), 2);
    SDL_SetWindowSize(backend->window(), 800, 1200);
    Input input;
    testing::PushMouseDown(400, 300);
    backend->PumpEvents(input);
    input.BeginFrame();
    EXPECT_EQ(backend->ScreenSize(), (Vector2{800, 1200}));
    EXPECT_EQ(backend->WindowPoints(), (Vector2{400, 600}));
    ASSERT_NE(input.GetPointer(0), nullptr);
    EXPECT_EQ(input.GetPointer(0)->position, (Vector2{400, 900}));
}

TEST(WindowBackend, ClosingTheWindowQuits) {
    WindowScene w;
    ASSERT_TRUE(w.backend);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(w.loop->Run(100), 1);
    EXPECT_TRUE(w.engine->IsQuitRequested());
}

}  // namespace
}  // namespace vexlo::platform
