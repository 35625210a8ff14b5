// Sprite rasterisation: once per quantised size, the quantisation itself, limits, bad art,
// animations drawn from the picture they reach, pictures made ahead on the worker.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/os/Log.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteTextureCache.h"
#include "platform/sdl/SvgRasteriser.h"
#include "support/SdlTestSupport.h"

namespace vexlo::platform {
namespace {

struct CacheFixture {
    testing::ArtFolder art;
    sdl::SdlContext context{true};
    sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    SpriteLibrary library{art.path()};
    sdl::SpriteTextureCache cache{renderer.get(), library};

    Vector2 TextureSize(SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return {float(w), float(h)};
    }
};

TEST(SpriteTextureCache, SameSizeIsRasterisedOnce) {
    CacheFixture f;
    const Sprite marked = f.library.Get("marked");
    SDL_Texture* a = f.cache.Get(marked, {200, 100});
    SDL_Texture* b = f.cache.Get(marked, {200, 100});
    SDL_Texture* c = f.cache.Get(marked, {206, 103});  // same step
    EXPECT_EQ(f.cache.rasterisations(), 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(f.TextureSize(a), (Vector2{200, 100}));
    // Pivot and tint are not part of the picture: the same texture.
    EXPECT_EQ(f.cache.Get(marked.WithPivot(Sprite::kTopLeft), {200, 100}), a);
    // Twice the size is another step: one more rasterisation, at least as big as asked.
    SDL_Texture* big = f.cache.Get(marked, {400, 200});
    EXPECT_NE(big, a);
    EXPECT_EQ(f.cache.rasterisations(), 2);
    EXPECT_LT(f.TextureSize(big).x, 400 * 1.2f);
    EXPECT_GE(f.TextureSize(big).x, 400 * 0.955f);
    // A non-uniform stretch rasterises for the larger factor.
    SDL_Texture* tall = f.cache.Get(marked, {200, 300});
    EXPECT_GE(f.TextureSize(tall).y, 300 * 0.955f);
}

TEST(SpriteTextureCache, ScaleStepsAreQuarterOctaves) {
    using C = sdl::SpriteTextureCache;
    struct Case {
        float scale;
        int step;
    };
    const Case cases[] = {
        {1.0f, 0},           {1.0000001f, 0},   {1.04f, 0},          {1.1f, 1},  {1.2f, 1},
        {1.25f, 2},          {2.0f, 4},         {0.9f, 0},           {0.5f, -4}, {0.45f, -4},
        {0.0f, C::kMinStep}, {-3, C::kMinStep}, {1e-9f, C::kMinStep}};
    for (const Case& c : cases) EXPECT_EQ(C::StepFor(c.scale), c.step) << c.scale;
    EXPECT_EQ(C::StepFor(std::numeric_limits<float>::infinity()), C::kMinStep);
    // The texture is never more than 4.5% smaller than asked.
    for (float s = 0.05f; s < 8; s *= 1.013f) EXPECT_GE(C::ScaleOf(C::StepFor(s)), s * 0.955f) << s;
}

TEST(SpriteTextureCache, HugeSizesStayUnderTheTextureLimit) {
    CacheFixture f;
    SDL_Texture* t = f.cache.Get(f.library.Get("red"), {1e7f, 1e7f});
    ASSERT_NE(t, nullptr);
    EXPECT_LE(f.TextureSize(t).x, sdl::SpriteTextureCache::kMaxTextureSide);
    EXPECT_NE(f.cache.Get(f.library.Get("red"), {0, 0}), nullptr);
}

// The texture is made at the size the sprite is drawn (its viewBox scaled), whatever the file's
// width and height attributes say: a thin tall attribute box was rasterised 40 times taller
// than drawn (and a larger one asked for gigabytes).
TEST(SpriteTextureCache, AttributesThatDisagreeWithTheViewBoxAreNotRasterisedAtTheirSize) {
    CacheFixture f;
    f.art.Write("lying",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"40\" "
                "viewBox=\"0 0 100 100\"><rect width=\"100\" height=\"100\" fill=\"red\"/></svg>");
    const Sprite lying = f.library.Get("lying");
    EXPECT_EQ(lying.pixelSize, (Vector2{100, 100}));
    SDL_Texture* t = f.cache.Get(lying, {200, 200});
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t, f.cache.Placeholder());
    EXPECT_LE(f.TextureSize(t).x, 210);
    EXPECT_LE(f.TextureSize(t).y, 210);
}

TEST(SpriteTextureCache, BadArtGivesThePlaceholderWithOneLogLine) {
    CacheFixture f;
    f.art.Write("broken", "<svg this is not svg");
    f.art.Write("empty", "");
    f.art.Write("cut", "<svg width=\"10\" height=\"10\"><path d=\"M 0 0 L 5");
    Log::Capture log;
    Sprite ghost;
    ghost.name = "ghost";  // made by hand, never through the library
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.cache.Get(ghost, {100, 100}), f.cache.Placeholder());
        EXPECT_EQ(f.cache.Get(f.library.Get("broken"), {100, 100}), f.cache.Placeholder());
        EXPECT_EQ(f.cache.Get(f.library.Get("empty"), {100, 100}), f.cache.Placeholder());
        EXPECT_EQ(f.cache.Get(f.library.Get("../escape"), {100, 100}), f.cache.Placeholder());
    }
    EXPECT_EQ(log.Count("Sprite art not found: "), 1u);  // ghost
    EXPECT_EQ(log.Count("ghost"), 1u);
    EXPECT_EQ(log.Count("broken"), 2u);  // no size, then unreadable
    EXPECT_EQ(log.Count("escape"), 1u);
    // A cut-off file with a proper root draws what it can (here: nothing visible), no crash.
    EXPECT_NE(f.cache.Get(f.library.Get("cut"), {10, 10}), nullptr);
    EXPECT_NE(f.cache.Placeholder(), nullptr);
}

TEST(SpriteTextureCache, TexturesUnusedForLongAreFreed) {
    CacheFixture f;
    const Sprite red = f.library.Get("red");
    const Sprite blue = f.library.Get("blue");
    f.cache.Get(red, {100, 100});
    f.cache.Get(blue, {100, 100});
    for (int frame = 0; frame < sdl::SpriteTextureCache::kEvictFrames + 120; ++frame) {
        f.cache.BeginFrame();
        f.cache.Get(red, {100, 100});
    }
    EXPECT_EQ(f.cache.size(), 1);
    EXPECT_EQ(f.cache.rasterisations(), 2);
}

TEST(SpriteTextureCache, AScaleAnimationIsDrawnFromThePictureItReaches) {
    CacheFixture f;
    const Sprite marked = f.library.Get("marked");
    // A pop from a tenth of its size to full size: one picture, at full size, for every frame.
    SDL_Texture* first = f.cache.FindAnimated(marked, {20, 10}, 10).texture;
    EXPECT_EQ(f.TextureSize(first), (Vector2{200, 100}));
    for (float size = 20; size <= 200; size += 15) {
        EXPECT_EQ(f.cache.FindAnimated(marked, {size, size / 2}, 200 / size).texture, first);
    }
    // At rest at full size: that very picture.
    EXPECT_EQ(f.cache.Get(marked, {200, 100}), first);
    // Shrinking away (it reaches no larger size): the picture it has, not one per step.
    for (float size = 200; size > 5; size *= 0.8f) {
        EXPECT_EQ(f.cache.FindAnimated(marked, {size, size / 2}, 1).texture, first);
    }
    EXPECT_EQ(f.cache.rasterisations(), 1);
}

TEST(SpriteTextureCache, OneArtStretchedToOtherSizesHasPicturesOfItsOwn) {
    // A cell's art drawn as a whole board (its sprite's size set to the board's) must not take
    // the picture made for the cell at the same scale step, nor the other way round.
    CacheFixture f;
    const Sprite cell = f.library.Get("red");
    Sprite board = cell;
    board.pixelSize = {600, 600};
    SDL_Texture* small = f.cache.Get(cell, {100, 100});
    SDL_Texture* large = f.cache.Get(board, {600, 600});
    EXPECT_NE(small, large);
    EXPECT_EQ(f.TextureSize(small), (Vector2{100, 100}));
    EXPECT_EQ(f.TextureSize(large), (Vector2{600, 600}));
}

TEST(SpriteTextureCache, ArtStretchedFarBeyondItsShapeIsMadeAtTheShapeItShows) {
    CacheFixture f;
    const Sprite marked = f.library.Get("marked");  // 200 x 100
    // A band across the screen: each side at its own step, not 2000 x 1000 to cover the width.
    const Vector2 band = f.TextureSize(f.cache.Get(marked, {2000, 50}));
    EXPECT_GE(band.x, 2000 * 0.955f);
    EXPECT_LT(band.x, 2000 * 1.2f);
    EXPECT_GE(band.y, 50 * 0.955f);
    EXPECT_LT(band.y, 50 * 1.2f);
    // Within an octave of its shape it keeps its shape, covering the larger factor.
    EXPECT_EQ(f.TextureSize(f.cache.Get(marked, {200, 150})), (Vector2{337, 169}));
}

TEST(SvgRasteriser, AStretchedBoxGetsTheArtStretchedOverIt) {
    const sdl::SvgRasteriser::Result r =
        sdl::SvgRasteriser::Rasterise(testing::MarkedSvg(200, 100), 2000, 40);
    ASSERT_TRUE(r.surface);
    EXPECT_EQ(r.surface->w, 2000);
    EXPECT_EQ(r.surface->h, 40);
    EXPECT_TRUE(r.opaque);
    SDL_LockSurface(r.surface.get());
    const auto at = [&](int x, int y) {
        Uint8 red, green, blue, alpha;
        SDL_GetRGBA(static_cast<const Uint32*>(r.surface->pixels)[y * r.surface->pitch / 4 + x],
                    r.surface->format, &red, &green, &blue, &alpha);
        return std::array<int, 3>{red, green, blue};
    };
    // Red left half, blue right half, the green band along the top quarter.
    EXPECT_EQ(at(10, 30), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(at(1990, 30), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(at(1000, 4), (std::array<int, 3>{0, 255, 0}));
    SDL_UnlockSurface(r.surface.get());
}

TEST(SpriteTextureCache, PicturesAskedForAheadAreReadyWhenShown) {
    CacheFixture f;
    const Sprite marked = f.library.Get("marked");
    f.cache.Prepare(marked, {400, 200});
    f.cache.Prepare(marked, {400, 200});  // once
    // Ready by a later frame, or taken back and made when asked for now: the same picture.
    SDL_Texture* shown = f.cache.Get(marked, {400, 200});
    EXPECT_EQ(f.TextureSize(shown), (Vector2{400, 200}));
    EXPECT_EQ(f.cache.rasterisations(), 1);
    f.cache.BeginFrame();
    EXPECT_EQ(f.cache.Get(marked, {400, 200}), shown);
    // Art that cannot be read is never queued (its library reported it).
    Log::Capture log;
    f.cache.Prepare(f.library.Get("missing"), {100, 100});
    f.cache.BeginFrame();
    EXPECT_EQ(f.cache.rasterisations(), 1);
}

// A fade copies an opaque picture from its twin without alpha: the same picture, blended as the
// picture itself blends (the two ways round the same value by at most one step).
TEST(SpriteTextureCache, OpaquePicturesHaveATwinWithoutAlphaForFades) {
    CacheFixture f;
    f.art.Write("glass",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                "<rect width=\"64\" height=\"64\" fill=\"#FF8000\" "
                "fill-opacity=\"0.5\"/></svg>");
    EXPECT_EQ(f.cache.Find(f.library.Get("glass"), {64, 64}, nullptr, true).solid, nullptr);
    // Made only once the picture is drawn faded.
    EXPECT_EQ(f.cache.Find(f.library.Get("red"), {100, 100}).solid, nullptr);
    const sdl::Picture red = f.cache.Find(f.library.Get("red"), {100, 100}, nullptr, true);
    ASSERT_NE(red.solid, nullptr);
    Uint32 format = 0;
    SDL_QueryTexture(red.solid, &format, nullptr, nullptr, nullptr);
    EXPECT_FALSE(SDL_ISPIXELFORMAT_ALPHA(format));
    EXPECT_EQ(f.TextureSize(red.solid), f.TextureSize(red.texture));
    // Each drawn at half alpha over grey.
    auto faded = [&](SDL_Texture* t) {
        SDL_SetRenderDrawColor(f.renderer.get(), 100, 100, 100, 255);
        SDL_RenderClear(f.renderer.get());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, 128);
        const SDL_Rect dst{0, 0, 100, 100};
        SDL_RenderCopy(f.renderer.get(), t, nullptr, &dst);
        SDL_RenderFlush(f.renderer.get());
        const auto* p = static_cast<const Uint8*>(f.surface->pixels);
        return std::vector<Uint8>(p, p + f.surface->pitch * 32);
    };
    const std::vector<Uint8> a = faded(red.texture);
    const std::vector<Uint8> b = faded(red.solid);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_LE(std::abs(int(a[i]) - int(b[i])), 1) << "byte " << i;
        if (std::abs(int(a[i]) - int(b[i])) > 1) break;
    }
    // Grey faded half way to red.
    EXPECT_NEAR(b[f.surface->pitch * 20 + 0], (255 + 100) / 2, 2);
}

TEST(SvgRasteriser, MadeAheadEqualsMadeNowAndStopsWithWorkQueued) {
    const auto svg = std::make_shared<const std::string>(testing::MarkedSvg(200, 100));
    const sdl::SvgRasteriser::Result direct = sdl::SvgRasteriser::Rasterise(*svg, 300, 150);
    ASSERT_TRUE(direct.surface);
    auto pixels = [](const sdl::SvgRasteriser::Result& r) {
        const auto* p = static_cast<const Uint8*>(r.surface->pixels);
        return std::vector<Uint8>(p, p + r.surface->pitch * r.surface->h);
    };
    {
        sdl::SvgRasteriser worker;
        for (int w = 100; w < 140; ++w) worker.Ahead({"marked", w, w / 2}, svg);
        worker.Ahead({"marked", 300, 150}, svg);
        const sdl::SvgRasteriser::Result now = worker.Now({"marked", 300, 150}, svg);
        ASSERT_TRUE(now.surface);
        EXPECT_EQ(pixels(now), pixels(direct));
        EXPECT_TRUE(now.opaque);
        EXPECT_EQ(now.inner.w, 300);
        // Leaving with most of the queue undone stops the worker without waiting for it.
    }
}

TEST(SvgRasteriser, TheOpaqueInsideOfARoundedPicture) {
    const std::string rounded =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"60\" "
        "viewBox=\"0 0 100 60\"><rect x=\"0\" y=\"0\" width=\"100\" height=\"60\" rx=\"12\" "
        "fill=\"#2040A0\"/></svg>";
    const sdl::SvgRasteriser::Result r = sdl::SvgRasteriser::Rasterise(rounded, 100, 60);
    ASSERT_TRUE(r.surface);
    EXPECT_FALSE(r.opaque);
    // Inset alike from every side, clear of the corners, and fully opaque.
    EXPECT_EQ(r.inner.x, r.inner.y);
    EXPECT_GT(r.inner.x, 0);
    EXPECT_LT(r.inner.x, 12);
    EXPECT_EQ(r.inner.w, 100 - 2 * r.inner.x);
    SDL_LockSurface(r.surface.get());
    for (int y = r.inner.y; y < r.inner.y + r.inner.h; ++y) {
        for (int x = r.inner.x; x < r.inner.x + r.inner.w; ++x) {
            Uint8 red, green, blue, alpha;
            const auto* row = static_cast<const Uint8*>(r.surface->pixels) + y * r.surface->pitch;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], r.surface->format, &red, &green,
                        &blue, &alpha);
            ASSERT_EQ(alpha, 255) << x << "," << y;
        }
    }
    SDL_UnlockSurface(r.surface.get());
}

}  // namespace
}  // namespace vexlo::platform
