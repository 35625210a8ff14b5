// Sprite rasterisation: once per quantised size, the quantisation itself, limits, bad art.
#include <gtest/gtest.h>

#include "platform/os/Log.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteTextureCache.h"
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

}  // namespace
}  // namespace vexlo::platform
