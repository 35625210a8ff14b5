// Keeps a wide row (a bar of counters, a line of buttons) within the width of the rectangle it
// sits in: its scale is the room there is, less a margin on each side, over its own width, and
// never above maxScale, so a narrow screen shrinks it and a wide one leaves it at its designed
// size. Recomputed every frame, so a change of the window's shape is followed. Depends on
// RectTransform.
#pragma once

#include "platform/scene/Behaviour.h"

namespace vexlo::frontend {

class FitToWidth : public platform::Clonable<FitToWidth> {
  public:
    float margin = 12;  // canvas units kept free on each side
    float maxScale = 1;

    // The scale for a row `width` wide in `room`.
    float ScaleFor(float width, float room) const;

  protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    void Fit();
};

}  // namespace vexlo::frontend
