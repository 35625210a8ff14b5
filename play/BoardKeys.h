// The board's keys, for keyboard and gamepad play: Tab and Shift+Tab select the next and the
// previous block in the level's block order (the first Tab of a level selects block 0, the
// first Shift+Tab the last block; an arrow with nothing selected selects block 0), and the arrow
// keys along the selected block's axis slide it one cell a press (GameController::StepBlock:
// the presses on one block make one move). The board takes these keys (and Enter and Space,
// which do nothing here) only while its blocks are in view and nothing holds the input (a
// panel, a popup, a slide, a hint search, an ad); otherwise they go on to the UI's focus. In a hint
// session the hinted block is the selected one and Tab keeps it. A ring shows the selected block
// (ring2 or ring3 by its length, drawn lying down like the block art) and travels with it; a swipe
// drops the selection, and so does a new level. On the GameController's object. Depends on
// GameController, BlockMovement, platform/ (keys, swipes, sprites), state/GameData.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::platform {
struct KeyPress;
}

namespace vexlo::play {

class GameController;

class BoardKeys : public platform::Clonable<BoardKeys> {
  public:
    static constexpr int kPriority = 10;  // before the key shortcuts and the focus
    static constexpr int kRingOrder = 1;  // above the blocks, below the hint arrow
    static constexpr const char* kRingName = "selectionRing";

    platform::Sprite ring2;  // two cells long
    platform::Sprite ring3;  // three cells long

    std::optional<std::size_t> selected() const { return selected_; }
    // The keys act on the board now (see above).
    bool TakesKeys() const;
    // Tab's step: the next (+1) or previous (-1) block; the keyboard's move so far counts.
    void Cycle(int delta);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    GameController* Controller() const;
    bool OnKey(const platform::KeyPress& key);
    // The arrow's step for the selected block: +1 or -1 along its axis, 0 across it.
    int StepFor(const platform::KeyPress& key) const;
    void ShowRing();
    platform::GameObject& Ring();

    std::optional<std::size_t> selected_;
    int build_ = -1;  // the level build the selection belongs to
    platform::Handle<platform::GameObject> ring_;
};

}  // namespace vexlo::play
