// The modal guard of a popup.
#include "frontend/PopUp.h"

#include "platform/input/BoxCollider2D.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::frontend {

void PopUp::OnEnable() {
    if (platform::GameObject* bg = TransBG.get()) bg->transform().localPosition = kShown;
    for (platform::BoxCollider2D* c :
         engine().scenes.FindObjectsOfType<platform::BoxCollider2D>()) {
        if (!c->enabled()) continue;
        c->SetEnabled(false);
        disabled_.emplace_back(c);
    }
}

void PopUp::OnDisable() {
    if (platform::GameObject* bg = TransBG.get()) bg->transform().localPosition = kParked;
    for (const auto& c : disabled_) {
        if (platform::BoxCollider2D* collider = c.get()) collider->SetEnabled(true);
    }
    disabled_.clear();
}

}  // namespace vexlo::frontend
