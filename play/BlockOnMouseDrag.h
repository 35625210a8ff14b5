// Mouse-drag control of a decorative block picture on the occupancy grid (level cells, y from
// the bottom): press, drag along the block's axis within the free cells, release to snap; the
// main block released at the exit slides out and reports the win. Works only where the art
// puts it on a picture with its own 2D collider (the board build removes those). Depends on
// levels/ (GameData, VexloData), platform/, flow/InputStack and the sound service.
#pragma once

#include "flow/InputStack.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::play {

class BlockOnMouseDrag : public platform::Clonable<BlockOnMouseDrag> {
  public:
    static constexpr float kSnapSeconds = 0.2f;
    static constexpr float kExitSeconds = 2;

    float startX = 0;  // world x and y at the first frame
    float startY = 0;
    int type = 0;  // block type from the object's name, "1" to "5"
    platform::Handle<platform::Camera> camera1;
    bool canMove = true;  // false once the main block has left through the exit
    int min = 0;          // reachable positions of the lowest cell along the axis
    int max = 0;
    platform::Vector3 offset;  // pointer minus picture at the press

  protected:
    void Start() override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerDrag(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;

  private:
    bool Ignored() const;
    bool Vertical() const;
    // The pointer's screen position through camera1, at the camera's plane.
    platform::Vector3 PointerWorld(const platform::PointerEventData& data) const;
    // The level cell of the picture's lowest cell at its current place.
    void CellOf(int& tx, int& ty) const;
    void LeaveThroughExit();

    flow::InputStack::Token exitInput_;  // held while the main block leaves, until the win
};

}  // namespace vexlo::play
