// Settings shared by a UI subtree: alpha multiplies the drawn alpha of every graphic at or
// below its object (groups multiply along the way up), interactable false makes every
// selectable below ignore presses, blocksRaycasts false lets the pointer pass through the
// subtree's graphics. A disabled group has no effect; ignoreParentGroups stops the walk at it.
// Depends on Behaviour.
#pragma once

#include <span>

#include "platform/scene/Behaviour.h"

namespace vexlo::platform {

class CanvasGroup final : public Clonable<CanvasGroup> {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined settings of the groups at and above an object.
    static float AlphaOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);
    static bool BlocksRaycastsOf(const GameObject& object);
    // The same from the groups at and above an object, nearest first (as UiChain keeps them).
    static float AlphaOf(std::span<CanvasGroup* const> groups);
    static bool InteractableOf(std::span<CanvasGroup* const> groups);
    static bool BlocksRaycastsOf(std::span<CanvasGroup* const> groups);
};

}  // namespace vexlo::platform
