// A picture drawn stretched and cut from its kept stretched copy gives, inside the cut, the
// pixels of the whole stretched call, for every blend, tint and place a game screen uses; and
// the copies live exactly as long as a frame draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/SdlContext.h"
#include "platform/sdl/StretchedCopies.h"
#include "platform/sdl/SvgRasteriser.h"
#include "support/SdlTestSupport.h"

namespace vexlo::platform {
namespace {

// Checks that a cut from a ready-stretched copy can stand in for the stretched call without
// changing a byte. Stage draws a call over a fixed background and returns the frame's bytes, so
// two ways of drawing are compared as plain vectors. Cut turns a DrawOp that cannot be clipped
// into one that can, using a copy it already has or, if its flag allows, making one. KeepOnly then
// drops the copies that the given calls do not use.
constexpr int kW = 300;
constexpr int kH = 240;
constexpr SDL_Point kFrame{kW, kH};

constexpr const char* kGlass =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"50\" viewBox=\"0 0 90 50\">"
    "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" "
    "stop-color=\"#F04020\" stop-opacity=\"0.2\"/><stop offset=\"1\" stop-color=\"#2060F0\"/>"
    "</linearGradient></defs><rect x=\"3\" y=\"2\" width=\"84\" height=\"46\" rx=\"11\" "
    "fill=\"url(#g)\"/><circle cx=\"30\" cy=\"25\" r=\"9\" fill=\"#FFFFFF\" "
    "opacity=\"0.6\"/></svg>";

struct Stage {
    // The textures belong to the renderer, so they are declared after it and are destroyed before
    // it.
    sdl::SdlContext context{true};
    sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
    sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    sdl::TexturePtr picture;
    sdl::TexturePtr below;

    Stage() {
        sdl::SurfacePtr art =
            sdl::SvgRasteriser::Rasterise(testing::MarkedSvg(90, 50), 90, 50).surface;
        // See-through, with soft edges: blending shows any sample or rounding that differs.
        sdl::SurfacePtr glass = sdl::SvgRasteriser::Rasterise(kGlass, 90, 50).surface;
        picture.reset(SDL_CreateTextureFromSurface(renderer.get(), glass.get()));
        // Only picture is set to linear scaling. The second test uses below, left as it was
        // created, as the texture that must get no copy.
        SDL_SetTextureScaleMode(picture.get(), SDL_ScaleModeLinear);
        below.reset(SDL_CreateTextureFromSurface(renderer.get(), art.get()));
    }
    // Something to blend over, then the call, cut by clip when given.
    std::vector<Uint8> Draw(const sdl::DrawOp& op, const SDL_Rect* clip) {
        // The background is drawn without a clip, so it is the same in each call. Only op is
        // limited, and the clip is lifted again afterwards so that it does not carry over.
        SDL_RenderSetClipRect(renderer.get(), nullptr);
        sdl::DrawOp::Clear({20, 40, 60, 255}, kFrame).Run(renderer.get());
        sdl::DrawOp::Copy({below.get()}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, nullptr,
                          {0, 0, kW, kH}, kFrame)
            .Run(renderer.get());
        SDL_RenderSetClipRect(renderer.get(), clip);
        op.Run(renderer.get());
        SDL_RenderSetClipRect(renderer.get(), nullptr);
        SDL_RenderFlush(renderer.get());
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        // Returns a copy of the pixels, because the next Draw overwrites the surface.
        return std::vector<Uint8>(p, p + surface->pitch * kH);
    }
    Uint32 format() const { return surface->format->format; }
};

TEST(StretchedCopies, ACutFromTheStretchedPictureEqualsTheWholeCall) {
    Stage s;
    sdl::StretchedCopies copies(s.renderer.get());
    const SDL_Rect part{10, 5, 60, 40};
    struct Case {
        SDL_BlendMode blend;
        SDL_Color mod;
        bool wholeSource;
        SDL_FRect dst;
        bool turnedCall;  // drawn as a copy with no turn
    };
    // The second and sixth targets, 75 by 41 and 57 by 33, shrink the picture and the others
    // enlarge it. All lie inside the 300 by 240 frame, as Cut turns down a call that leaves it;
    // the third comes close, ending at x 293.9.
    const Case cases[] = {
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, true, {13.4f, 21.7f, 181.6f, 97.2f}, false},
        {SDL_BLENDMODE_BLEND, {255, 200, 150, 122}, true, {40.0f, 30.0f, 75.0f, 41.0f}, true},
        {SDL_BLENDMODE_NONE, {255, 255, 255, 255}, true, {3.9f, 100.2f, 290.0f, 101.0f}, false},
        {SDL_BLENDMODE_NONE, {180, 255, 90, 255}, false, {60.5f, 10.5f, 150.5f, 200.5f}, true},
        {SDL_BLENDMODE_ADD, {255, 255, 255, 200}, false, {0.0f, 0.0f, 299.0f, 239.0f}, false},
        {SDL_BLENDMODE_MOD, {200, 200, 255, 255}, true, {100.0f, 50.0f, 57.0f, 33.0f}, false},
    };
    const SDL_Rect clips[] = {
        {13, 7, 101, 77}, {150, 100, 37, 111}, {0, 200, 300, 40}, {71, 0, 9, 240}};
    for (const Case& c : cases) {
        const SDL_Rect src = c.wholeSource ? SDL_Rect{0, 0, 90, 50} : part;
        const sdl::DrawOp op =
            c.turnedCall ? sdl::DrawOp::CopyEx({s.picture.get()}, c.blend, c.mod, src, c.dst, 0,
                                               SDL_FLIP_NONE, kFrame)
                         : sdl::DrawOp::Copy({s.picture.get()}, c.blend, c.mod,
                                             c.wholeSource ? nullptr : &part, c.dst, kFrame);
        // The premise of the test: the stretched call itself may not be clipped, which is why a
        // cut is needed.
        ASSERT_FALSE(op.clippable);
        sdl::DrawOp cut;
        ASSERT_TRUE(copies.Cut(op, s.format(), kFrame, true, &cut));
        EXPECT_TRUE(cut.clippable);
        const std::vector<Uint8> whole = s.Draw(op, nullptr);
        // Without a clip the entire frame has to match. With one, only the rows inside it are
        // compared, since outside it the frame holds just the background.
        EXPECT_EQ(s.Draw(cut, nullptr), whole) << "blend " << c.blend;
        for (const SDL_Rect& clip : clips) {
            const std::vector<Uint8> drawn = s.Draw(cut, &clip);
            for (int y = clip.y; y < clip.y + clip.h; ++y) {
                // Byte offset of the clip's left edge in this row. For the first clip and a pitch
                // of 1200, row 7 starts at 7 * 1200 + 13 * 4 = 8452, and 101 * 4 = 404 bytes are
                // compared.
                const auto at = static_cast<std::size_t>(y * s.surface->pitch + clip.x * 4);
                ASSERT_TRUE(std::equal(whole.begin() + at, whole.begin() + at + clip.w * 4,
                                       drawn.begin() + at))
                    << "blend " << c.blend << ", row " << y << " of the cut at " << clip.x << ","
                    << clip.y;
            }
        }
    }
}

TEST(StretchedCopies, OnlyStretchedCallsOnTheFrameAndOnlyWhileAFrameDrawsThem) {
    Stage s;
    sdl::StretchedCopies copies(s.renderer.get());
    sdl::DrawOp cut;
    const auto copy = [&](SDL_Texture* t, SDL_FRect dst) {
        return sdl::DrawOp::Copy({t}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, nullptr, dst,
                                 kFrame);
    };
    // Its own size, off the frame, or sampled to the nearest pixel by the blit: none.
    EXPECT_FALSE(
        copies.Cut(copy(s.picture.get(), {10.5f, 10, 90, 50}), s.format(), kFrame, true, &cut));
    EXPECT_FALSE(
        copies.Cut(copy(s.picture.get(), {-3, 10, 120, 50}), s.format(), kFrame, true, &cut));
    EXPECT_FALSE(
        copies.Cut(copy(s.below.get(), {10, 10, 120, 50}), s.format(), kFrame, true, &cut));
    // The refused calls left nothing behind, although each had the flag that allows making a copy.
    EXPECT_EQ(copies.count(), 0u);
    // Not made unless asked; found again with another tint or place; dropped with the call.
    const sdl::DrawOp grown = copy(s.picture.get(), {10, 10, 120, 60});
    EXPECT_FALSE(copies.Cut(grown, s.format(), kFrame, false, &cut));
    EXPECT_TRUE(copies.Cut(grown, s.format(), kFrame, true, &cut));
    sdl::DrawOp faded = copy(s.picture.get(), {50.3f, 80.9f, 120.4f, 60.2f});
    faded.color.a = 90;
    // The flag is off, so this succeeds only by finding the copy made for grown: 120.4 by 60.2
    // comes down to the same 120 by 60.
    EXPECT_TRUE(copies.Cut(faded, s.format(), kFrame, false, &cut));
    EXPECT_EQ(copies.count(), 1u);
    // The copy stays because faded still uses it, though grown, which made it, is not in the list.
    // The 121 by 60 call has no copy and KeepOnly does not make one, so the count stays at 1.
    copies.KeepOnly({faded, copy(s.picture.get(), {10, 10, 121, 60})});
    EXPECT_EQ(copies.count(), 1u);
    // One pixel of width makes it another size, so this call does not keep the 120 by 60 copy.
    copies.KeepOnly({copy(s.picture.get(), {10, 10, 121, 60})});
    EXPECT_EQ(copies.count(), 0u);
}

}  // namespace
}  // namespace vexlo::platform
