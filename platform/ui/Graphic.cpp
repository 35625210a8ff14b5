// Graphic: placement on screen, colour and sorting shared by the UI widgets.
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

namespace {

// Works out where a UI graphic lies on screen, which camera draws it, and its colour and sorting.
// chain_ supplies the RectTransform, canvas and groups that the other methods build on.
// ScreenCorners feeds both the hit test and ScreenQuad, which first asks DrawnBy. Cross tells by
// its sign on which side of the line from a to b the point p lies.
float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

RectTransform* Graphic::rectTransform() const {
    return chain_.rectTransform(gameObject());
}

Canvas* Graphic::canvas() const {
    return chain_.canvas(gameObject());
}

bool Graphic::IsOverlay() const {
    const Canvas* c = canvas();
    return c && c->EffectiveMode() == RenderMode::ScreenSpaceOverlay;
}

bool Graphic::DrawnBy(const Camera* camera) const {
    const Canvas* c = canvas();
    if (!c) return false;
    switch (c->EffectiveMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return camera == nullptr;
        case RenderMode::ScreenSpaceCamera:
            // The null check matters: without it, a canvas that has no event camera would match
            // the overlay pass, since both would be nullptr.
            return camera != nullptr && camera == c->EventCamera();
        case RenderMode::WorldSpace:
            return camera != nullptr;
    }
    return false;
}

Color Graphic::EffectiveColor() const {
    Color c{color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a};
    // Alphas multiply: colour 0.8, tint 0.5 and groups 0.5 give 0.2.
    c.a *= CanvasGroup::AlphaOf(canvasGroups());
    return c;
}

std::optional<std::array<Vector2, 4>> Graphic::ScreenCorners() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return std::nullopt;
    return rt->GetScreenCorners();
}

bool Graphic::ContainsScreenPoint(Vector2 p) const {
    const auto corners = ScreenCorners();
    if (!corners) return false;
    const auto& q = *corners;
    // A collapsed quad must be refused here: if all its corners coincide, every cross product
    // below is 0 and any point would count as inside.
    if (std::abs(Cross(q[0], q[1], q[2])) < 1e-6f) return false;  // no area
    // Inside a convex quad: on the same side of every edge (either winding).
    bool anyNegative = false;
    bool anyPositive = false;
    for (int i = 0; i < 4; ++i) {
        // A point exactly on an edge's line gives 0, which sets neither flag, so the border
        // belongs to the graphic.
        const float s = Cross((*corners)[i], (*corners)[(i + 1) % 4], p);
        anyNegative = anyNegative || s < 0;
        anyPositive = anyPositive || s > 0;
    }
    return !(anyNegative && anyPositive);
}

std::optional<Quad> Graphic::ScreenQuad(const Camera* camera) const {
    if (!DrawnBy(camera)) return std::nullopt;
    const auto corners = ScreenCorners();
    if (!corners) return std::nullopt;
    const auto& c = *corners;  // bottom-left, top-left, top-right, bottom-right
    // Reorders the corners to start at the top left, the order in which Quad takes them.
    return Quad{{c[1], c[2], c[3], c[0]}};
}

const std::string& Graphic::SortingLayer() const {
    const Canvas* c = canvas();
    // Read from the canvas on each call, so a change there takes effect without SyncSorting; the
    // graphic's own field serves only outside a canvas.
    return c ? c->SortingCanvas().sortingLayerName : sortingLayerName;
}

int Graphic::SortingOrder() const {
    const Canvas* c = canvas();
    return c ? c->SortingCanvas().sortingOrder : sortingOrder;
}

void Graphic::SyncSorting() {
    // Outside a canvas the fields keep their values.
    if (const Canvas* c = canvas()) {
        const Canvas& sorting = c->SortingCanvas();
        sortingLayerName = sorting.sortingLayerName;
        sortingOrder = sorting.sortingOrder;
    }
}

void Graphic::Awake() {
    // Makes sure the RectTransform exists before anything asks for the graphic's corners.
    RectTransform::Of(gameObject());
    SyncSorting();
}

}  // namespace vexlo::platform
