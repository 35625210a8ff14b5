// The modal guard of a popup.
#include "frontend/PopUp.h"

#include "platform/scene/GameObject.h"

namespace vexlo::frontend {

// Ties the input hold and the backdrop's place to the enabled state of the object. onBack is read
// when the back key arrives, not when the input is taken, so it can be assigned or replaced while
// the popup is open.
void PopUp::OnEnable() {
    if (platform::GameObject* bg = TransBG.get()) bg->transform().localPosition = kShown;
    const platform::Handle<PopUp> self(this);
    input_ = flow::InputStack::Shared().Take({.name = "popup \"" + gameObject().name + "\"",
                                              .onBack =
                                                  [self] {
                                                      PopUp* p = self.get();
                                                      if (p && p->onBack) p->onBack();
                                                  },
                                              .layer = layer});
}

void PopUp::OnDisable() {
    // The backdrop is moved, not deactivated, so OnEnable only has to put it back.
    if (platform::GameObject* bg = TransBG.get()) bg->transform().localPosition = kParked;
    input_.Release();
}

}  // namespace vexlo::frontend
