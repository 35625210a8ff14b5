// CanvasGroup: the enabled groups from an object to the root, by walking or from a kept list.
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

namespace vexlo::platform {

namespace {

std::vector<CanvasGroup*> GroupsAbove(const GameObject& object) {
    std::vector<CanvasGroup*> out;
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) out.push_back(g);
    }
    return out;
}

// Calls visit for each enabled group, nearest first, stopping after one that ignores its
// parents or when visit returns false.
template <class Visit>
void ForEachGroup(std::span<CanvasGroup* const> groups, Visit visit) {
    for (const CanvasGroup* g : groups) {
        if (!g->enabled()) continue;
        if (!visit(*g)) return;
        if (g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::AlphaOf(std::span<CanvasGroup* const> groups) {
    float a = 1;
    ForEachGroup(groups, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableOf(std::span<CanvasGroup* const> groups) {
    bool yes = true;
    ForEachGroup(groups, [&](const CanvasGroup& g) { return yes = g.interactable; });
    return yes;
}

bool CanvasGroup::BlocksRaycastsOf(std::span<CanvasGroup* const> groups) {
    bool yes = true;
    ForEachGroup(groups, [&](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
    return yes;
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    return AlphaOf(GroupsAbove(object));
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    return InteractableOf(GroupsAbove(object));
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    return BlocksRaycastsOf(GroupsAbove(object));
}

}  // namespace vexlo::platform
