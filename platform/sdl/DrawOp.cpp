// Draw calls as values: bounds from the geometry, state set in full before each call.
#include "platform/sdl/DrawOp.h"

#include <algorithm>
#include <cmath>

namespace vexlo::platform::sdl {

namespace {

// Turns each draw call into a value that can be compared with another frame's call and replayed
// later. The factories store the call's arguments and derive three facts from the geometry:
// bounds, rounded outwards so no touched pixel is missed, opaque, rounded inwards so no uncovered
// pixel is claimed, and clippable. Run sets the SDL state from the stored fields and draws, while
// operator== compares those same inputs and not the derived facts. The rectangle helpers at the
// end share one idea of emptiness, which the opaque calculation relies on.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// SDL rounds positions to whole pixels and filters across the edge pixel: a call may touch a
// pixel or so beyond its exact rectangle.
constexpr float kMargin = 2;

// Grows the rectangle by the margin, rounds outwards and cuts it to the frame. With x from 10 to
// 20 the result starts at 8 and is 14 wide. A rectangle wholly off the frame comes back as all
// zeros.
SDL_Rect Around(float x0, float y0, float x1, float y1, SDL_Point frame) {
    const int left = std::max(0, static_cast<int>(std::floor(x0 - kMargin)));
    const int top = std::max(0, static_cast<int>(std::floor(y0 - kMargin)));
    const int right = std::min(frame.x, static_cast<int>(std::ceil(x1 + kMargin)));
    const int bottom = std::min(frame.y, static_cast<int>(std::ceil(y1 + kMargin)));
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left, bottom - top};
}

// The upright box around the turned rectangle: each half extent adds up what width and height
// project onto that axis. At 90 degrees c is about 0 and s is 1, so a 100 by 50 picture gets halfW
// 25 and halfH 50.
SDL_Rect TurnedBounds(const SDL_FRect& dst, double angle, SDL_Point frame) {
    const double rad = angle * M_PI / 180.0;
    const float c = static_cast<float>(std::abs(std::cos(rad)));
    const float s = static_cast<float>(std::abs(std::sin(rad)));
    const float halfW = (dst.w * c + dst.h * s) / 2;
    const float halfH = (dst.w * s + dst.h * c) / 2;
    const float cx = dst.x + dst.w / 2;
    const float cy = dst.y + dst.h / 2;
    return Around(cx - halfW, cy - halfH, cx + halfW, cy + halfH, frame);
}

// The frame pixels wholly inside a rectangle given in fractional pixels, with a pixel to spare
// for SDL's rounding.
SDL_Rect Inside(float x0, float y0, float x1, float y1, SDL_Point frame) {
    // Rounds the opposite way from Around, because claiming too much here would let a pixel that
    // still shows what lies below count as covered. For x from 10.5 to 20.5, left is 12 and right
    // is 19.
    const int left = std::max(0, static_cast<int>(std::ceil(x0)) + 1);
    const int top = std::max(0, static_cast<int>(std::ceil(y0)) + 1);
    const int right = std::min(frame.x, static_cast<int>(std::floor(x1)) - 1);
    const int bottom = std::min(frame.y, static_cast<int>(std::floor(y1)) - 1);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left, bottom - top};
}

// The frame pixels a copy covers with the opaque `inner` part of its texture: inner taken from
// the source rectangle onto the destination, mirrored and turned a quarter at a time about the
// destination's centre as SDL does; none for other angles or a see-through alpha.
SDL_Rect OpaqueOnFrame(const SDL_Rect& inner, const SDL_Rect& src, const SDL_FRect& dst,
                       double angle, SDL_RendererFlip flip, Uint8 alpha, SDL_Point frame) {
    const SDL_Rect part = Intersection(inner, src);
    const double turns = angle / 90.0;
    // An empty inner means no opaque part is known, so it yields no cover. The size checks also
    // keep the divisions below from dividing by zero.
    if (alpha < 255 || Empty(part) || src.w <= 0 || src.h <= 0 || turns != std::floor(turns)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    const float sx = dst.w / static_cast<float>(src.w);
    const float sy = dst.h / static_cast<float>(src.h);
    // The part on the unturned destination, relative to its centre.
    float x0 = (static_cast<float>(part.x - src.x) - static_cast<float>(src.w) / 2) * sx;
    float x1 = (static_cast<float>(part.x + part.w - src.x) - static_cast<float>(src.w) / 2) * sx;
    float y0 = (static_cast<float>(part.y - src.y) - static_cast<float>(src.h) / 2) * sy;
    float y1 = (static_cast<float>(part.y + part.h - src.y) - static_cast<float>(src.h) / 2) * sy;
    if (flip & SDL_FLIP_HORIZONTAL) {
        // Mirroring negates the range, which reverses its ends, so they are swapped to keep x0
        // below x1. With a source 10 wide, its opaque part 0 to 4 and a scale of 2, the range -10
        // to -2 becomes 2 to 10.
        std::swap(x0, x1);
        x0 = -x0;
        x1 = -x1;
    }
    if (flip & SDL_FLIP_VERTICAL) {
        std::swap(y0, y1);
        y0 = -y0;
        y1 = -y1;
    }
    // A quarter turn clockwise on screen (y down) takes (x, y) to (-y, x).
    for (int t = (static_cast<int>(turns) % 4 + 4) % 4; t > 0; --t) {
        // Both new x ends are worked out before y0 and y1 are overwritten, since they need the old
        // values. The loop count is brought into 0 to 3: an angle of -90 gives -1, then 3
        // clockwise turns.
        const float nx0 = -y1;
        const float nx1 = -y0;
        y0 = x0;
        y1 = x1;
        x0 = nx0;
        x1 = nx1;
    }
    const float cx = dst.x + dst.w / 2;
    const float cy = dst.y + dst.h / 2;
    // Scaled pictures sample their texels to the nearest: a pixel more of slack.
    return Inside(cx + x0 + 1, cy + y0 + 1, cx + x1 - 1, cy + y1 - 1, frame);
}

bool Whole(float v) {
    return v == std::floor(v);
}

bool Same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && Same(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

DrawOp DrawOp::Clear(SDL_Color color, SDL_Point frame) {
    DrawOp op;
    op.kind = Kind::Clear;
    op.color = color;
    op.bounds = {0, 0, frame.x, frame.y};
    op.clippable = true;
    return op;
}

DrawOp DrawOp::Copy(const Picture& picture, SDL_BlendMode blend, SDL_Color mod, const SDL_Rect* src,
                    const SDL_FRect& dst, SDL_Point frame) {
    DrawOp op;
    op.kind = Kind::Copy;
    op.texture = picture.texture;
    op.pixels = picture.pixels;
    op.edges = picture.edges;
    op.blend = blend;
    op.color = mod;
    op.wholeSource = src == nullptr;
    if (src) op.src = *src;
    op.dst = dst;
    op.bounds = Around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, frame);
    SDL_Rect whole{0, 0, 0, 0};
    // The size matters when src is null. It starts at zero, so if the query fails the copy claims
    // no opaque part.
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &whole.w, &whole.h);
    const SDL_Rect from = src ? *src : whole;
    // Stored even for a whole-texture copy, because PixelForPixel compares src's size with dst's.
    // It has to be set before the next line.
    op.src = from;
    op.clippable = op.PixelForPixel();
    op.opaque = OpaqueOnFrame(picture.inner, from, dst, 0, SDL_FLIP_NONE, mod.a, frame);
    return op;
}

bool DrawOp::PixelForPixel() const {
    return (kind == Kind::Copy || (kind == Kind::CopyEx && angle == 0 && flip == SDL_FLIP_NONE)) &&
           Whole(dst.x) && Whole(dst.y) && dst.w == static_cast<float>(src.w) &&
           dst.h == static_cast<float>(src.h);
}

DrawOp DrawOp::CopyEx(const Picture& picture, SDL_BlendMode blend, SDL_Color mod,
                      const SDL_Rect& src, const SDL_FRect& dst, double angle,
                      SDL_RendererFlip flip, SDL_Point frame) {
    // Passing the address of src makes wholeSource false, so comparison looks at the source
    // rectangle. Copy works out bounds, clippable and opaque for an unturned picture, so all three
    // are replaced below once angle and flip are set.
    DrawOp op = Copy(picture, blend, mod, &src, dst, frame);
    op.kind = Kind::CopyEx;
    op.angle = angle;
    op.flip = flip;
    op.bounds = TurnedBounds(dst, angle, frame);
    // Neither turned nor mirrored, SDL makes it as a plain copy (see clippable).
    op.clippable = angle != 0 || flip != SDL_FLIP_NONE || op.PixelForPixel();
    op.opaque = OpaqueOnFrame(picture.inner, src, dst, angle, flip, mod.a, frame);
    return op;
}

DrawOp DrawOp::Geometry(SDL_Texture* texture, SDL_BlendMode blend,
                        const std::array<SDL_Vertex, 4>& vertices, SDL_Point frame) {
    DrawOp op;
    op.kind = Kind::Geometry;
    op.texture = texture;
    op.blend = blend;
    // A fixed value: quads take their colours from the vertices, and operator== compares this
    // field for every kind.
    op.color = {255, 255, 255, 255};
    op.vertices = vertices;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    op.bounds = Around(x0, y0, x1, y1, frame);
    op.clippable = true;
    // A flat upright rectangle drawn unblended covers its inside whatever lay below.
    const auto& p = vertices;
    // Corners must run round the rectangle, with 0 and 1 on one horizontal edge and 2 and 3 on the
    // other. Any other order or a slant leaves opaque empty, which costs extra drawing but never a
    // wrong pixel.
    const bool upright = p[0].position.y == p[1].position.y && p[2].position.y == p[3].position.y &&
                         p[0].position.x == p[3].position.x && p[1].position.x == p[2].position.x;
    if (!texture && upright && blend == SDL_BLENDMODE_NONE) {
        op.opaque = Inside(x0, y0, x1, y1, frame);
    }
    return op;
}

// Blend modes and mods stay on the texture or renderer after a call, and several calls may share
// one texture. Each call therefore sets what it needs, so calls can be run later or left out
// without changing the others.
void DrawOp::Run(SDL_Renderer* renderer) const {
    switch (kind) {
        case Kind::Clear:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderClear(renderer);
            return;
        case Kind::Copy:
        case Kind::CopyEx:
            SDL_SetTextureBlendMode(texture, blend);
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            if (kind == Kind::Copy) {
                SDL_RenderCopyF(renderer, texture, wholeSource ? nullptr : &src, &dst);
            } else {
                // The null centre makes SDL turn about the middle of dst, the point TurnedBounds
                // and OpaqueOnFrame assume.
                SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr, flip);
            }
            return;
        case Kind::Geometry:
            if (texture) {
                SDL_SetTextureBlendMode(texture, blend);
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            } else {
                // Without a texture, SDL takes a quad's blend mode from the renderer's draw state.
                SDL_SetRenderDrawBlendMode(renderer, blend);
            }
            SDL_RenderGeometry(renderer, texture, vertices.data(), 4, kQuadIndices, 6);
            return;
    }
}

bool DrawOp::operator==(const DrawOp& o) const {
    if (kind != o.kind || texture != o.texture || blend != o.blend || !Same(color, o.color)) {
        return false;
    }
    switch (kind) {
        case Kind::Clear:
            // A clear has no rectangle of its own, so its bounds stand for the frame size.
            return bounds.w == o.bounds.w && bounds.h == o.bounds.h;
        case Kind::Copy:
        case Kind::CopyEx:
            // A null source and an explicit one covering the whole texture count as different,
            // which at worst redraws equal pixels.
            return wholeSource == o.wholeSource &&
                   (wholeSource || (src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
                                    src.h == o.src.h)) &&
                   dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
                   angle == o.angle && flip == o.flip;
        case Kind::Geometry:
            return std::equal(vertices.begin(), vertices.end(), o.vertices.begin(),
                              [](const SDL_Vertex& a, const SDL_Vertex& b) { return Same(a, b); });
    }
    return false;
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Right and bottom edges are exclusive: x ranges 0 to 10 and 10 to 20 only touch and do not
// overlap.
bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return !Empty(a) && !Empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

// An empty inner lies in every rectangle, even an empty one.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return Empty(inner) ||
           (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
            inner.y + inner.h <= outer.y + outer.h);
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    // Empty rectangles are left out by test, otherwise an all-zero one would stretch the result to
    // the frame's top-left corner.
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

long Area(const SDL_Rect& r) {
    // Widened before multiplying, so the product is worked out in long and not in int.
    return Empty(r) ? 0 : static_cast<long>(r.w) * r.h;
}

}  // namespace vexlo::platform::sdl
