// UI builders.
#include "platform/ui/UiBuild.h"

#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/MediaServices.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

// Rect makes a placed child, and Label and Picture each add a component to such a rectangle; all
// return a reference so that the caller can adjust the result further.
RectTransform& UiBuild::Rect(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                             Vector2 size) {
    RectTransform& rt = RectTransform::Of(parent.CreateChild(name));
    // Anchors and pivot share one point, so a child with anchor {1, 0.5} and position {-20, 0} has
    // its right edge 20 units left of its parent's.
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return rt;
}

Text& UiBuild::Label(RectTransform& rect, std::string text, float size, Color color, bool bold,
                     TextAnchor alignment) {
    Text& t = rect.gameObject().AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.alignment = alignment;
    t.raycastTarget = false;
    return t;
}

Image& UiBuild::Picture(RectTransform& rect, const char* art, Color fallback, bool raycast) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.raycastTarget = raycast;
    SpriteLibrary* library = MediaServices::SpritesOf(rect.gameObject().engine());
    Sprite sprite = library ? library->Get(art) : Sprite{};
    // Without a library the sprite is only an empty placeholder, so the library is tested first.
    // When art is found, fallback is ignored.
    if (library && !sprite.missing) {
        image.sprite = std::move(sprite);
    } else {
        image.color = fallback;
    }
    return image;
}

}  // namespace vexlo::platform
