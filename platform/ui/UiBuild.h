// Small builders for UI made in code: a child rectangle placed at an anchor of its parent, and
// a text on a rectangle. Scenes and the platform's own overlays (house ads, leaderboard) share
// them. Depends on RectTransform, Text, Image and the engine's sprite library.
#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Text.h"

namespace vexlo::platform {

class GameObject;
class Image;
class RectTransform;

struct UiBuild {
    // A child rectangle anchored (and pivoted) at `anchor` of its parent, `position` from there.
    static RectTransform& Rect(GameObject& parent, const char* name, Vector2 anchor,
                               Vector2 position, Vector2 size);
    // A text on the rectangle that lets taps through to what is below it.
    static Text& Label(RectTransform& rect, std::string text, float size, Color color, bool bold,
                       TextAnchor alignment = TextAnchor::MiddleCenter);
    // The art (assets/art/<art>.svg through the engine's sprite library) over the rectangle,
    // letting taps through unless raycast; a flat rectangle of `fallback` when the engine has no
    // sprite library or no such art.
    static Image& Picture(RectTransform& rect, const char* art, Color fallback,
                          bool raycast = false);
};

}  // namespace vexlo::platform
