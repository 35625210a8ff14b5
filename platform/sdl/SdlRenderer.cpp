// Quads become two triangles (0,1,2) and (0,2,3) in the picture's corner order.
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace vexlo::platform::sdl {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdlColor(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

TextKey::Align AlignOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextKey::Align::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextKey::Align::Right;
        default:
            return TextKey::Align::Left;
    }
}

// Finite and within reach of the renderer's integer maths.
bool Finite(const Quad& q) {
    constexpr float kFar = 1e6f;
    return std::all_of(q.corners.begin(), q.corners.end(), [](const Vector2& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= kFar &&
               std::abs(p.y) <= kFar;
    });
}

// Touching the frame at all.
bool OnFrame(const Quad& q, Vector2 frame) {
    float lox = q.corners[0].x, loy = q.corners[0].y, hix = lox, hiy = loy;
    for (const Vector2& p : q.corners) {
        lox = std::min(lox, p.x);
        loy = std::min(loy, p.y);
        hix = std::max(hix, p.x);
        hiy = std::max(hiy, p.y);
    }
    return hix >= 0 && hiy >= 0 && lox <= frame.x && loy <= frame.y;
}

bool Drawable(const Quad& q, Vector2 frame) {
    return Finite(q) && OnFrame(q, frame);
}

// 0 top, 1 middle, 2 bottom.
int RowOf(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SpriteLibrary& sprites, FontLibrary& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      spriteCache_(renderer, sprites),
      textCache_(renderer, fonts) {}

void SdlRenderer::BeginFrame() {
    spriteCache_.BeginFrame();
    textCache_.BeginFrame();
    fonts_.BeginFrame();
    ops_.clear();
}

SDL_Point SdlRenderer::Frame() const {
    return {static_cast<int>(size_.x), static_cast<int>(size_.y)};
}

void SdlRenderer::Push(const DrawOp& op) {
    if (!recording_) {
        op.Run(renderer_);
        return;
    }
    ops_.push_back(op);
}

void SdlRenderer::Clear(Color color) {
    Push(DrawOp::Clear(ToSdlColor(color), Frame()));
}

// A quad whose edges run along the screen axes is a (possibly turned and mirrored) rectangle:
// drawn as a copy with a quarter-turn angle and a flip, which every renderer does quickly and
// exactly. The angle takes the picture's x axis onto the quad's; a flip fixes its y axis.
bool SdlRenderer::CopyAxisAligned(const Picture& picture, SDL_BlendMode blend, const Quad& quad,
                                  SDL_Color color, const UvRect& uv) {
    SDL_Texture* texture = picture.texture;
    const SDL_FPoint p0 = ToSdl(quad.corners[0]);
    const SDL_FPoint p1 = ToSdl(quad.corners[1]);
    const SDL_FPoint p3 = ToSdl(quad.corners[3]);
    const Vector2 u{p1.x - p0.x, p1.y - p0.y};
    const Vector2 v{p3.x - p0.x, p3.y - p0.y};
    constexpr float kEps = 1e-3f;
    const bool uHorizontal = std::abs(u.y) < kEps && std::abs(v.x) < kEps;
    const bool uVertical = std::abs(u.x) < kEps && std::abs(v.y) < kEps;
    if (!uHorizontal && !uVertical) return false;
    // Directions of the source rectangle's axes on screen (a uv flip reverses one).
    const float sx = (uHorizontal ? u.x : u.y) * (uv.u1 >= uv.u0 ? 1 : -1);
    const float sy = (uHorizontal ? v.y : v.x) * (uv.v1 >= uv.v0 ? 1 : -1);
    double angle = 0;
    bool flip = false;
    if (uHorizontal) {
        angle = sx > 0 ? 0 : 180;
        flip = (sx > 0) != (sy > 0);  // y must point down at 0, up at 180
    } else {
        angle = sx > 0 ? 90 : 270;    // x turned onto down (90) or up (270)
        flip = (sx > 0) != (sy < 0);  // y then points left at 90, right at 270
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float ua = std::min(uv.u0, uv.u1);
    const float va = std::min(uv.v0, uv.v1);
    const SDL_Rect src{static_cast<int>(std::lround(ua * tw)),
                       static_cast<int>(std::lround(va * th)),
                       static_cast<int>(std::lround(std::abs(uv.u1 - uv.u0) * tw)),
                       static_cast<int>(std::lround(std::abs(uv.v1 - uv.v0) * th))};
    const float w = std::hypot(u.x, u.y);
    const float h = std::hypot(v.x, v.y);
    const SDL_FPoint centre{(p1.x + p3.x) / 2, (p1.y + p3.y) / 2};
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    Push(DrawOp::CopyEx(picture, blend, color, src, dst, angle,
                        flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE, Frame()));
    return true;
}

void SdlRenderer::DrawTexturedQuad(const Picture& picture, SDL_BlendMode blend, const Quad& quad,
                                   SDL_Color color, const UvRect& uv) {
    if (!Drawable(quad, size_)) return;
    if (CopyAxisAligned(picture, blend, quad, color, uv)) return;
    const SDL_FPoint tex[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
    std::array<SDL_Vertex, 4> v;
    for (int i = 0; i < 4; ++i) v[i] = {ToSdl(quad.corners[i]), color, tex[i]};
    Push(DrawOp::Geometry(picture.texture, blend, v, Frame()));
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const Quad& quad, Color tint, const UvRect& uv) {
    if (!Finite(quad)) return;
    // The whole picture's size on screen, when only part of it (uv) is shown.
    const float fu = std::max(std::abs(uv.u1 - uv.u0), 1e-3f);
    const float fv = std::max(std::abs(uv.v1 - uv.v0), 1e-3f);
    Vector2 pixels{quad.TopWidth() / fu, quad.LeftHeight() / fv};
    if (fu < 1 || fv < 1) {
        // Parts of one picture (a frame drawn in slices) share it, made at the art's own shape.
        const Vector2 art = sprite.pixelSize;
        if (art.x > 0 && art.y > 0) pixels = art * std::max(pixels.x / art.x, pixels.y / art.y);
    }
    if (preparing_ || tint.a <= 0 || !OnFrame(quad, size_)) {
        // Not on this frame (parked, see-through, on a screen not open): made meanwhile, for
        // the frame it shows in.
        spriteCache_.Prepare(sprite, pixels * std::max(1.0f, reach_));
        return;
    }
    bool opaque = false;
    const bool faded = tint.a < 1;
    Picture picture = reach_ > 0 ? spriteCache_.FindAnimated(sprite, pixels, reach_, &opaque, faded)
                                 : spriteCache_.Find(sprite, pixels, &opaque, faded);
    if (!picture.texture) {
        FillQuad(quad, {1, 0, 1, tint.a});
        return;
    }
    // Opaque art at full alpha needs no blending; a fade (alpha below 1) still blends.
    const SDL_BlendMode blend = opaque && !faded ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (opaque && faded && picture.solid) picture.texture = picture.solid;
    DrawTexturedQuad(picture, blend, quad, ToSdlColor(tint), uv);
}

void SdlRenderer::FillQuad(const Quad& quad, Color color) {
    if (preparing_ || color.a <= 0 || !Drawable(quad, size_)) return;
    std::array<SDL_Vertex, 4> v;
    const SDL_Color c = ToSdlColor(color);
    for (int i = 0; i < 4; ++i) v[i] = {ToSdl(quad.corners[i]), c, {0, 0}};
    // Untextured geometry blends by the draw blend mode, which Clear leaves at none: without
    // this a half-transparent rectangle (a dimmed screen, a fade) drew opaque in the window.
    Push(DrawOp::Geometry(nullptr, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, v,
                          Frame()));
}

TextKey SdlRenderer::KeyFor(std::string_view text, const TextStyle& style, float wrapWidth) {
    TextKey key;
    key.text = std::string(text);
    key.pixels = std::clamp(static_cast<int>(std::lround(style.fontSize)), FontLibrary::kMinPixels,
                            FontLibrary::kMaxPixels);
    key.bold = style.bold;
    key.r = Channel(style.color.r);
    key.g = Channel(style.color.g);
    key.b = Channel(style.color.b);
    key.wrapWidth = wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth))) : 0;
    key.align = AlignOf(style.anchor);
    return key;
}

Vector2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    const TextCache::Texture t = textCache_.Get(KeyFor(text, style, wrapWidth));
    return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

float SdlRenderer::TextScale(float fontSize) const {
    if (reach_ <= 0 || fontSize <= 0) return 1;
    // Growing: made once at the size it grows to. Otherwise at the next size up of a ladder
    // of half octaves, made again only when the animation passes a rung.
    if (reach_ > 1) return std::round(fontSize * reach_) / fontSize;
    const float rung = std::exp2(std::ceil(std::log2(fontSize) * 2) / 2);
    return std::max(1.0f, std::round(rung) / fontSize);
}

void SdlRenderer::DrawText(std::string_view text, const TextStyle& style, const ScreenRect& box) {
    if (preparing_ || text.empty() || style.color.a <= 0) return;
    // Scaled by k while its size animates: made at k times the size, drawn 1/k as large.
    const float k = TextScale(style.fontSize);
    TextStyle made = style;
    made.fontSize = style.fontSize * k;
    const TextCache::Texture t =
        textCache_.Get(KeyFor(text, made, style.wrap ? box.width * k : 0.0f));
    if (t.width <= 0) return;
    const float w = static_cast<float>(t.width) / k;
    const float h = static_cast<float>(t.height) / k;
    float x = box.x;
    if (AlignOf(style.anchor) == TextKey::Align::Center) x += (box.width - w) / 2;
    if (AlignOf(style.anchor) == TextKey::Align::Right) x += box.width - w;
    float y = box.y;  // bottom of the text block
    if (RowOf(style.anchor) == 0) y += box.height - h;
    if (RowOf(style.anchor) == 1) y += (box.height - h) / 2;
    // Whole pixels keep glyphs crisp (at rest, drawn at their own size).
    const Quad quad = k == 1 ? Quad::FromRect({std::round(x), std::round(y)}, {w, h})
                             : Quad::FromRect({x, y}, {w, h});
    if (!t.texture) {
        SDL_Texture* checker = spriteCache_.Placeholder();
        if (checker) {
            DrawTexturedQuad({checker}, BlendOf(checker), quad,
                             {255, 255, 255, Channel(style.color.a)}, {});
        } else {
            FillQuad(quad, {1, 0, 1, style.color.a});
        }
        return;
    }
    const SDL_FRect dst{quad.corners[0].x, size_.y - quad.corners[0].y, w, h};
    Push(DrawOp::Copy({t.texture}, BlendOf(t.texture), {255, 255, 255, Channel(style.color.a)},
                      nullptr, dst, Frame()));
}

SDL_BlendMode SdlRenderer::BlendOf(SDL_Texture* texture) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    return mode;
}

}  // namespace vexlo::platform::sdl
