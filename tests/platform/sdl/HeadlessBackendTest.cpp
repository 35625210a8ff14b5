// Headless drawing checked pixel by pixel: sprites land where the camera maths puts them, the
// block rotations mirror and turn the picture, tints, order, placeholders and screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/os/Log.h"
#include "support/SdlTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::HeadlessScene;
using testing::Near;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// The pixel under a world point, through the scene's camera.
Color At(HeadlessScene& s, Vector3 world) {
    const Vector3 p = s.camera->WorldToScreenPoint(world);
    return s.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

TEST(HeadlessBackend, SpriteAppearsWhereTheCameraPutsIt) {
    HeadlessScene s;
    s.AddSprite("r", "red", {1, 2, 0});
    s.Frame();
    ASSERT_EQ(s.backend->ScreenSize(), (Vector2{720, 1280}));
    const Vector3 c = s.camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(c.x, 460, 0.01);
    EXPECT_NEAR(c.y, 840, 0.01);
    // One unit (100 px) square around that point, black beyond.
    for (auto [dx, dy] : {std::pair{0, 0}, {-45, -45}, {45, 45}, {-45, 45}, {45, -45}}) {
        EXPECT_TRUE(Near(s.Pixel(460 + dx, 840 + dy), kRed)) << dx << "," << dy;
    }
    for (auto [dx, dy] : {std::pair{-56, 0}, {56, 0}, {0, -56}, {0, 56}}) {
        EXPECT_TRUE(Near(s.Pixel(460 + dx, 840 + dy), kBlack)) << dx << "," << dy;
    }
}

TEST(HeadlessBackend, VerticalBlockRotationTurnsAndMirrorsThePicture) {
    // The marked art is 2 x 1 units: red left half, blue right half, green band along its top.
    HeadlessScene s;
    SpriteRenderer& r = s.AddSprite("v", "marked", {0, 0, 0}, Sprite::kTopLeft);
    s.Frame();
    EXPECT_TRUE(Near(At(s, {0.5f, -0.6f, 0}), kRed));
    EXPECT_TRUE(Near(At(s, {1.5f, -0.6f, 0}), kBlue));
    EXPECT_TRUE(Near(At(s, {0.5f, -0.1f, 0}), kGreen));

    // (0, 180, -90): the length runs down from the anchor, the thickness to its right, and
    // the picture's top edge (green) ends up on the left.
    r.transform().SetLocalEulerAngles({0, 180, -90});
    s.Frame();
    EXPECT_TRUE(Near(At(s, {0.6f, -0.5f, 0}), kRed));
    EXPECT_TRUE(Near(At(s, {0.6f, -1.5f, 0}), kBlue));
    EXPECT_TRUE(Near(At(s, {0.1f, -0.5f, 0}), kGreen));
    EXPECT_TRUE(Near(At(s, {0.1f, -1.5f, 0}), kGreen));
    EXPECT_TRUE(Near(At(s, {-0.2f, -0.5f, 0}), kBlack));
    EXPECT_TRUE(Near(At(s, {1.2f, -0.5f, 0}), kBlack));
    EXPECT_TRUE(Near(At(s, {0.5f, 0.2f, 0}), kBlack));
    const Bounds b = r.bounds();
    EXPECT_NEAR(b.min().x, 0, 1e-4);
    EXPECT_NEAR(b.max().x, 1, 1e-4);
    EXPECT_NEAR(b.min().y, -2, 1e-4);
    EXPECT_NEAR(b.max().y, 0, 1e-4);
}

// Whatever the rotation, each part of the picture lands where the transform puts that part.
TEST(HeadlessBackend, EveryRotationDrawsEachPartWhereTheTransformPutsIt) {
    HeadlessScene s;
    SpriteRenderer& r = s.AddSprite("v", "marked", {0.3f, -0.2f, 0}, Sprite::kTopLeft);
    struct Probe {
        Vector2 fraction;  // of the picture, from its bottom-left
        Color color;
    };
    const Probe probes[] = {{{0.25f, 0.4f}, kRed}, {{0.75f, 0.4f}, kBlue}, {{0.5f, 0.9f}, kGreen}};
    const Vector3 angles[] = {{0, 0, 0},    {0, 0, 90},   {0, 0, 180},   {0, 0, -90},
                              {0, 180, 0},  {180, 0, 0},  {0, 180, -90}, {0, 0, 30},
                              {180, 0, 90}, {0, 180, 90}, {180, 180, 0}};
    for (const Vector3& a : angles) {
        for (int flips = 0; flips < 4; ++flips) {
            r.transform().SetLocalEulerAngles(a);
            r.flipX = (flips & 1) != 0;
            r.flipY = (flips & 2) != 0;
            s.Frame();
            for (const Probe& p : probes) {
                const Vector2 f{r.flipX ? 1 - p.fraction.x : p.fraction.x,
                                r.flipY ? 1 - p.fraction.y : p.fraction.y};
                const Vector3 world = r.transform().TransformPoint(Vector3(r.sprite.LocalPoint(f)));
                EXPECT_TRUE(Near(At(s, world), p.color))
                    << "angles " << a.x << "," << a.y << "," << a.z << " flips " << flips << " at "
                    << p.fraction.x << "," << p.fraction.y;
            }
        }
    }
}

TEST(HeadlessBackend, NonUniformScaleStretchesTheQuad) {
    HeadlessScene s;
    SpriteRenderer& r = s.AddSprite("r", "red", {0, 0, 0});
    r.transform().localScale = {2, 0.5f, 1};
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360 + 95, 640), kRed));
    EXPECT_TRUE(Near(s.Pixel(360 + 105, 640), kBlack));
    EXPECT_TRUE(Near(s.Pixel(360, 640 + 20), kRed));
    EXPECT_TRUE(Near(s.Pixel(360, 640 + 30), kBlack));
}

TEST(HeadlessBackend, TintAndAlphaMultiplyThePicture) {
    HeadlessScene s;
    SpriteRenderer& r = s.AddSprite("w", "white", {0, 0, 0});
    r.color = {0, 1, 0, 1};
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), kGreen));
    r.color = {1, 1, 1, 0.5f};
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), {0.5f, 0.5f, 0.5f, 1}));
}

TEST(HeadlessBackend, HigherSortingOrderDrawsOnTop) {
    HeadlessScene s;
    SpriteRenderer& red = s.AddSprite("r", "red", {0, 0, 0});
    SpriteRenderer& blue = s.AddSprite("b", "blue", {0, 0, 0});
    red.sortingOrder = 1;
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), kRed));
    red.sortingOrder = -1;  // like the hint marker behind the blocks
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), kBlue));
    blue.SetEnabled(false);
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), kRed));
}

TEST(HeadlessBackend, MissingArtDrawsACheckerAndLogsOnce) {
    Log::Capture log;
    HeadlessScene s;
    s.AddSprite("m", "no_such_art", {0, 0, 0});
    s.Frame();
    s.Frame();
    EXPECT_EQ(log.Count("Sprite art not found"), 1u);
    // The checker: magenta and black cells across the unit square.
    int magenta = 0;
    for (int x = 315; x < 405; x += 3) {
        if (Near(s.Pixel(x, 640), {1, 0, 1, 1})) ++magenta;
    }
    EXPECT_GT(magenta, 5);
    EXPECT_TRUE(Near(s.Pixel(360 + 60, 640), kBlack));
}

TEST(HeadlessBackend, DegenerateTransformsDrawNothingAndBreakNothing) {
    HeadlessScene s;
    SpriteRenderer& r = s.AddSprite("r", "red", {0, 0, 0});
    for (Vector3 scale : {Vector3{0, 0, 1}, Vector3{1e30f, 1e30f, 1}, Vector3{std::nanf(""), 1, 1},
                          Vector3{1e7f, 1, 1}}) {
        r.transform().localScale = scale;
        s.Frame();
    }
    r.transform().localScale = {1, 1, 1};
    r.transform().localPosition = {500, 500, 1};  // far off screen, as the parked hint marker
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), kBlack));
    r.transform().localPosition = {};
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), kRed));
}

TEST(HeadlessBackend, ScreenshotIsAPngOfTheFrame) {
    HeadlessScene s;
    s.AddSprite("r", "red", {1, 2, 0});
    s.Frame();
    const auto file = s.art.path() / "shot.png";
    ASSERT_TRUE(s.backend->SaveScreenshot(file));
    sdl::SurfacePtr png(IMG_Load(file.c_str()));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 720);
    EXPECT_EQ(png->h, 1280);
    sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0));
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + (1280 - 1 - 840) * rgba->pitch;
    EXPECT_EQ(row[460 * 4 + 0], 255);
    EXPECT_EQ(row[460 * 4 + 1], 0);
    EXPECT_FALSE(s.backend->SaveScreenshot(s.art.path() / "no" / "dir" / "shot.png"));
}

TEST(HeadlessBackend, FrameSizeIsClamped) {
    for (auto [asked, got] : {std::pair<Vector2, Vector2>{{720, 1280}, {720, 1280}},
                              {{1, 1}, {Backend::kMinSide, Backend::kMinSide}},
                              {{0, -5}, {Backend::kMinSide, Backend::kMinSide}},
                              {{100000, 300}, {Backend::kMaxSide, 300}},
                              {{719.6f, 1280.2f}, {720, 1280}}}) {
        EXPECT_EQ(Backend::ClampSize(asked), got) << asked.x << "x" << asked.y;
    }
    EXPECT_EQ(Backend::ClampSize({std::nanf(""), 200}), (Vector2{Backend::kMinSide, 200}));
    HeadlessScene tiny({3, 2});
    EXPECT_EQ(tiny.backend->ScreenSize(), (Vector2{Backend::kMinSide, Backend::kMinSide}));
    tiny.Frame();
    EXPECT_EQ(tiny.engine->screenSize(), tiny.backend->ScreenSize());
    EXPECT_FLOAT_EQ(tiny.camera->aspect(), 1.0f);
}

// A frame at scale 2 holds the scale-1 picture at twice the pixels: the layout follows the
// frame, and the art is drawn from a rasterisation at the doubled size.
TEST(HeadlessBackend, AScaleOfTwoDrawsTheSamePictureAtTwiceThePixels) {
    sdl::SurfacePtr frames[2];
    for (int i = 0; i < 2; ++i) {  // one engine at a time
        HeadlessScene s({360, 640}, i == 0 ? 1.0f : 2.0f);
        s.AddSprite("m", "marked", {-1, 0.5f, 0}, Sprite::kTopLeft);
        s.Frame();
        frames[i] = s.backend->CaptureFrame();
        EXPECT_EQ(s.backend->PixelsPerPoint(), i == 0 ? 1.0f : 2.0f);
    }
    ASSERT_TRUE(frames[0] && frames[1]);
    ASSERT_EQ(frames[1]->w, 720);
    ASSERT_EQ(frames[1]->h, 1280);
    auto pixel = [&](int i, int x, int y) {
        const auto* row = static_cast<const Uint8*>(frames[i]->pixels) + y * frames[i]->pitch;
        const Uint8* p = row + 4 * x;
        return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    };
    int checked = 0;
    for (int y = 4; y < 636; y += 12) {
        for (int x = 4; x < 356; x += 12) {
            const Color a = pixel(0, x, y);
            // Edges may fall between the pixels of one frame and not the other.
            if (!Near(a, pixel(0, x - 2, y)) || !Near(a, pixel(0, x, y - 2)) ||
                !Near(a, pixel(0, x + 2, y)) || !Near(a, pixel(0, x, y + 2))) {
                continue;
            }
            EXPECT_TRUE(Near(pixel(1, 2 * x, 2 * y), a)) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace vexlo::platform
