// Drawing only what changed: a still frame draws nothing, a small change draws its region, and
// whatever is drawn in part equals the whole frame drawn aside, pixel for pixel, through every
// kind of change a game screen has (a drifting opaque backdrop, a pulsing glow under turned and
// scaled pictures, a dim over everything, a sliding block, a text changing). Also the pieces
// of dirty-region bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/sdl/DirtyRegion.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SvgRasteriser.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/SdlTestSupport.h"

namespace vexlo::platform {
namespace {

using Outcome = sdl::FrameComposer::Outcome;
using testing::HeadlessScene;

// A see-through rounded panel, and an opaque picture of pale stripes on a vertical gradient
// (what a drifting backdrop looks like).
void WriteArt(testing::ArtFolder& art) {
    art.Write("rounded",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
              "viewBox=\"0 0 100 100\"><rect x=\"2\" y=\"2\" width=\"96\" height=\"96\" rx=\"20\" "
              "fill=\"#3060C0\" opacity=\"0.9\"/></svg>");
    art.Write("stripes",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"1280\" "
              "viewBox=\"0 0 720 1280\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" "
              "y2=\"1\"><stop offset=\"0\" stop-color=\"#E0F0F0\"/><stop offset=\"1\" "
              "stop-color=\"#A0D0D0\"/></linearGradient></defs><rect width=\"720\" height=\"1280\" "
              "fill=\"url(#g)\"/><rect x=\"100\" y=\"200\" width=\"60\" height=\"300\" rx=\"12\" "
              "fill=\"#FFFFFF\" opacity=\"0.3\"/><rect x=\"400\" y=\"700\" width=\"200\" "
              "height=\"60\" rx=\"12\" fill=\"#FFFFFF\" opacity=\"0.3\"/></svg>");
}

struct ComposerScene : HeadlessScene {
    ComposerScene() {
        WriteArt(art);
        backend->composer().SetChecking(true);
    }
    Outcome Composed() const { return backend->lastComposed(); }
    // The stripes stretched over the screen under a canvas made of root.
    Image& AddBackdrop(GameObject& root) {
        RectTransform& rect = RectTransform::Of(root.CreateChild("backdrop"));
        rect.Stretch();
        Image& image = rect.gameObject().AddComponent<Image>();
        image.sprite = sprites->Get("stripes");
        image.material = std::make_shared<Material>();
        image.material->tileSize = {720, 1280};
        return image;
    }
    long DirtyArea() const {
        long area = 0;
        for (const SDL_Rect& r : backend->composer().lastRects()) area += sdl::Area(r);
        return area;
    }
};

TEST(FrameComposer, AStillFrameDrawsNothingAndAChangeOnlyItsRegion) {
    ComposerScene s;
    s.AddSprite("a", "red", {-2, 0, 0});
    SpriteRenderer& b = s.AddSprite("b", "blue", {2, 0, 0});
    s.Frame();
    EXPECT_EQ(s.Composed(), Outcome::Whole);
    s.Frame();
    EXPECT_EQ(s.Composed(), Outcome::Unchanged);
    b.color.a = 0.5f;
    s.Frame();
    EXPECT_EQ(s.Composed(), Outcome::Region);
    // The blue square's 100 x 100 pixels and a margin, not the screen.
    EXPECT_LT(s.DirtyArea(), 120 * 120);
    EXPECT_TRUE(testing::Near(s.Pixel(560, 640), Color{0, 0, 0.5f, 1}, 0.05f));  // over black
    EXPECT_EQ(s.backend->composer().mismatches(), 0);
}

TEST(FrameComposer, PartsOfFramesEqualWholeFramesThroughAScreensChanges) {
    ComposerScene s;
    // A canvas with a drifting opaque backdrop under world sprites, a dim and a label above.
    GameObject& root = s.engine->scenes.CreateGameObject("canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = -1;
    Image& backdrop = s.AddBackdrop(root);
    SpriteRenderer& glow = s.AddSprite("glow", "rounded", {1, 1, 0});
    glow.color.a = 0.5f;
    SpriteRenderer& turned = s.AddSprite("turned", "marked", {1.3f, 1, 0});
    turned.transform().SetLocalEulerAngles({0, 180, -90});
    turned.transform().localScale = {0.93f, 0.93f, 1};
    // Scaled pictures over part of the glow: drawn from samples that a cut would move.
    s.AddSprite("scaled", "marked", {1.9f, 1.4f, 0}).transform().localScale = {1.13f, 1.21f, 1};
    s.AddSprite("shrunk", "rounded", {0.3f, 0.5f, 0}).transform().localScale = {0.77f, 0.83f, 1};
    SpriteRenderer& block = s.AddSprite("block", "rounded", {-2, -3, 0});
    block.transform().localScale = {1.37f, 0.71f, 1};
    GameObject& over = s.engine->scenes.CreateGameObject("over");
    over.AddComponent<Canvas>().sortingOrder = 5;
    RectTransform& dimRect = RectTransform::Of(over.CreateChild("dim"));
    dimRect.Stretch();
    Image& dim = dimRect.gameObject().AddComponent<Image>();
    dim.color = {0, 0, 0, 0};
    RectTransform& labelRect = RectTransform::Of(over.CreateChild("label"));
    labelRect.SetSize({400, 80});
    Text& label = labelRect.gameObject().AddComponent<Text>();
    label.text = "Moves 0";
    label.fontSize = 40;
    int regions = 0;
    for (int frame = 0; frame < 90; ++frame) {
        backdrop.material->mainTextureOffset.x = 1 + frame * 0.0013f;  // a pixel every frame or so
        if (frame % 2 == 0) glow.color.a = 0.3f + 0.01f * static_cast<float>(frame % 40);
        if (frame % 7 == 0) block.transform().localPosition.x += 0.13f;
        if (frame % 11 == 0) label.text = "Moves " + std::to_string(frame);
        if (frame == 50) dim.color.a = 0.5f;
        s.Frame();
        regions += s.Composed() == Outcome::Region ? 1 : 0;
    }
    EXPECT_EQ(s.backend->composer().mismatches(), 0);
    EXPECT_GT(regions, 60);
    // The scaled pictures under the glow were cut from their stretched copies.
    EXPECT_GT(s.backend->composer().stretchedCount(), 0u);
}

TEST(FrameComposer, ADriftingOpaquePictureDirtiesItsEdgesOnly) {
    ComposerScene s;
    GameObject& root = s.engine->scenes.CreateGameObject("canvas");
    root.AddComponent<Canvas>();
    Image& backdrop = s.AddBackdrop(root);
    backdrop.material->mainTextureOffset = {1, 1};
    s.Frame();
    backdrop.material->mainTextureOffset.x += 3.0f / 720;  // three pixels to the side
    s.Frame();
    ASSERT_EQ(s.Composed(), Outcome::Region);
    // The stripes' upright edges and corners and the seam where the repeat wraps: a small part
    // of the screen, though the whole picture moved.
    EXPECT_LT(s.DirtyArea(), 720 * 1280 / 10);
    EXPECT_EQ(s.backend->composer().mismatches(), 0);
}

// What the composer counts on: a call marked clippable draws the same pixels inside a clip
// rectangle as it does uncut, whatever its size, turn, mirroring, blending or place.
TEST(DrawOp, ClippableCallsCutExactly) {
    constexpr int kW = 300;
    constexpr int kH = 240;
    sdl::SdlContext context{true};
    sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
    sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    sdl::SurfacePtr art = sdl::SvgRasteriser::Rasterise(testing::MarkedSvg(90, 50), 90, 50).surface;
    ASSERT_TRUE(art);
    sdl::TexturePtr texture{SDL_CreateTextureFromSurface(renderer.get(), art.get())};
    const SDL_Point frame{kW, kH};
    const SDL_Rect src{0, 0, art->w, art->h};
    std::vector<sdl::DrawOp> ops;
    for (int i = 0; i < 12; ++i) {
        const float x = -30.0f + 31.7f * static_cast<float>(i);
        const float y = -20.0f + 17.3f * static_cast<float>(i);
        const SDL_FRect dst{x, y, 57.3f + 9.1f * static_cast<float>(i),
                            41.7f + 5.3f * static_cast<float>(i)};
        ops.push_back(sdl::DrawOp::CopyEx({texture.get()}, SDL_BLENDMODE_BLEND,
                                          {255, 200, 150, 180}, src, dst, 90.0 * (1 + i % 3),
                                          i % 2 == 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE, frame));
        std::array<SDL_Vertex, 4> quad{};
        const SDL_FPoint corners[4] = {{x, y}, {x + 80, y + 13}, {x + 67, y + 70}, {x - 9, y + 55}};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) quad[k] = {corners[k], {255, 255, 255, 200}, uv[k]};
        ops.push_back(sdl::DrawOp::Geometry(i % 2 ? texture.get() : nullptr, SDL_BLENDMODE_BLEND,
                                            quad, frame));
        ops.push_back(sdl::DrawOp::Copy({texture.get()}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255},
                                        nullptr, {std::floor(x), std::floor(y), 90, 50}, frame));
    }
    // Blending stacks the calls, so cutting any one of them wrongly shows.
    auto draw = [&](const SDL_Rect* clip) {
        SDL_RenderSetClipRect(renderer.get(), nullptr);
        sdl::DrawOp::Clear({20, 40, 60, 255}, frame).Run(renderer.get());
        SDL_RenderSetClipRect(renderer.get(), clip);
        for (const sdl::DrawOp& op : ops) {
            EXPECT_TRUE(op.clippable);
            op.Run(renderer.get());
        }
        SDL_RenderFlush(renderer.get());
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return std::vector<Uint8>(p, p + surface->pitch * kH);
    };
    const std::vector<Uint8> whole = draw(nullptr);
    for (const SDL_Rect clip : {SDL_Rect{13, 7, 101, 77}, SDL_Rect{150, 100, 37, 111},
                                SDL_Rect{0, 200, 300, 40}, SDL_Rect{71, 0, 9, 240}}) {
        const std::vector<Uint8> cut = draw(&clip);
        for (int y = clip.y; y < clip.y + clip.h; ++y) {
            const auto at = static_cast<std::size_t>(y * surface->pitch + clip.x * 4);
            ASSERT_TRUE(
                std::equal(whole.begin() + at, whole.begin() + at + clip.w * 4, cut.begin() + at))
                << "row " << y << " of the cut at " << clip.x << "," << clip.y;
        }
    }
    // A plain copy to another size samples from where the cut falls: drawn whole.
    EXPECT_FALSE(sdl::DrawOp::Copy({texture.get()}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255},
                                   nullptr, {10, 10, 91, 50}, frame)
                     .clippable);
    EXPECT_FALSE(sdl::DrawOp::CopyEx({texture.get()}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255},
                                     src, {10, 10, 91, 50}, 0, SDL_FLIP_NONE, frame)
                     .clippable);
}

TEST(DirtyRegion, SubtractLeavesDisjointPiecesOutsideTheHole) {
    struct Case {
        SDL_Rect r;
        SDL_Rect hole;
        long area;  // what is left
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, {200, 200, 10, 10}, 10000},  // apart
        {{0, 0, 100, 100}, {-5, -5, 200, 200}, 0},      // covered
        {{0, 0, 100, 100}, {40, 40, 20, 20}, 9600},     // a hole inside
        {{0, 0, 100, 100}, {50, -10, 100, 50}, 8000},   // a corner
        {{0, 0, 100, 100}, {0, 30, 100, 10}, 9000},     // a band across
    };
    for (const Case& c : cases) {
        std::vector<SDL_Rect> out;
        sdl::DirtyRegion::Subtract(c.r, c.hole, out);
        long area = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            area += sdl::Area(out[i]);
            EXPECT_TRUE(sdl::Contains(c.r, out[i]));
            EXPECT_FALSE(sdl::Overlaps(out[i], c.hole));
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                EXPECT_FALSE(sdl::Overlaps(out[i], out[j]));
            }
        }
        EXPECT_EQ(area, c.area) << c.hole.x << "," << c.hole.y;
    }
}

}  // namespace
}  // namespace vexlo::platform
