// UI builders.
#include "platform/ui/UiBuild.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

RectTransform& UiBuild::Rect(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                             Vector2 size) {
    RectTransform& rt = RectTransform::Of(parent.CreateChild(name));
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

}  // namespace vexlo::platform
