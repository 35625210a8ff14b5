// What lies at and above one UI object that its widgets ask for several times a frame: the
// object's RectTransform, the nearest canvas, and the canvas groups on the way up to the root
// (nearest first, each object's in component order). Looked up again only after the hierarchy
// changed (GameObject::HierarchyVersion: a parent, a component added or removed), so a frame at
// rest walks no parents. A copy starts empty. Depends on GameObject.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vexlo::platform {

class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;

class UiChain {
  public:
    UiChain() = default;
    UiChain(const UiChain&) {}
    UiChain& operator=(const UiChain&) {
        version_ = 0;
        return *this;
    }

    RectTransform* rectTransform(const GameObject& o) { return Fresh(o).rect_; }
    Canvas* canvas(const GameObject& o) { return Fresh(o).canvas_; }
    std::span<CanvasGroup* const> groups(const GameObject& o) { return Fresh(o).groups_; }

  private:
    UiChain& Fresh(const GameObject& o);

    std::uint64_t version_ = 0;
    RectTransform* rect_ = nullptr;
    Canvas* canvas_ = nullptr;
    std::vector<CanvasGroup*> groups_;
};

}  // namespace vexlo::platform
