// Swipe recogniser: replays the frame's pointer events of the tracked finger, coalescing the
// moves between a press and a release so each frame gives at most one swipe event per segment.
#include "platform/input/SwipeRecognizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace vexlo::platform {

const char* ToString(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::None:
            return "None";
        case SwipeDirection::Left:
            return "Left";
        case SwipeDirection::Right:
            return "Right";
        case SwipeDirection::Up:
            return "Up";
        case SwipeDirection::Down:
            return "Down";
        case SwipeDirection::Other:
            return "Other";
    }
    return "None";
}

float SwipeRecognizer::ThresholdPixels(float screenHeight) const {
    if (settings_.thresholdPixels > 0) return settings_.thresholdPixels;
    if (screenHeight <= 0) return settings_.unknownScreenThresholdPixels;
    return std::max(settings_.minThresholdPixels, settings_.thresholdScreenFraction * screenHeight);
}

SwipeDirection SwipeRecognizer::Classify(Vector2 v) const {
    if (v.x == 0 && v.y == 0) return SwipeDirection::None;
    const float tolerance = std::clamp(settings_.directionToleranceDegrees, 0.0f, 45.0f);
    const float angle =
        std::atan2(std::fabs(v.y), std::fabs(v.x)) * 180.0f / std::numbers::pi_v<float>;
    if (angle <= tolerance) return v.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    if (angle >= 90.0f - tolerance) return v.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    return SwipeDirection::Other;
}

void SwipeRecognizer::Update(const Input& input, float unscaledTime) {
    const float threshold = ThresholdPixels(input.GetScreenSize().y);
    // A flag beside a value rather than std::optional: GCC's -O3 flow analysis reports the
    // optional's payload as maybe-uninitialised here.
    bool hasPendingMove = false;
    Vector2 pendingMove;
    auto flushMove = [&] {
        if (hasPendingMove && track_.active) MoveTo(pendingMove, unscaledTime, threshold);
        hasPendingMove = false;
    };
    for (const PointerEvent& e : input.Events()) {
        if (track_.active && e.id != track_.id) continue;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (track_.active) {
                    pendingMove = e.position;  // a repeated press of the same finger
                    hasPendingMove = true;
                } else {
                    Press(e.id, e.position, unscaledTime);
                }
                break;
            case PointerEvent::Kind::Move:
                if (track_.active) {
                    pendingMove = e.position;
                    hasPendingMove = true;
                }
                break;
            case PointerEvent::Kind::Up:
                if (!track_.active) break;
                flushMove();
                Release(e.position, unscaledTime, threshold);
                break;
        }
    }
    flushMove();
    // A finger the backend lost without a release still ends its swipe where it was last seen.
    if (track_.active && !input.GetPointerHeld(track_.id)) {
        Release(track_.current, unscaledTime, threshold);
    }
}

void SwipeRecognizer::Press(int id, Vector2 at, float time) {
    track_ = Track{.active = true,
                   .swiping = false,
                   .id = id,
                   .start = at,
                   .lastEvent = at,
                   .current = at,
                   .startTime = time};
}

void SwipeRecognizer::MoveTo(Vector2 at, float time, float threshold) {
    track_.current = at;
    if (!track_.swiping) {
        if ((at - track_.start).Length() <= threshold) return;
        track_.swiping = true;
        Emit(SwipePhase::Start, time);
    } else if (at != track_.lastEvent) {
        Emit(SwipePhase::Swipe, time);
    }
}

void SwipeRecognizer::Release(Vector2 at, float time, float threshold) {
    // A quick flick may cross the threshold only at the release point.
    if (!track_.swiping) MoveTo(at, time, threshold);
    track_.current = at;
    if (track_.swiping) Emit(SwipePhase::End, time);
    track_ = Track{};
}

void SwipeRecognizer::Cancel() {
    track_ = Track{};
}

void SwipeRecognizer::Emit(SwipePhase phase, float time) {
    Gesture g;
    g.fingerIndex = track_.id;
    g.position = track_.current;
    g.startPosition = track_.start;
    g.deltaPosition = track_.current - track_.lastEvent;
    g.swipeVector = track_.current - track_.start;
    g.swipeLength = g.swipeVector.Length();
    g.direction = Classify(g.swipeVector);
    g.actionTime = time - track_.startTime;
    track_.lastEvent = track_.current;

    std::erase_if(subscribers_, [](const auto& s) { return Dead(*s); });
    // Handlers may subscribe or unsubscribe while we call them: walk a copy, and keep each
    // handler alive through the shared pointer while it runs. An owner is asked again right
    // before its call, since an earlier handler may have disabled or destroyed it.
    const auto snapshot = subscribers_;
    for (const auto& s : snapshot) {
        if (s->alive && s->phase == phase && s->owner.TakesEvents()) s->handler(g);
    }
}

bool SwipeRecognizer::Dead(const Subscriber& s) {
    return !s.alive || s.owner.Gone();
}

SwipeRecognizer::Token SwipeRecognizer::Subscribe(SwipePhase phase, Handler handler,
                                                  EventOwner owner) {
    const Token token = nextToken_++;
    subscribers_.push_back(std::make_shared<Subscriber>(Subscriber{
        .token = token, .phase = phase, .handler = std::move(handler), .owner = std::move(owner)}));
    return token;
}

void SwipeRecognizer::Unsubscribe(Token token) {
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [token](const auto& s) { return s->token == token; });
    if (it == subscribers_.end()) return;
    (*it)->alive = false;
    subscribers_.erase(it);
}

std::size_t SwipeRecognizer::SubscriberCount() const {
    return static_cast<std::size_t>(std::count_if(subscribers_.begin(), subscribers_.end(),
                                                  [](const auto& s) { return !Dead(*s); }));
}

}  // namespace vexlo::platform
