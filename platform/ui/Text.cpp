// Text: the rectangle's screen box and the scaled font size, then Graphics::DrawText.
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

TextStyle Text::StyleAt(float pixelsPerUnit) const {
    TextStyle style;
    style.fontSize = fontSize * pixelsPerUnit;
    style.bold = bold;
    style.color = EffectiveColor();
    style.anchor = alignment;
    style.wrap = wrap;
    return style;
}

void Text::Render(Graphics& graphics, const Camera* camera) const {
    if (text.empty() || EffectiveColor().a <= 0) return;
    const auto quad = ScreenQuad(camera);
    const RectTransform* rt = rectTransform();
    if (!quad || !rt) return;
    const float localHeight = rt->rect().height;
    const float localWidth = rt->rect().width;
    if (localHeight <= 0 || localWidth <= 0) return;
    // A rectangle squeezed along one axis (a popup growing in width) shrinks its text with it
    // rather than overflowing the narrow box; flattened to nothing it draws nothing.
    const float pixelsPerUnit =
        std::min(quad->LeftHeight() / localHeight, quad->TopWidth() / localWidth);
    if (pixelsPerUnit * fontSize < 1) return;
    float x0 = quad->corners[0].x, x1 = x0, y0 = quad->corners[0].y, y1 = y0;
    for (const Vector2& p : quad->corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    graphics.DrawText(text, StyleAt(pixelsPerUnit), ScreenRect{x0, y0, x1 - x0, y1 - y0});
}

}  // namespace vexlo::platform
