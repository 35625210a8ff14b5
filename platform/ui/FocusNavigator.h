// The keyboard's focus on the UI: the arrow keys move it to the nearest control in their
// direction, Tab and Shift+Tab through the controls in reading order (rows from the top, each
// from the left; round at the ends), and Enter or Space presses the focused control as a tap
// does. Only controls a tap would press now take the focus: a Pressable that can press, on the
// object a tap at its centre reaches, that centre on screen. So whatever covers a screen (a
// popup, a panel's dimmed backdrop) takes the focus with it, and a screen slid away gives it up.
// A key with no focus to act on (none yet, or the focused control covered or gone) shows the
// focus without moving or pressing: on the screen's preferred control, else its largest, else
// the first in reading order. A pointer press hides the focus until the next key.
//
// The focused control wears a ring drawn above everything (an overlay renderer): ringSprite
// nine-sliced with ringBorder picture pixels at its corners, ringPadding canvas units outside
// the control, at the control's canvas scale; a plain outline when there is no sprite. It takes
// keys at kPriority, below the game's own. One per engine, on the EventSystem's object (made
// with it). Depends on EventSystem, Graphic, KeyDispatcher, PointerDispatcher.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Handle.h"

namespace vexlo::platform {

class Engine;
class Pressable;
struct KeyPress;

class FocusNavigator final : public Clonable<FocusNavigator, Renderer> {
  public:
    static constexpr int kPriority = 0;
    static constexpr int kRingOrder = 32000;  // above every canvas and ad

    enum class Direction { Up, Down, Left, Right };

    // A control that takes the focus now, and where it lies on screen.
    struct Target {
        GameObject* object = nullptr;
        Pressable* pressable = nullptr;
        ScreenRect rect;
        float scale = 1;  // screen pixels per unit of its canvas
    };

    Sprite ringSprite;
    float ringBorder = 32;   // picture pixels of the ring's corners
    float ringPadding = 10;  // canvas units between the control and the ring's outer edge

    // The engine's navigator; nullptr before its event system exists.
    static FocusNavigator* Of(Engine& engine);

    // The focused control while it takes the focus (its ring shows), else nullptr.
    GameObject* focused() const;
    // The keys' actions; each returns false when there was no control to act on.
    bool Move(Direction direction);
    bool Step(int delta);  // +1 the next in reading order, -1 the one before
    bool Submit();
    void Clear() { focused_.reset(); }
    // Focuses `object` if it takes the focus now.
    bool Focus(GameObject& object);

    // The controls that take the focus now.
    std::vector<Target> Targets() const;
    // `object` as a control a tap would press now, or none.
    static std::optional<Target> TargetFor(GameObject& object);
    // Of rects, the nearest to `from` in that direction (screen pixels, y up) that `usable`
    // lets through (all when empty): rects whose row (or column) overlaps the focused one's
    // count as in line and win, unless the nearest other lies wholly before them.
    static std::optional<std::size_t> Nearest(const ScreenRect& from,
                                              std::span<const ScreenRect> rects,
                                              Direction direction,
                                              const std::function<bool(std::size_t)>& usable = {});
    // Indices of rects in reading order.
    static std::vector<std::size_t> ReadingOrder(std::span<const ScreenRect> rects);

    bool IsOverlay() const override { return true; }
    void Render(Graphics& graphics, const Camera* camera) const override;

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    bool OnKey(const KeyPress& key);
    // The controls that can press with their centre on screen, covered or not: whether a tap
    // reaches one is asked only of those a key may go to, one pick each.
    std::vector<Target> Candidates() const;
    // The focused control among candidates, when it still takes the focus.
    std::optional<std::size_t> CurrentIn(const std::vector<Target>& candidates) const;
    // Focuses the screen's first control (see above); false when there is none.
    bool FocusFirst(const std::vector<Target>& candidates);

    Handle<GameObject> focused_;
    std::optional<ScreenRect> ring_;  // where the ring is drawn this frame
    float ringScale_ = 1;
};

}  // namespace vexlo::platform
