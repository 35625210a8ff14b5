// UiChain: one walk up the parents per hierarchy change.
#include "platform/ui/UiChain.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

// Refills the cached pointers and groups when the global hierarchy version has moved on. The
// version is the only key, so one UiChain must be asked about the same object each time.
UiChain& UiChain::Fresh(const GameObject& o) {
    const std::uint64_t now = GameObject::HierarchyVersion();
    if (version_ == now) return *this;
    rect_ = o.GetComponent<RectTransform>();
    canvas_ = o.GetComponentInParent<Canvas>();
    groups_.clear();
    for (const GameObject* at = &o; at; at = at->parent()) {
        // All components are scanned because one object may hold several groups.
        for (const auto& c : at->components()) {
            if (auto* g = ComponentCast<CanvasGroup>(c.get())) groups_.push_back(g);
        }
    }
    version_ = now;
    return *this;
}

}  // namespace vexlo::platform
