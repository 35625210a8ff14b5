// Lets world objects (sprites laid out in world units, like the board) live inside a canvas
// that scales its children: the object's local scale undoes the scale of its parents, and it
// sits `worldOffset` world units from its parent's origin, so it moves with a sliding screen
// root while its children keep world sizes. Set when it wakes and kept every LateUpdate (it
// changes only when the canvas's scale does). Depends on platform/ Transform.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::frontend {

class CanvasWorldRoot : public platform::Clonable<CanvasWorldRoot> {
  public:
    platform::Vector3 worldOffset;

    void Apply();

  protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace vexlo::frontend
