// Shared scene builders: art lookup, UI rectangles and texts.
#include "scenes/SceneKit.h"

#include <string>

#include "flow/SlideRoot.h"
#include "frontend/ScreenBackdrop.h"
#include "frontend/TextLocalizer.h"
#include "platform/os/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/MediaServices.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"

namespace vexlo::scenes {

using namespace platform;

// Without a sprite library the result is still a usable value: it carries the name and pivot and
// has missing set, so callers assign it without a check.
Sprite Art(Engine& engine, const char* name, Vector2 pivot) {
    if (SpriteLibrary* lib = MediaServices::SpritesOf(engine)) return lib->Get(name, pivot);
    Log::Warning(std::string("Scene build: no sprite library for \"") + name + "\"");
    Sprite s;
    s.name = name;
    s.pivot = pivot;
    s.missing = true;
    return s;
}

RectTransform& AddRect(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    return UiBuild::Rect(parent, name, anchor, position, size);
}

Text& AddText(RectTransform& rect, const char* text, float size, Color color, bool bold,
              TextAnchor alignment) {
    Text& t = UiBuild::Label(rect, text, size, color, bold, alignment);
    t.raycastTarget = true;  // as a plain Text: scenes opt out where they mean to
    return t;
}

Image& AddImage(RectTransform& rect, const char* art, bool raycast) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = Art(rect.gameObject().engine(), art);
    image.raycastTarget = raycast;
    return image;
}

// The picture is made with raycast on, against AddImage's default, because it is the surface that
// catches the press for the Button on the same object.
Button& AddButton(GameObject& parent, const char* name, const char* art, Vector2 anchor,
                  Vector2 position, Vector2 size) {
    RectTransform& rect = AddRect(parent, name, anchor, position, size);
    AddImage(rect, art, true);
    return rect.gameObject().AddComponent<Button>();
}

// The key is also the first text, so a label shows its key until the localizer puts the words in.
// Raycast goes off again after AddText turned it on; otherwise a caption over a button would catch
// the pointer in the button's place.
Text& AddLocalizedText(RectTransform& rect, const char* key, float size, Color color, bool bold,
                       TextAnchor alignment) {
    Text& t = AddText(rect, key, size, color, bold, alignment);
    t.raycastTarget = false;
    rect.gameObject().AddComponent<frontend::TextLocalizer>().key = key;
    return t;
}

// The two modes scale differently: the camera canvas follows the height alone, the overlay
// expands. Sizes tuned on one kind do not carry over to the other.
Canvas& AddCanvas(Scene& scene, const char* name, int sortingOrder, bool throughCamera) {
    GameObject& root = scene.CreateGameObject(name);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    if (throughCamera) {
        canvas.renderMode = RenderMode::ScreenSpaceCamera;
        canvas.planeDistance = 10;
        canvas.matchWidthOrHeight = 1;  // the world scale then stays the camera's alone
    } else {
        canvas.screenMatchMode = ScreenMatchMode::Expand;  // the whole layout on any shape
    }
    RectTransform::Of(root);
    return canvas;
}

RectTransform& AddScreenRect(GameObject& parent, const char* name) {
    RectTransform& rect = RectTransform::Of(parent.CreateChild(name));
    rect.Stretch();
    return rect;
}

RectTransform& AddSlidingScreen(GameObject& parent, const char* name) {
    RectTransform& rect = AddScreenRect(parent, name);
    rect.gameObject().AddComponent<flow::SlideRoot>();
    return rect;
}

// The image has no sprite, only the dim colour. With an empty onTap no Button is added, and the
// dim then just blocks presses without closing anything.
GameObject& AddPopupDim(GameObject& parent, const char* name, std::function<void()> onTap) {
    RectTransform& rect = AddScreenRect(parent, name);
    rect.gameObject().AddComponent<Image>().color = palette::kDim;
    if (onTap) CloseOnTap(rect.gameObject(), std::move(onTap));
    return rect.gameObject();
}

void CloseOnTap(GameObject& dim, std::function<void()> onTap) {
    Button& outside = dim.AddComponent<Button>();
    outside.colors.pressedColor = outside.colors.normalColor;  // the dim stays as it is
    outside.onClick.AddListener(std::move(onTap));
}

// The sky is created as the next child and never moved, so call this before adding the screen's
// other children, or it covers them.
Image& AddSky(GameObject& screen, const char* name) {
    RectTransform& rect = AddScreenRect(screen, name);
    Image& sky = AddImage(rect, "backdrop_tile");
    rect.gameObject().AddComponent<frontend::ScreenBackdrop>();
    return sky;
}

// Call this after the canvas has its other children, since the mask has to lie over them. It
// starts both inactive and with alpha 0, so a fade has to activate the object as well as raise the
// alpha.
Image& AddFadeMask(GameObject& canvas) {
    RectTransform& rect = AddScreenRect(canvas, "mask");
    Image& mask = rect.gameObject().AddComponent<Image>();
    mask.color = {0, 0, 0, 0};
    rect.gameObject().SetActive(false);
    return mask;
}

}  // namespace vexlo::scenes
