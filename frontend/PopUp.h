// A modal guard for a popup, on the popup's own object: while the object is enabled it holds the
// input (flow::InputStack: the screens and blocks under it do not react, and the back key runs
// onBack, the popup's own close) and the backdrop TransBG, when there is one, sits over the
// whole screen, catching every press meant for the screen below; when it is disabled the
// backdrop is parked far off screen and the input is given back. Depends on platform/ and
// flow/InputStack.
#pragma once

#include <functional>

#include "flow/InputStack.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::frontend {

class PopUp : public platform::Clonable<PopUp> {
  public:
    // Local places of the backdrop under its parent: over the screen, and 500 world units (at
    // 100 layout pixels each) away when parked.
    static constexpr platform::Vector3 kShown{0, 0, 0};
    static constexpr platform::Vector3 kParked{50000, 50000, 0};

    platform::Handle<platform::GameObject> TransBG;
    // The back key while the popup is open; none: the key is ignored.
    std::function<void()> onBack;
    int layer = flow::InputStack::kScreenLayer;  // drawn above the screens: kOverlayLayer

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    flow::InputStack::Token input_;
};

}  // namespace vexlo::frontend
