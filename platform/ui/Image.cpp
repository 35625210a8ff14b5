// Image: one sprite or one flat quad.
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

namespace {

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

// The part of quad q (top-left, top-right, bottom-right, bottom-left) that keeps the aspect
// w / h, centred.
Quad FitAspect(const Quad& q, float aspect) {
    const float width = q.TopWidth();
    const float height = q.LeftHeight();
    if (width <= 0 || height <= 0 || aspect <= 0) return q;
    float fx = 1;
    float fy = 1;
    if (width / height > aspect) {
        fx = aspect * height / width;
    } else {
        fy = width / aspect / height;
    }
    const float x0 = (1 - fx) / 2, x1 = 1 - x0, y0 = (1 - fy) / 2, y1 = 1 - y0;
    // Point at fractions (u right, v down) of the quad.
    auto at = [&](float u, float v) {
        return Lerp(Lerp(q.corners[0], q.corners[1], u), Lerp(q.corners[3], q.corners[2], u), v);
    };
    return Quad{{at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)}};
}

// The middle part of a picture of that size with the quad's aspect.
UvRect CoverCrop(const Quad& q, Vector2 picture) {
    const float width = q.TopWidth();
    const float height = q.LeftHeight();
    UvRect uv;
    if (width <= 0 || height <= 0 || picture.x <= 0 || picture.y <= 0) return uv;
    const float wanted = width / height;
    const float has = picture.x / picture.y;
    if (has > wanted) {
        const float keep = wanted / has;
        uv.u0 = (1 - keep) / 2;
        uv.u1 = 1 - uv.u0;
    } else {
        const float keep = has / wanted;
        uv.v0 = (1 - keep) / 2;
        uv.v1 = 1 - uv.v0;
    }
    return uv;
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite.valid()) return;
    if (RectTransform* rt = rectTransform()) rt->SetSize(sprite.pixelSize);
}

void Image::Render(Graphics& graphics, const Camera* camera) const {
    const Color c = EffectiveColor();
    if (c.a <= 0) return;
    auto quad = ScreenQuad(camera);
    if (!quad) return;
    if (!sprite.valid()) {
        graphics.FillQuad(*quad, c);
        return;
    }
    if (material) {
        // Canvas quads stand upright; a turned one falls back to the plain picture.
        if (const auto rect = quad->UprightRect()) {
            const RectTransform* rt = rectTransform();
            const Vector2 size = rt ? rt->rect().size() : Vector2{rect->width, rect->height};
            graphics.DrawSpriteTiled(sprite, *rect, c, material->mainTextureOffset,
                                     material->RepeatsOver(size));
            return;
        }
    }
    if (cover && sprite.pixelSize.y > 0) {
        graphics.DrawSprite(sprite, *quad, c, CoverCrop(*quad, sprite.pixelSize));
        return;
    }
    if (preserveAspect && sprite.pixelSize.y > 0) {
        *quad = FitAspect(*quad, sprite.pixelSize.x / sprite.pixelSize.y);
    }
    graphics.DrawSprite(sprite, *quad, c);
}

}  // namespace vexlo::platform
