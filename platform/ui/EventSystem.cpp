// EventSystem: candidates under the point, ordered as drawn, the topmost first.
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace vexlo::platform {

namespace {

// Finds which UI object a press at a screen point reaches. Awake registers a callback with the
// engine's pointer dispatcher, and that callback runs Raycast, which takes the front entry of
// RaycastAll. RaycastAll walks the enabled graphics, drops those the pointer cannot hit, stores
// the sort keys of the rest in a Candidate and orders them with Above. HandlerFor turns the
// graphic that was hit into the object that receives the press.
struct Candidate {
    EventSystem::RaycastResult result;
    bool overlay = false;
    float cameraDepth = 0;
    int layer = 0;
    int order = 0;
    int index = 0;  // hierarchy order
};

// a above b in the drawing.
bool Above(const Candidate& a, const Candidate& b) {
    if (a.overlay != b.overlay) return a.overlay;
    // Both sides have the same overlay flag from here on, so testing a alone is enough. Overlays
    // skip camera depth and distance, which they never fill in.
    if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (!a.overlay && a.result.distance != b.result.distance) {
        return a.result.distance < b.result.distance;
    }
    // The index is unique within one RaycastAll, so two different graphics never tie: index 7
    // comes before index 3.
    return a.index > b.index;
}

float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

EventSystem& EventSystem::Ensure(Engine& engine) {
    if (auto* es = engine.scenes.FindObjectOfType<EventSystem>(true)) return *es;
    GameObject& o = engine.scenes.CreateGameObject(kObjectName);
    o.DontDestroyOnLoad();
    auto& es = o.AddComponent<EventSystem>();
    o.AddComponent<FocusNavigator>();
    return es;
}

void EventSystem::Awake() {
    // The callback holds a handle instead of this and resolves it on each call, so a component
    // that is gone or disabled gives no hit.
    Handle<EventSystem> self(this);
    engine().pointer.SetRaycaster(kRaycasterName, kRaycastPriority,
                                  [self](Vector2 screen) -> std::optional<PointerDispatcher::Hit> {
                                      const EventSystem* es = self.get();
                                      if (!es || !es->isActiveAndEnabled()) return std::nullopt;
                                      return es->Raycast(screen);
                                  });
}

// Climbs from the hit object to the first one with an active, enabled Selectable. A disabled
// Selectable does not stop the climb, so a parent's may still take the press. With none on the way
// up, the hit object itself is returned.
GameObject& EventSystem::HandlerFor(GameObject& hit) {
    for (GameObject* o = &hit; o; o = o->parent()) {
        for (const Selectable* s : o->GetComponents<Selectable>()) {
            if (s->isActiveAndEnabled()) return *o;
        }
    }
    return hit;
}

std::vector<EventSystem::RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Candidate> found;
    int index = 0;
    for (Graphic* g : engine().lifecycle().enabled().Of<Graphic>()) {
        // Counted before the filters, so the index is the graphic's place in the whole enabled
        // list.
        ++index;
        if (!g->raycastTarget || Lifecycle::IsDoomed(*g)) continue;
        const Canvas* canvas = g->canvas();
        if (!canvas || !CanvasGroup::BlocksRaycastsOf(g->canvasGroups())) continue;
        if (!g->ContainsScreenPoint(screen)) continue;
        Candidate c;
        c.overlay = canvas->EffectiveMode() == RenderMode::ScreenSpaceOverlay;
        c.layer = layers.OrderOf(g->SortingLayer());
        c.order = g->SortingOrder();
        c.index = index;
        c.result.graphic = g;
        c.result.target = &HandlerFor(g->gameObject());
        const Transform& t = g->transform();
        const Vector3 normal = t.rotation() * Vector3{0, 0, 1};
        // When the point cannot be projected onto the graphic's plane, the graphic's own position
        // stands in.
        c.result.worldPoint =
            canvas->ScreenToWorld(screen, t.position(), normal).value_or(t.position());
        if (!c.overlay) {
            c.result.camera = canvas->EventCamera();
            if (const Camera* cam = c.result.camera) {
                const Transform& ct = cam->transform();
                c.cameraDepth = cam->depth;
                // Depth along the camera's forward axis to the graphic's position, not to the
                // point hit: an unrotated camera at z -10 and a graphic at z 5 give 15, whatever
                // the sideways offset. Without a camera, depth and distance stay 0.
                c.result.distance =
                    Dot(t.position() - ct.position(), ct.rotation() * Vector3{0, 0, 1});
            }
        }
        found.push_back(c);
    }
    std::stable_sort(found.begin(), found.end(), Above);
    std::vector<RaycastResult> out;
    out.reserve(found.size());
    for (const Candidate& c : found) out.push_back(c.result);
    return out;
}

std::optional<PointerDispatcher::Hit> EventSystem::Raycast(Vector2 screen) const {
    const auto all = RaycastAll(screen);
    if (all.empty()) return std::nullopt;
    const RaycastResult& top = all.front();
    return PointerDispatcher::Hit{top.target, top.worldPoint, top.camera, top.distance};
}

}  // namespace vexlo::platform
