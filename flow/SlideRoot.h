// A screen that slides between places a whole screen apart (the main menu's, the level
// selection's and the game's roots, the pack and grid panels): it rests at its parent's centre
// or one or more parent widths or heights away. When the window changes shape, its place follows
// the parent's new size in the same proportion, so a screen parked beside the view stays out of
// it and the one shown stays centred. The controllers that slide screens measure their
// distances with Span() before each slide. Depends on RectTransform.
#pragma once

#include <array>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::platform {
class GameObject;
}

namespace vexlo::flow {

class SlideRoot : public platform::Clonable<SlideRoot> {
  public:
    // The local corners and size of the rectangle `root` slides across (its parent's), or none
    // (size 0) without one. Corners as RectTransform::GetLocalCorners gives them.
    static platform::Vector2 Span(const platform::GameObject* root,
                                  std::array<platform::Vector3, 4>* corners = nullptr);

  protected:
    void LateUpdate() override;

  private:
    platform::Vector2 span_{};  // the parent's size when last looked at
};

}  // namespace vexlo::flow
