// The swipe controller of one block object, a view of its block in the level model: takes the
// swipes that start on its block, keeps the block under the finger along its own axis (one to
// one in world units through the camera, measured from the press point, whatever the drag's
// slant) inside the free range the live board allows, picks a cell when the finger lifts (the
// model's board changes at once), slides there in 0.2 s, then commits the move to the model
// (counted, kept for undo, the hint's step, the clear). When something takes the input
// (flow::InputStack) a drag in progress is dropped and the block goes back to its cell; a slide
// already running completes. A key step (StepTo) slides the block a cell to cells the board
// already gives it, in kStepSeconds, and leaves the counting to GameController, which counts the
// steps of one block as one move. Depends on platform/ (swipe recogniser, pick, camera),
// GameController, flow/InputStack and the sound service. Main thread only.
#pragma once

#include <cstdint>

#include "core/Block.h"
#include "platform/input/SwipeRecognizer.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::platform {
class Camera;
}

namespace vexlo::play {

class BlockMovement : public platform::Clonable<BlockMovement> {
  public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kStepSeconds = 0.12f;  // one cell, by a key
    // Below this a swipe end without elapsed time counts as this long.
    static constexpr float kMinSwipeSeconds = 0.1f;

    bool isthiscurrHintObj = false;  // the current hint asks to move this block
    core::Block thisBlock;           // equals the board's entry once a swipe has ended
    core::Block previousBlock;       // cells before the last swipe
    int thisblockId = 0;             // index in GameBoard and gameObjs
    float Left = 0;                  // world x limits of the anchor for this swipe
    float Right = 0;
    float Up = 0;  // world y limits (upper, lower)
    float Down = 0;
    bool SwipeStart = false;          // a swipe began here and its slide has not finished
    bool LerpStart = false;           // the slide into the chosen cell is running
    platform::Vector2 startPos;       // the board's top-left corner
    platform::Vector2 startMousePos;  // touch point at the previous swipe event (viewport)
    platform::Vector3 swipeStartPos;
    platform::Vector3 swipeEndPos;
    float startMouseTime = 0;
    float speed = 0;  // fling offset added at swipe end, world units
    float LerpStartTime = 0;
    platform::Vector3 currPos;     // anchor at swipe start
    platform::Vector3 pressPoint;  // world point where the finger went down for this swipe

    void On_SwipeStart(const platform::Gesture& g);

    // The block under a swipe's start, picked once per frame and point for all the blocks.
    struct Pick {
        bool valid = false;
        int frame = -1;
        platform::Vector2 at;
        platform::Handle<platform::GameObject> hit;
    };
    static Pick lastPick;
    void On_Swipe(const platform::Gesture& g);
    void On_SwipeEnd(const platform::Gesture& g);

    // A key moved the block to `cells` (the board has them already): it slides there from
    // where it stands, so steps in quick succession run on from each other.
    void StepTo(const core::Block& cells);
    // The slide running is a key step's.
    bool stepping() const { return LerpStart && stepping_; }

    // The pointer in viewport coordinates of the game's camera (0..1, y up).
    platform::Vector2 GetTouchPoint() const;
    platform::GameObject* PressedBlock(const platform::Camera& camera, platform::Vector2 at);
    // The cell the swipe end may choose at most: 5, or more on boards wider than 7.
    static std::int32_t MaxTarget();

  protected:
    // Subscribes to the swipes once; a copy (a cloned object) subscribes on its own.
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    bool Locked() const;
    float Now() const;
    // Puts the block where the finger has taken it along the block's axis since the press,
    // within the limits (the finger's movement across the axis is left out).
    void Follow(const platform::Gesture& g);
    // The input was taken: a drag in progress ends with the block back on its cell.
    void CancelSwipe();
    void Commit();

    bool stepping_ = false;  // the slide running is a key step's
};

}  // namespace vexlo::play
