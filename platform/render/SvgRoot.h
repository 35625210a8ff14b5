// The root element of an SVG text, checked before SDL2_image's loader is given it. That loader
// gives up on a picture whose width or height comes out zero or negative by its own reading,
// and then leaks what it parsed; its reading differs from a careful one (it ignores a tag inside
// a comment only up to the first '>', takes an unquoted value from the next quote on, stops a
// viewBox at a unit, cuts a number at 63 characters). So a text is accepted only in a form both
// readings agree on: exactly one <svg> element, outside any other tag; attributes that are all
// name="value" (or 'value') pairs, none twice; width and height, when given, positive numbers
// with at most a unit; a viewBox of four plain numbers; and a size that comes out positive from
// them. Pure text; no SDL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace vexlo::platform {

class SvgRoot {
  public:
    // A picture larger than this on a side is a broken file, not art.
    static constexpr float kMaxSide = 100000;

    struct Check {
        // The viewBox's width and height, else the width and height attributes; none when the
        // text is refused.
        std::optional<Vector2> size;
        std::string why;  // when refused
    };

    static Check Read(std::string_view svg);
    // The same text with its root's width and height set to these and its aspect ratio let go
    // (preserveAspectRatio="none"), so the loader stretches the viewBox over exactly that size;
    // none for a text Read refuses or one without a viewBox to stretch.
    static std::optional<std::string> Stretched(std::string_view svg, int width, int height);
};

}  // namespace vexlo::platform
