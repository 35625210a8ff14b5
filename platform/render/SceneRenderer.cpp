// Collect, sort stably, draw.
#include "platform/render/SceneRenderer.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Lifecycle.h"

namespace vexlo::platform {

namespace {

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
        if (Lifecycle::IsDoomed(*r) || r->IsOverlay() != overlay) continue;
        float depth = 0;
        if (camera) {
            const Vector3 d = r->transform().position() - eye;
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

void SceneRenderer::Draw(Engine& engine, Graphics& graphics) const {
    std::vector<Camera*> cameras = Camera::allCameras(engine);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    graphics.Clear(cameras.empty() ? kNoCameraColor : cameras.front()->backgroundColor);
    for (const Camera* camera : cameras) {
        for (Renderer* r : DrawOrder(engine, camera)) r->Render(graphics, camera);
    }
    for (Renderer* r : DrawOrder(engine, nullptr)) r->Render(graphics, nullptr);
}

}  // namespace vexlo::platform
