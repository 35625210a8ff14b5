// A UI text: UTF-8 (Vietnamese included) in DejaVu Sans, laid out in the object's rectangle by
// alignment, wrapped at its width unless wrap is off, "\n" always breaking a line. fontSize is
// in canvas units, so it scales with the canvas. Drawn upright in the rectangle's bounding box
// on screen (a rotated text is not turned). Text textures are cached by the backend and rebuilt
// only when text, size, weight or colour change. With bestFit a text too large for its
// rectangle shrinks (never below minFontSize) until it fits; layoutAs lays a text whose end
// changes (the loading dots) out where that longer text would sit, so its start stays put.
// Depends on Graphic and Graphics' DrawText and MeasureText.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace vexlo::platform {

class Text final : public Clonable<Text, Graphic> {
  public:
    std::string text;
    float fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // Shrinks the font until the text fits its rectangle (one line each unless wrap is on).
    bool bestFit = false;
    float minFontSize = 12;  // canvas units, the least bestFit goes to
    // When set, the text starts where this text would start under the alignment.
    std::string layoutAs;

    Text() { color = Color::Black(); }

    // The style it draws with at this many screen pixels per canvas unit.
    TextStyle StyleAt(float pixelsPerUnit) const;
    void Render(Graphics& graphics, const Camera* camera) const override;

  private:
    // The font size in pixels that fits box, from `size` down (bestFit), remembered for the
    // same text, size and box.
    float FittedSize(Graphics& graphics, TextStyle style, const ScreenRect& box) const;

    struct Fit {
        std::string text;
        float size = 0;
        float width = 0;
        float height = 0;
        float fitted = 0;
    };
    mutable Fit fit_;
};

}  // namespace vexlo::platform
