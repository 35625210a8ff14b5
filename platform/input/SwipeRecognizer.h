// Turns a pointer's track in the Input snapshot into swipe start, swipe and swipe end events with
// a direction. Reads only Input (never a backend). One finger at a time: the first pressed while
// none is tracked (the primary pointer); others are ignored until it lifts. Handlers run on the
// main thread inside Update and may subscribe or unsubscribe (themselves included) while called.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/scene/EventOwner.h"

namespace vexlo::platform {

enum class SwipeDirection { None, Left, Right, Up, Down, Other };

const char* ToString(SwipeDirection direction);

// The gesture record passed to every swipe handler.
struct Gesture {
    int fingerIndex = 0;  // pointer id
    SwipeDirection direction = SwipeDirection::None;
    Vector2 position;       // current point (screen pixels)
    Vector2 startPosition;  // where the pointer went down
    Vector2 deltaPosition;  // movement since the previous event of this swipe
    Vector2 swipeVector;    // position - startPosition
    float swipeLength = 0;  // length of swipeVector
    float actionTime = 0;   // unscaled seconds since the pointer went down
};

// When a press becomes a swipe: once the pointer is more than the threshold away from where it
// went down. The threshold is thresholdPixels when set, else thresholdScreenFraction of the screen
// height (19.2 px on a 1280 px screen), never below minThresholdPixels, and
// unknownScreenThresholdPixels while the screen size is unknown. A tap that never crosses it
// produces no events. Direction: the vector from the press point to the current point is Left,
// Right, Up or Down when within directionToleranceDegrees of that axis, Other for a diagonal,
// None when zero.
struct SwipeSettings {
    float thresholdPixels = 0;               // > 0: fixed threshold, overrides the fraction
    float thresholdScreenFraction = 0.015f;  // of the screen height
    float minThresholdPixels = 6;
    float unknownScreenThresholdPixels = 12;
    float directionToleranceDegrees = 35;  // max angle from an axis; beyond it: Other
};

enum class SwipePhase { Start, Swipe, End };

// Start fires once, the frame the threshold is crossed; Swipe on each later frame the point moved
// (a frame's moves coalesce into one); End when the finger lifts after a Start, also when the lift
// itself crosses the threshold (a flick). A finger that vanishes without a release (the frame of
// its release was not seen) still gets its End.
class SwipeRecognizer {
  public:
    using Handler = std::function<void(const Gesture&)>;
    using Token = std::uint64_t;  // 0 is never a valid token

    SwipeRecognizer() = default;
    explicit SwipeRecognizer(SwipeSettings settings) : settings_(settings) {}

    // Once per frame, after Input::BeginFrame; unscaledTime in seconds.
    void Update(const Input& input, float unscaledTime);

    // Handlers subscribed during an event first see the next event. Without an owner (a test,
    // the scenario runner) a handler runs until it is unsubscribed.
    Token Subscribe(SwipePhase phase, Handler handler, EventOwner owner = {});
    Token SubscribeSwipeStart(Handler h, EventOwner owner = {}) {
        return Subscribe(SwipePhase::Start, std::move(h), std::move(owner));
    }
    Token SubscribeSwipe(Handler h, EventOwner owner = {}) {
        return Subscribe(SwipePhase::Swipe, std::move(h), std::move(owner));
    }
    Token SubscribeSwipeEnd(Handler h, EventOwner owner = {}) {
        return Subscribe(SwipePhase::End, std::move(h), std::move(owner));
    }
    // Safe inside a handler; an unknown or already removed token is ignored.
    void Unsubscribe(Token token);
    std::size_t SubscriberCount() const;

    // Drops the gesture in progress without an end event (e.g. when input is taken over).
    void Cancel();
    bool IsSwiping() const { return track_.swiping; }

    const SwipeSettings& Settings() const { return settings_; }
    void SetSettings(const SwipeSettings& s) { settings_ = s; }
    // The effective threshold in pixels for a screen of this height (0: unknown).
    float ThresholdPixels(float screenHeight) const;
    // Direction of a movement vector under the current tolerance.
    SwipeDirection Classify(Vector2 vector) const;

  private:
    struct Subscriber {
        Token token;
        SwipePhase phase;
        Handler handler;
        EventOwner owner;
        bool alive = true;
    };
    struct Track {
        bool active = false;   // a press of the tracked pointer is in progress
        bool swiping = false;  // it crossed the threshold
        int id = 0;
        Vector2 start;
        Vector2 lastEvent;  // position at the previous emitted event
        Vector2 current;
        float startTime = 0;
    };

    void Press(int id, Vector2 at, float time);
    void MoveTo(Vector2 at, float time, float threshold);
    void Release(Vector2 at, float time, float threshold);
    void Emit(SwipePhase phase, float time);
    // Unsubscribed, or its owner is gone.
    static bool Dead(const Subscriber& s);

    SwipeSettings settings_;
    Track track_;
    std::vector<std::shared_ptr<Subscriber>> subscribers_;
    Token nextToken_ = 1;
};

}  // namespace vexlo::platform
