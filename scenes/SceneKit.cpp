// Shared scene builders: art lookup, UI rectangles and texts.
#include "scenes/SceneKit.h"

#include <string>

#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/runtime/MediaServices.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "platform/render/SpriteLibrary.h"

namespace vexlo::scenes {

using namespace platform;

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

}  // namespace vexlo::scenes
