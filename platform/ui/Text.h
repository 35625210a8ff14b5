// A UI text: UTF-8 (Vietnamese included) in DejaVu Sans, laid out in the object's rectangle by
// alignment, wrapped at its width unless wrap is off, "\n" always breaking a line. fontSize is
// in canvas units, so it scales with the canvas. Drawn upright in the rectangle's bounding box
// on screen (a rotated text is not turned). Text textures are cached by the backend and rebuilt
// only when text, size, weight or colour change. Depends on Graphic and Graphics' DrawText.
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

    Text() { color = Color::Black(); }

    // The style it draws with at this many screen pixels per canvas unit.
    TextStyle StyleAt(float pixelsPerUnit) const;
    void Render(Graphics& graphics, const Camera* camera) const override;
};

}  // namespace vexlo::platform
