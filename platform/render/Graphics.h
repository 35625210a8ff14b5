// The drawing interface every renderer and UI widget draws through; the SDL backends implement
// it (window and headless alike). Coordinates are screen pixels of the drawable with the origin
// at the bottom-left and y up, as Input and Camera use. Quads take their corners in the
// picture's order (top-left, top-right, bottom-right, bottom-left), so a mirrored or rotated
// quad draws the picture mirrored or rotated. No SDL here.
#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"

namespace vexlo::platform {

// Upright screen rectangle: bottom-left corner and size.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Corners of a drawn picture on screen: top-left, top-right, bottom-right, bottom-left.
struct Quad {
    std::array<Vector2, 4> corners;

    // An upright rectangle from its bottom-left corner and size.
    static Quad FromRect(Vector2 bottomLeft, Vector2 size) {
        return {{{{bottomLeft.x, bottomLeft.y + size.y},
                  {bottomLeft.x + size.x, bottomLeft.y + size.y},
                  {bottomLeft.x + size.x, bottomLeft.y},
                  bottomLeft}}};
    }
    float TopWidth() const { return (corners[1] - corners[0]).Length(); }
    float LeftHeight() const { return (corners[3] - corners[0]).Length(); }
    // The quad as an upright rectangle when it is one (level top, plumb sides, neither turned
    // nor mirrored), within a hundredth of a pixel.
    std::optional<ScreenRect> UprightRect() const {
        constexpr float kSlack = 0.01f;
        const Vector2 tl = corners[0], tr = corners[1], br = corners[2], bl = corners[3];
        const bool level = std::fabs(tl.y - tr.y) < kSlack && std::fabs(bl.y - br.y) < kSlack;
        const bool plumb = std::fabs(tl.x - bl.x) < kSlack && std::fabs(tr.x - br.x) < kSlack;
        if (!level || !plumb || tr.x <= tl.x || tl.y <= bl.y) return std::nullopt;
        return ScreenRect{bl.x, bl.y, tr.x - tl.x, tl.y - bl.y};
    }
};

// The part of a picture to show, in fractions of it: u to the right, v downward from the top.
struct UvRect {
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    float fontSize = 32;  // pixels (rounded to whole pixels)
    bool bold = false;
    Color color = Color::Black();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool wrap = true;  // break lines at the box width (explicit "\n" always breaks)
};

class Graphics {
  public:
    virtual ~Graphics() = default;

    // Drawable size in pixels.
    virtual Vector2 ScreenSize() const = 0;
    virtual void Clear(Color color) = 0;
    // The sprite's art stretched over the quad, multiplied by tint (alpha included).
    virtual void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint,
                            const UvRect& uv = {}) = 0;
    virtual void FillQuad(const Quad& quad, Color color) = 0;
    void FillRect(const ScreenRect& r, Color color) {
        FillQuad(Quad::FromRect({r.x, r.y}, {r.width, r.height}), color);
    }
    // The picture repeated over an upright rectangle, like a texture with wrapping: the rect's
    // left edge shows picture x = offset.x and its right edge offset.x + tiles.x (y likewise,
    // from the bottom), so moving offset scrolls it. At most kMaxTiles repeats per axis; the
    // cuts between repeats are rounded to whole pixels.
    static constexpr int kMaxTiles = 64;
    void DrawSpriteTiled(const Sprite& sprite, const ScreenRect& r, Color tint, Vector2 offset,
                         Vector2 tiles = {1, 1});
    // The picture nine-sliced over an upright rectangle: its corners, `border` picture pixels
    // square, drawn unstretched at `scale` screen pixels per picture pixel (smaller when the
    // rectangle is too small for them), the edges between them stretched along their length,
    // the middle over the rest unless `hollow`. Cuts land on whole pixels.
    void DrawSpriteSliced(const Sprite& sprite, const ScreenRect& r, float border, float scale,
                          Color tint, bool hollow = false);
    // UTF-8 text laid out in box by the style's anchor; lines longer than the box wrap when
    // style.wrap is set, and overflow the box vertically.
    virtual void DrawText(std::string_view text, const TextStyle& style, const ScreenRect& box) = 0;
    // Size in pixels the text would take (wrapWidth <= 0: no wrapping).
    virtual Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) = 0;

    // What is drawn next belongs to an object whose scale is being animated: `reach` is the
    // largest size it will have, in times its size now (at least 1); 0 when it is at rest. A
    // backend may then make pictures and texts once, at that size, and draw them scaled, instead
    // of anew for every size the animation passes through.
    virtual void SetScaleAnimation(float reach) { (void)reach; }
    // Preparing: what is drawn until it is switched off is not shown, only made ready for when
    // it will be (pictures of screens not opened yet). A backend may ignore it.
    virtual void SetPreparing(bool on) { (void)on; }
};

}  // namespace vexlo::platform
