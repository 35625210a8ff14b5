// Keeps a panel inside the screen: on the holder between a full-screen rectangle and a panel
// face, it scales the holder down (never up) so the face, at its own scale times the holder's,
// stays within the rectangle less a margin on every side even at the top of its pop's overshoot
// (an elastic ease peaks near 1.37), and never draws larger than maxScale times its designed
// size. The face's own fitting (AutoScaleObjectByScreenResolution) is left as it is. Recomputed
// every frame, so a change of the window's shape is followed. Depends on RectTransform.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::frontend {

class FitInsideScreen : public platform::Clonable<FitInsideScreen> {
  public:
    platform::Handle<platform::GameObject> face;
    float overshoot = 1;    // the largest scale the face's pop reaches, 1 for none
    float margin = 16;      // canvas units kept free on every side
    float maxScale = 1.2f;  // the face's largest drawn scale: as a 3:4 screen fits it

    // The holder's scale for a face of faceSize (already at its own scale) in an area.
    float ScaleFor(platform::Vector2 area, platform::Vector2 faceSize, float faceScale) const;

  protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    void Fit();
};

}  // namespace vexlo::frontend
