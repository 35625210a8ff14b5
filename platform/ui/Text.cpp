// Text: the rectangle's screen box and the scaled font size, then Graphics::DrawText.
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

namespace {

// The box moved so that its left edge is where `model` would start under the style's anchor,
// with the anchor turned to the left one of its row: the text then grows only to the right.
ScreenRect LaidOutAs(Graphics& graphics, const std::string& model, TextStyle& style,
                     ScreenRect box) {
    const float width = graphics.MeasureText(model, style, style.wrap ? box.width : 0).x;
    const float slack = std::max(0.0f, box.width - width);
    float shift = 0;
    switch (style.anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            shift = slack / 2;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            shift = slack;
            break;
        default:
            break;
    }
    const int row = static_cast<int>(style.anchor) / 3;
    style.anchor = static_cast<TextAnchor>(row * 3);
    box.x += shift;
    box.width -= shift;
    return box;
}

}  // namespace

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
    ScreenRect box{x0, y0, x1 - x0, y1 - y0};
    TextStyle style = StyleAt(pixelsPerUnit);
    if (bestFit) {
        style.fontSize = FittedSize(graphics, style, box);
        if (style.fontSize < 1) return;
    }
    if (!layoutAs.empty()) box = LaidOutAs(graphics, layoutAs, style, box);
    graphics.DrawText(text, style, box);
}

float Text::FittedSize(Graphics& graphics, TextStyle style, const ScreenRect& box) const {
    if (fit_.text == text && fit_.size == style.fontSize && fit_.width == box.width &&
        fit_.height == box.height) {
        return fit_.fitted;
    }
    const float least = std::max(1.0f, std::round(style.fontSize * minFontSize / fontSize));
    auto fits = [&] {
        const Vector2 size = graphics.MeasureText(text, style, style.wrap ? box.width : 0);
        return size.x <= box.width + 0.5f && size.y <= box.height + 0.5f;
    };
    const float asked = style.fontSize;
    style.fontSize = std::round(style.fontSize);
    while (style.fontSize > least && !fits()) style.fontSize -= 1;
    fit_ = {text, asked, box.width, box.height, style.fontSize};
    return style.fontSize;
}

}  // namespace vexlo::platform
