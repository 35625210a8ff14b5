// What a layout group placed last time: its settings and each child it placed (the active,
// living children with a RectTransform, in sibling order), with the
// rectangle and local position it gave it. A group checks it every frame and lays its children
// out again only when something differs: a child came, went, was switched on or off, changed
// place, or was moved or resized by someone else (the group puts it back, as before), the
// settings changed, or any hierarchy changed (a child freed at the end of a frame). Checking reads
// fields only: a grid of parked tiles costs next to nothing at rest. Depends on GameObject and
// RectTransform.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vexlo::platform {

class GameObject;
class RectTransform;

class LayoutRecord {
  public:
    // Whether laying out parent's children with these settings would change nothing.
    bool Unchanged(const GameObject& parent, std::span<const float> settings) const;
    // Notes the settings and the children as they are now placed.
    void Note(const GameObject& parent, std::span<const float> settings);

  private:
    struct Cell {
        const GameObject* object = nullptr;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 sizeDelta;
        Vector3 localPosition;
        bool operator==(const Cell&) const = default;
    };
    static Cell Of(const RectTransform& rt);

    std::vector<float> settings_;
    std::vector<Cell> cells_;
    std::uint64_t hierarchy_ = 0;  // GameObject::HierarchyVersion when noted
    bool noted_ = false;
};

}  // namespace vexlo::platform
