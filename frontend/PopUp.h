// A modal guard for a popup, on the popup's own object: while the object is enabled the
// backdrop TransBG sits over the whole screen (catching every press meant for the screen
// below) and the 2D box colliders of the active objects in the loaded scenes are disabled, so
// picture buttons and blocks do not react; when it is disabled the backdrop is parked far off
// screen and those colliders are enabled again. Colliders that were off before the popup opened
// stay off. Depends on platform/ (BoxCollider2D, the scene manager).
#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::platform {
class BoxCollider2D;
}

namespace vexlo::frontend {

class PopUp : public platform::Clonable<PopUp> {
  public:
    // Local places of the backdrop under its parent: over the screen, and 500 world units (at
    // 100 layout pixels each) away when parked.
    static constexpr platform::Vector3 kShown{0, 0, 0};
    static constexpr platform::Vector3 kParked{50000, 50000, 0};

    platform::Handle<platform::GameObject> TransBG;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<platform::Handle<platform::BoxCollider2D>> disabled_;
};

}  // namespace vexlo::frontend
