// Label canvases, bars and buttons of the editor scene.
#include "scenes/LevelEditorParts.h"

#include <utility>

#include "frontend/AutoScaleObjectByScreenResolution.h"
#include "frontend/SoundManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"

namespace vexlo::scenes::editorparts {

using namespace platform;

// Returns the renderer, not the object, because callers go on to adjust it: BuildBoard overrides
// the sprite's pixel size and tiling, and AddPiece its pixels per unit.
SpriteRenderer& AddWorldSprite(GameObject& parent, const char* name, const char* art, Vector2 pivot,
                               int order) {
    GameObject& o = parent.CreateChild(name);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = Art(parent.engine(), art, pivot);
    r.sortingOrder = order;
    return r;
}

GameObject& AddWorldLabels(GameObject& parent, const char* name, Camera& camera) {
    GameObject& o = parent.CreateChild(name);
    RectTransform& rect = RectTransform::Of(o);
    // 800 / 128 * 100 gives 625 canvas units across; the 0.01 scale below turns 625 x 1000 into
    // 6.25 x 10 world units, so the two lines must change together.
    rect.sizeDelta = {kDesignWidth / 128 * 100, 1000};
    o.transform().localScale = {0.01f, 0.01f, 1};
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.worldCamera = &camera;
    // Order 5 puts the texts over the palette pieces at 0 and under the screen bars at 10.
    canvas.sortingOrder = kLabelOrder;
    return o;
}

GameObject& AddScreenCanvas(GameObject& parent, const char* name) {
    GameObject& o = parent.CreateChild(name);
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 1;  // by height; the bars follow the width themselves
    canvas.sortingOrder = kUiOrder;
    RectTransform::Of(o);
    return o;
}

RectTransform& AddBar(GameObject& canvas, const char* name, bool top, float height) {
    const Vector2 edge{0.5f, top ? 1.0f : 0.0f};
    // The offset's sign flips with the edge, so either bar sits 10 units inside the screen.
    RectTransform& bar =
        AddRect(canvas, name, edge, {0, top ? -10.0f : 10.0f}, {kDesignWidth, height});
    bar.gameObject().AddComponent<frontend::AutoScaleObjectByScreenResolution>();
    return bar;
}

Button& AddIconButton(GameObject& parent, const char* name, const char* art, Vector2 anchor,
                      Vector2 at, Vector2 size) {
    RectTransform& rect = AddRect(parent, name, anchor, at, size);
    rect.gameObject().AddComponent<Image>().sprite = Art(parent.engine(), art);
    return rect.gameObject().AddComponent<Button>();
}

// The listener owns the moved action and is added without an owner, so whatever the action
// captures must outlive the button or be checked on each click, as the callers do with a Handle.
void OnClick(Button& button, std::function<void()> action) {
    button.onClick.AddListener([action = std::move(action)] {
        frontend::SoundManager::Play("click");
        action();
    });
}

}  // namespace vexlo::scenes::editorparts
