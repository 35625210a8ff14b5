// LayoutRecord: a field-by-field comparison with what was placed.
#include "platform/ui/LayoutRecord.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

namespace {

// Remembers the state a layout left behind and compares it with the present one. Note and
// Unchanged both walk the children through ForEachCell and read each through Of, so the two lists
// line up by position. A group calls Unchanged first and, after placing its children, Note.
template <class Visit>
void ForEachCell(const GameObject& parent, Visit visit) {
    for (int i = 0; i < parent.childCount(); ++i) {
        const GameObject* child = parent.GetChild(i);
        if (!child->activeSelf() || child->IsDestroyRequested()) continue;
        if (const auto* rt = child->GetComponent<RectTransform>()) visit(*rt);
    }
}

}  // namespace

LayoutRecord::Cell LayoutRecord::Of(const RectTransform& rt) {
    // Reads the stored local position directly, without bringing the RectTransform up to date,
    // which keeps the check cheap.
    return {&rt.gameObject(), rt.anchorMin, rt.anchorMax,
            rt.pivot,         rt.sizeDelta, rt.gameObject().transform().localPosition};
}

bool LayoutRecord::Unchanged(const GameObject& parent, std::span<const float> settings) const {
    // The cheap tests come first; the children are walked only when all of these agree.
    if (!noted_ || hierarchy_ != GameObject::HierarchyVersion() ||
        !std::equal(settings.begin(), settings.end(), settings_.begin(), settings_.end())) {
        return false;
    }
    std::size_t at = 0;
    bool same = true;
    ForEachCell(parent, [&](const RectTransform& rt) {
        // The bound is tested before the index is used, so an extra child gives false instead of
        // reading past the end.
        same = same && at < cells_.size() && cells_[at] == Of(rt);
        ++at;
    });
    // Catches missing children: with 3 cells noted and 2 found, both may match, but at is 2.
    return same && at == cells_.size();
}

void LayoutRecord::Note(const GameObject& parent, std::span<const float> settings) {
    settings_.assign(settings.begin(), settings.end());
    cells_.clear();
    ForEachCell(parent, [&](const RectTransform& rt) { cells_.push_back(Of(rt)); });
    hierarchy_ = GameObject::HierarchyVersion();
    noted_ = true;
}

}  // namespace vexlo::platform
