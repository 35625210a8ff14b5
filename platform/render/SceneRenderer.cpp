// Collect, sort stably, draw.
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/QuickTween.h"
#include "platform/tween/Tweener.h"

namespace vexlo::platform {

namespace {

// Turns the engine's renderers into sorted lists and hands them to a Graphics. Draw is the frame's
// entry point: it runs Prepare when the scene load count has changed or enough frames have passed,
// clears, gathers the running scale tweens from both tween facilities, then renders one DrawOrder
// list per camera and a last one for overlays. Each list is rebuilt from keys read off the
// renderers, so no order is kept between frames. Between calls Draw itself carries over just the
// two counters that time the next Prepare.
struct Keyed {
    Renderer* renderer;
    int layer;
    int order;
    float depth;  // along the camera's view direction
};

}  // namespace

std::vector<Renderer*> SceneRenderer::DrawOrder(Engine& engine, const Camera* camera) const {
    const bool overlay = camera == nullptr;
    std::vector<Keyed> keyed;
    Vector3 eye;
    Vector3 forward{0, 0, 1};
    if (camera) {
        eye = camera->transform().position();
        forward = camera->transform().rotation() * Vector3{0, 0, 1};
    }
    // The enabled renderers come in hierarchy order, so a stable sort keeps it as the last key.
    for (Renderer* r : engine.lifecycle().enabled().Of<Renderer>()) {
        // A null camera selects the overlays and a real one the world renderers, so an overlay is
        // drawn once per frame and not once per camera.
        if (Lifecycle::IsDoomed(*r) || r->IsOverlay() != overlay) continue;
        float depth = 0;
        if (camera) {
            const Vector3 d = r->transform().position() - eye;
            // Projection on the view direction, so a sideways offset does not count: from an
            // unrotated camera at z -10, renderers at z 0 and z 5 get depths 10 and 15, and the
            // second is drawn first.
            depth = d.x * forward.x + d.y * forward.y + d.z * forward.z;
        }
        keyed.push_back({r, layers.OrderOf(r->SortingLayer()), r->SortingOrder(), depth});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    std::vector<Renderer*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.renderer);
    return out;
}

// Multiplies the growth of each tweened object from the renderer up through its parents: 0.5 to 1
// on the object and 1 to 1.5 on its parent give 2 * 1.5 = 3.
float SceneRenderer::ScaleReach(const Renderer& r, const std::vector<Scaling>& scaling) {
    constexpr float kTiny = 1e-6f;
    constexpr float kFar = 1e4f;  // a pop from (almost) nothing
    float reach = 0;
    for (const GameObject* o = &r.gameObject(); o; o = o->parent()) {
        for (const Scaling& s : scaling) {
            if (s.target != o) continue;
            const Vector3 now = o->transform().localScale;
            // Starting at 1 makes a shrinking tween count as no growth; the larger of the x and y
            // ratios wins.
            float grow = 1;
            for (const auto& [a, b] : {std::pair{now.x, s.end.x}, std::pair{now.y, s.end.y}}) {
                const float from = std::fabs(a);
                const float to = std::fabs(b);
                grow = std::max(grow, from > kTiny ? std::min(to / from, kFar) : kFar);
            }
            // Lifts the initial 0 to 1 at the first match, so 0 stays reserved for "not animated".
            reach = std::max(reach, 1.0f) * grow;
        }
    }
    return reach;
}

void SceneRenderer::Prepare(Engine& engine, Graphics& graphics) const {
    const std::vector<Camera*> cameras = Camera::allCameras(engine);
    graphics.SetPreparing(true);
    for (Renderer* r : engine.scenes.FindObjectsOfType<Renderer>(/*includeInactive=*/true)) {
        if (r->isActiveAndEnabled()) continue;  // drawn anyway
        if (r->IsOverlay()) {
            r->Render(graphics, nullptr);
            continue;
        }
        for (const Camera* camera : cameras) r->Render(graphics, camera);
    }
    graphics.SetPreparing(false);
}

void SceneRenderer::Draw(Engine& engine, Graphics& graphics) {
    // The counter is reset below on either condition, so a scene load also restarts the wait.
    if (engine.scenes.loadCount() != preparedAt_ || ++sincePrepare_ >= kPrepareFrames) {
        preparedAt_ = engine.scenes.loadCount();
        sincePrepare_ = 0;
        Prepare(engine, graphics);
    }
    std::vector<Camera*> cameras = Camera::allCameras(engine);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    graphics.Clear(cameras.empty() ? kNoCameraColor : cameras.front()->backgroundColor);
    std::vector<Scaling> scaling;
    const auto note = [&](const GameObject& target, Vector3 end) {
        scaling.push_back({&target, end});
    };
    engine.tweener.ForEachScaling(note);
    engine.quickTween.ForEachScaling(note);
    const auto render = [&](Renderer* r, const Camera* camera) {
        if (!scaling.empty()) graphics.SetScaleAnimation(ScaleReach(*r, scaling));
        r->Render(graphics, camera);
    };
    for (const Camera* camera : cameras) {
        for (Renderer* r : DrawOrder(engine, camera)) render(r, camera);
    }
    for (Renderer* r : DrawOrder(engine, nullptr)) render(r, nullptr);
    // Clears the last renderer's value so it does not carry over to later drawing.
    if (!scaling.empty()) graphics.SetScaleAnimation(0);
}

}  // namespace vexlo::platform
