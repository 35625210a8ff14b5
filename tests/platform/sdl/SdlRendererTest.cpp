// Text through the SDL renderer: the texture cache's rebuild rules, Vietnamese glyphs, anchors,
// wrapping, and the placeholder when the font is missing. Drawn into a software surface.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "platform/os/Log.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlRenderer.h"

namespace vexlo::platform {
namespace {

// Draws text with the real renderer into a 400 by 300 memory surface and judges the result by its
// pixels, the cache's build counter and the log. Each test makes its own Canvas, which starts out
// black, draws through g, and where pixels matter measures them with InkIn, which reads them one
// at a time through Pixel. Boxes and pixel positions both count y upwards from the bottom, so a
// box given to DrawText can be handed to InkIn unchanged.
constexpr int kW = 400;
constexpr int kH = 300;

// A software renderer over a surface, with the fonts of the given folders (default: system).
struct Canvas {
    // The members are built in this order and each needs the ones above it: g comes last because
    // it takes the renderer, the sprites and the fonts. Destruction runs backwards, so the
    // renderer goes while the surface it draws into still exists.
    sdl::SdlContext context{true};
    sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
    sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    SpriteLibrary sprites{"/nonexistent"};
    sdl::FontLibrary fonts;
    sdl::SdlRenderer g{renderer.get(), sprites, fonts};

    explicit Canvas(sdl::FontLibrary f = sdl::FontLibrary()) : fonts(std::move(f)) {
        g.SetOutputSize({kW, kH});
        g.Clear(Color::Black());
    }
    // Pixel at screen coordinates (origin bottom-left).
    Color Pixel(int x, int y) {
        // SDL may hold draw calls in a queue; without the flush the surface could still show the
        // state before them.
        SDL_RenderFlush(renderer.get());
        // Surface rows run from the top, so y is turned over: y 0 reads row 299. RGBA32 fixes the
        // byte order in memory, so p[0] is red on any machine. The range is not checked: x must be
        // 0 to 399 and y 0 to 299.
        const auto* p =
            static_cast<const Uint8*>(surface->pixels) + (kH - 1 - y) * surface->pitch + x * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    // Lit (not black) pixels inside a box, and their horizontal and vertical extent.
    struct Ink {
        int count = 0;
        // The extents start inside out, so the first lit pixel sets all four. Without ink they
        // stay that way, so look at count first.
        int minX = kW, maxX = -1, minY = kH, maxY = -1;
    };
    Ink InkIn(const ScreenRect& r) {
        Ink ink;
        for (int y = int(r.y); y < int(r.y + r.height); ++y) {
            for (int x = int(r.x); x < int(r.x + r.width); ++x) {
                const Color c = Pixel(x, y);
                // Leaves out the faintest pixels of smoothed edges: 25 in each channel adds up to
                // 0.294 and is skipped, 26 gives 0.306 and counts.
                if (c.r + c.g + c.b < 0.3f) continue;
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
        return ink;
    }
};

constexpr ScreenRect kWhole{0, 0, kW, kH};

TextStyle White(float size = 28, TextAnchor anchor = TextAnchor::MiddleCenter) {
    TextStyle s;
    s.fontSize = size;
    s.color = Color::White();
    s.anchor = anchor;
    return s;
}

TEST(SdlRenderer, TextIsRebuiltOnlyWhenTextSizeOrColourChange) {
    Canvas c;
    const auto builds = [&] { return c.g.textCache().builds(); };
    TextStyle style = White();
    c.g.DrawText("Level 12", style, {10, 10, 300, 60});
    EXPECT_EQ(builds(), 1);
    c.g.DrawText("Level 12", style, {50, 120, 300, 60});  // moved
    // Only alpha changes here and the count stays at 1, while the new red, green and blue further
    // down cost a build. A fade can so use one texture throughout.
    style.color.a = 0.3f;                                 // faded
    c.g.DrawText("Level 12", style, {50, 120, 300, 60});
    EXPECT_EQ(builds(), 1);
    style.color = {1, 0.8f, 0.2f, 1};
    c.g.DrawText("Level 12", style, {50, 120, 300, 60});
    EXPECT_EQ(builds(), 2);
    style.fontSize = 40;
    c.g.DrawText("Level 12", style, {50, 120, 300, 60});
    EXPECT_EQ(builds(), 3);
    c.g.DrawText("Level 13", style, {50, 120, 300, 60});
    EXPECT_EQ(builds(), 4);
    c.g.DrawText("Level 12", White(), {10, 10, 300, 60});  // the first one is still cached
    EXPECT_EQ(builds(), 4);
    // Sizes that round to the same pixel size share a texture.
    const TextStyle a = White(27.8f);
    const TextStyle b = White(28.2f);
    EXPECT_EQ(sdl::SdlRenderer::KeyFor("x", a, 0), sdl::SdlRenderer::KeyFor("x", b, 0));
}

TEST(SdlRenderer, VietnameseTextRendersWithItsMarks) {
    Canvas c;
    // The marked text gets the upper half and the plain one the lower half, so each is measured
    // alone on one canvas.
    c.g.DrawText("Tiếng Việt", White(40), {0, 150, kW, 150});
    c.g.DrawText("Tieng Viet", White(40), {0, 0, kW, 150});
    const auto vi = c.InkIn({0, 150, kW, 150});
    const auto plain = c.InkIn({0, 0, kW, 150});
    EXPECT_GT(vi.count, 300);
    // Same letters, plus diacritics above and below: more ink and a taller block.
    EXPECT_GT(vi.count, plain.count + 20);
    EXPECT_GT(vi.maxY - vi.minY, plain.maxY - plain.minY);
    const Vector2 size = c.g.MeasureText("Chơi lại – Tiếp tục", White(), 0);
    EXPECT_GT(size.x, 100);
    EXPECT_GT(size.y, 20);
}

TEST(SdlRenderer, AnchorsPlaceTheTextInsideItsBox) {
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2}, {TextAnchor::UpperRight, 2, 0},
                          {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::MiddleLeft, 0, 1}};
    const ScreenRect box{20, 20, 360, 260};
    for (const Case& k : cases) {
        // A new canvas for each anchor, or the ink of earlier cases would widen the extent.
        Canvas c;
        c.g.DrawText("HIH", White(32, k.anchor), box);
        const auto ink = c.InkIn(kWhole);
        SCOPED_TRACE(static_cast<int>(k.anchor));
        // Has to come before the midpoints: with no ink they would be 199.5 and 149.5, which would
        // pass for centred text.
        ASSERT_GT(ink.count, 50);
        const float midX = (ink.minX + ink.maxX) / 2.0f;
        const float midY = (ink.minY + ink.maxY) / 2.0f;
        // For this box the targets are x 60, 200 and 340, give or take 40, and y 260, 150 and 40,
        // give or take 20. The ranges do not overlap, so text in a wrong column or row fails.
        const float wantX[] = {box.x + 40, box.x + box.width / 2, box.x + box.width - 40};
        const float wantY[] = {box.y + box.height - 20, box.y + box.height / 2, box.y + 20};
        EXPECT_NEAR(midX, wantX[k.column], 40);
        EXPECT_NEAR(midY, wantY[k.row], 20);
        EXPECT_GE(ink.minX, int(box.x));
        EXPECT_LE(ink.maxX, int(box.x + box.width));
    }
}

TEST(SdlRenderer, LongTextWrapsAtTheBoxWidth) {
    Canvas c;
    const char* sentence = "Slide the red block to the exit on the right side of the board";
    const Vector2 oneLine = c.g.MeasureText(sentence, White(20), 0);
    const Vector2 wrapped = c.g.MeasureText(sentence, White(20), 200);
    EXPECT_GT(oneLine.x, 400);
    EXPECT_LE(wrapped.x, 200);
    // Over 400 of text in lines of at most 200 needs at least three of them.
    EXPECT_GE(wrapped.y, 3 * oneLine.y);
    // Explicit line breaks always break.
    EXPECT_GE(c.g.MeasureText("one\ntwo", White(20), 0).y, 2 * oneLine.y - 2);
    c.g.DrawText(sentence, White(20), {100, 20, 200, 260});
    const auto ink = c.InkIn(kWhole);
    EXPECT_GE(ink.minX, 100);
    EXPECT_LE(ink.maxX, 300);
}

TEST(SdlRenderer, MissingFontDrawsAPlaceholderAndLogsOnce) {
    Log::Capture log;
    // Declared before the canvas, so the folder outlives the font library that was given its path.
    test::TempDir empty;
    Canvas c(sdl::FontLibrary({empty.Path()}));
    c.g.DrawText("Hello", White(30), {0, 0, kW, kH});
    c.g.DrawText("Hello again", White(30), {0, 0, kW, 100});
    EXPECT_EQ(log.Count("Font not found: DejaVuSans.ttf"), 1u);
    const auto ink = c.InkIn(kWhole);
    EXPECT_GT(ink.count, 100);  // the magenta checker
    const Vector2 size = c.g.MeasureText("Hello", White(30), 0);
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
}

TEST(SdlRenderer, BadTextNeverBreaksDrawing) {
    Canvas c;
    c.g.DrawText("\xff\xfe broken \xc3", White(), {0, 0, kW, kH});  // not UTF-8
    Log::Capture log;
    c.g.DrawText(std::string(20000, 'W'), White(500), {0, 0, kW, kH});             // far too big
    c.g.DrawText(std::string(3000, 'i') + "\xc3\xa9", White(20), {0, 0, kW, kH});  // cut
    // Covers both long draws: one is refused with this line and the other must not add a second.
    EXPECT_EQ(log.Count("Text too large to draw"), 1u);
    c.g.DrawText("", White(), {0, 0, kW, kH});
    c.g.DrawText("tiny", White(-3), {0, 0, 0, 0});
    // NaN compares false with every number, so a plain upper or lower limit on the size can let it
    // through.
    c.g.DrawText("x", White(std::nanf("")), {0, 0, kW, kH});
    EXPECT_EQ(c.g.MeasureText("", White(), 0).x, 0);
    c.g.DrawText("still fine", White(), {0, 0, kW, kH});
    EXPECT_GT(c.InkIn(kWhole).count, 50);
}

}  // namespace
}  // namespace vexlo::platform
