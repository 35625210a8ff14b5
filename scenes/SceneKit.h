// Small builders every scene file shares: sprites from the engine's sprite library, UI
// rectangles and texts, and the palette of the art. Scene files stay a list of named objects.
// Depends on platform/ only; call inside a scene build (the engine's media must be attached).
#pragma once

#include <functional>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"

namespace vexlo::platform {
class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Scene;
}  // namespace vexlo::platform

namespace vexlo::scenes {

// Colours of assets/art (see its README).
namespace palette {
inline constexpr platform::Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}
inline constexpr platform::Color kInk = Hex(0x16263A);
inline constexpr platform::Color kNavy = Hex(0x223A55);
inline constexpr platform::Color kCream = Hex(0xFFF8EC);
inline constexpr platform::Color kSky = Hex(0xA6D2D6);
// Secondary text: at least 4.5:1 on the cream panels and on the sky's darkest band.
inline constexpr platform::Color kMutedBlue = Hex(0x3B5670);
inline constexpr platform::Color kPaleBlue = Hex(0xA9C3DB);
inline constexpr platform::Color kGreenText = Hex(0x1E6B3C);   // 6.2:1 on cream
inline constexpr platform::Color kDim = Hex(0x0B1624, 0.62f);  // behind panels
}  // namespace palette

// The sprite of that art; a placeholder (logged) when the engine has no sprite library.
platform::Sprite Art(platform::Engine& engine, const char* name,
                     platform::Vector2 pivot = platform::Sprite::kCenter);

// A child rectangle anchored (and pivoted) at `anchor` of its parent, `position` from there.
platform::RectTransform& AddRect(platform::GameObject& parent, const char* name,
                                 platform::Vector2 anchor, platform::Vector2 position,
                                 platform::Vector2 size);

// A text on the rectangle, centred unless told otherwise.
platform::Text& AddText(platform::RectTransform& rect, const char* text, float size,
                        platform::Color color, bool bold,
                        platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);

// A picture over the rectangle (not catching the pointer unless told).
platform::Image& AddImage(platform::RectTransform& rect, const char* art, bool raycast = false);

// A button of that art: a rectangle with an Image and a Button.
platform::Button& AddButton(platform::GameObject& parent, const char* name, const char* art,
                            platform::Vector2 anchor, platform::Vector2 position,
                            platform::Vector2 size);

// A text whose words come from the language texts under key (a TextLocalizer keeps it).
platform::Text& AddLocalizedText(
    platform::RectTransform& rect, const char* key, float size, platform::Color color, bool bold,
    platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);

// A root canvas of the scene: overlay, or drawn through the main camera at planeDistance.
platform::Canvas& AddCanvas(platform::Scene& scene, const char* name, int sortingOrder,
                            bool throughCamera = false);

// A full-screen rectangle (a screen's frame, whose width is the slide distance) under parent.
platform::RectTransform& AddScreenRect(platform::GameObject& parent, const char* name);
// The same for a screen that slides a whole screen away and back (flow::SlideRoot keeps it in
// place when the window changes shape).
platform::RectTransform& AddSlidingScreen(platform::GameObject& parent, const char* name);

// The dimmed screen behind a popup, a full-screen child of parent: it takes every press meant
// for the screen below, and a tap on it runs onTap (the popup's close) when one is given. Put
// the popup's body after it, as its sibling, with a picture that takes presses.
platform::GameObject& AddPopupDim(platform::GameObject& parent, const char* name,
                                  std::function<void()> onTap = {});
// A tap on the dim runs onTap (it keeps its look when pressed).
void CloseOnTap(platform::GameObject& dim, std::function<void()> onTap);

// The sky of a sliding screen, its first child: the backdrop art over the screen, kept where the
// game screen's drifting backdrop is (frontend::ScreenBackdrop), so screens join without a seam.
platform::Image& AddSky(platform::GameObject& screen, const char* name = "background");

// The inactive full-screen black image a screen fades with, last child of the canvas.
platform::Image& AddFadeMask(platform::GameObject& canvas);

}  // namespace vexlo::scenes
