// A screen controller that redraws its counters on request (the game scene controller that
// GameData::main points at). Code that changes the tip balance outside the game screen calls
// refreshView through this, so it needs no link to the screen's own class.
#pragma once

namespace vexlo::state {

class RefreshableView {
  public:
    virtual void refreshView() = 0;

  protected:
    ~RefreshableView() = default;
};

}  // namespace vexlo::state
