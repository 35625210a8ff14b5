// The one component that moves sliding screens (the main menu's, the level selection's and the
// game's roots, the pack and grid panels): it keeps the screen's place in units of the span of
// the rectangle it slides across (its parent's width and height: x = 1 is one screen to the
// right, y = -1 one screen below) and writes the local position from it every frame, so when
// the window changes shape a parked screen stays out of view and the one shown stays centred,
// during a slide as well. A slide goes linearly from the place it starts at to its target over
// scaled time, after an optional delay; it holds the input (flow::InputStack) from the call to
// its end, and its back rule says whether the back key waits for it (ignored, logged) or goes
// on to the screen being left. A slide ends at once when its screen is deactivated (without its
// completion when the screen is being destroyed) or a new place is set. A position written by
// anyone else is taken as the new place. Controllers read their slide distances (moveX, moveY) from
// span(). Depends on RectTransform and InputStack.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "flow/InputStack.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::platform {
class GameObject;
}

namespace vexlo::flow {

class SlideRoot : public platform::Clonable<SlideRoot> {
  public:
    struct Slide {
        platform::Vector2 to{};  // the target place, in spans
        float time = 0.5f;       // seconds, scaled time
        float delay = 0;         // seconds before it starts moving
        std::function<void()> onComplete{};
        // True: the back key is ignored while it runs, with backIgnored logged.
        bool backWaits = false;
        std::string backIgnored{};
    };

    // The local corners and size of the rectangle `root` slides across (its parent's), or none
    // (size 0) without one. Corners as RectTransform::GetLocalCorners gives them.
    static platform::Vector2 Span(const platform::GameObject* root,
                                  std::array<platform::Vector3, 4>* corners = nullptr);
    // The root's slide component, added when it has none; nullptr without a root.
    static SlideRoot* Of(platform::GameObject* root);

    platform::Vector2 span() const { return Span(&gameObject()); }
    // Where the screen is, in spans (between its ends while it slides).
    platform::Vector2 place() const { return place_; }
    // Puts the screen there at once; a slide in progress stops without its completion.
    void Place(platform::Vector2 at);
    void Place(float x, float y) { Place({x, y}); }
    void SlideTo(Slide slide);
    bool IsSliding() const { return sliding_; }

  protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    // The place from the local position, when something else has moved the screen.
    void Adopt();
    void Write();
    void Finish();

    platform::Vector2 place_{};
    platform::Vector2 from_{};
    Slide slide_;
    float elapsed_ = 0;
    bool sliding_ = false;
    InputStack::Token input_;
    platform::Vector3 written_{};  // the local position this component last wrote
    bool hasWritten_ = false;
};

}  // namespace vexlo::flow
