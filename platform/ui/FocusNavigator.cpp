// Keyboard focus: which controls take it, moving it, pressing it, and its ring.
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <set>

#include "platform/input/Input.h"
#include "platform/input/KeyDispatcher.h"
#include "platform/input/KeyNames.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

namespace {

// Keeps one control focused for the keyboard, moves that focus, presses it and draws its ring.
// OnKey routes keys to Move, Step or Submit, which fall back to FocusFirst when focused_ no longer
// names a usable control. Candidates filters controls by cheap tests, and Reached then confirms
// single ones with a pointer pick, so a key press picks only where it needs to. Update drops the
// focus on a pointer press, while LateUpdate checks it again and stores the ring that Render
// draws.
constexpr float kMinStep = 1;  // pixels a control must lie beyond the focused one to count
// Weight of the sideways gap in Nearest's score: a control 50 pixels ahead and 30 off the line
// scores 50 + 2 * 30 = 110, behind one 100 ahead with no gap.
constexpr float kOffLinePenalty = 2;
constexpr Color kPlainRing{1.0f, 0.82f, 0.29f, 1};  // the outline drawn without the ring's art
constexpr float kPlainRingWidth = 3;

Vector2 Centre(const ScreenRect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// How far apart two intervals lie (0 when they overlap).
float Gap(float a0, float a1, float b0, float b1) {
    // Intervals 0..10 and 15..20 give 15 - 10 = 5. Overlapping ones give a negative difference,
    // which is raised to 0, and touching ones give 0 too.
    return std::max(0.0f, std::max(a0, b0) - std::min(a1, b1));
}

// The first component that is also a Pressable wins, in component order.
Pressable* PressableOn(GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* p = dynamic_cast<Pressable*>(c.get())) return p;
    }
    return nullptr;
}

// The axis-aligned box around the corners, so a rotated control gets a rect larger than its shape:
// corners (0,5), (5,10), (10,5), (5,0) give a 10 by 10 box at the origin.
ScreenRect Bounding(const std::array<Vector2, 4>& corners) {
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// `object` as a focus target through its graphic g: it can press and its centre is on screen
// (whether a tap there reaches it is Reached's question, the costly one).
std::optional<FocusNavigator::Target> Placed(const Engine& engine, GameObject& object,
                                             const Graphic& g) {
    Pressable* pressable = PressableOn(object);
    if (!pressable || !pressable->CanPress() || object.IsDestroyRequested()) return std::nullopt;
    const auto corners = g.ScreenCorners();
    if (!corners) return std::nullopt;
    const ScreenRect rect = Bounding(*corners);
    const Vector2 centre = Centre(rect);
    const Vector2 screen = engine.screenSize();
    // Written as a negated "inside" test so that a NaN centre, for which every comparison is
    // false, is rejected as well.
    if (!(centre.x >= 0 && centre.y >= 0 && centre.x <= screen.x && centre.y <= screen.y)) {
        return std::nullopt;
    }
    // Screen pixels per canvas unit, from the two widths: 300 pixels for a rect 150 units wide
    // gives 2. A rect with no width keeps 1, which avoids a division by zero.
    float scale = 1;
    if (const RectTransform* rt = g.rectTransform(); rt && rt->rect().width > 0) {
        scale = rect.width / rt->rect().width;
    }
    return FocusNavigator::Target{&object, pressable, rect, scale};
}

// A tap at the target's centre would reach it: nothing covers it there.
bool Reached(const Engine& engine, const FocusNavigator::Target& t) {
    // The pick goes through the engine's dispatcher, the same one that EventSystem feeds, and must
    // return this very object. A child that takes the press itself at that point therefore makes
    // its parent unreachable.
    const auto hit = engine.pointer.Pick(Centre(t.rect));
    return hit && hit->object.get() == t.object;
}

// The graphic that gives a control its place: its own, else the first one below it.
const Graphic* PlaceOf(GameObject& object) {
    if (const auto* g = object.GetComponent<Graphic>()) return g;
    return object.GetComponentInChildren<Graphic>(false);
}

// Keeps the order of targets, so an index from Nearest or ReadingOrder is valid for the target
// list too.
std::vector<ScreenRect> RectsOf(const std::vector<FocusNavigator::Target>& targets) {
    std::vector<ScreenRect> rects;
    rects.reserve(targets.size());
    for (const auto& t : targets) rects.push_back(t.rect);
    return rects;
}

}  // namespace

FocusNavigator* FocusNavigator::Of(Engine& engine) {
    return engine.scenes.FindObjectOfType<FocusNavigator>(true);
}

void FocusNavigator::Awake() {
    sortingOrder = kRingOrder;
    engine().keys.Subscribe(
        kPriority, [this](const KeyPress& key) { return OnKey(key); }, this);
}

std::vector<FocusNavigator::Target> FocusNavigator::Candidates() const {
    std::vector<Target> out;
    std::set<const GameObject*> seen;
    for (Graphic* g : engine().scenes.FindObjectsOfType<Graphic>(false)) {
        if (!g->raycastTarget || !g->isActiveAndEnabled() || !g->canvas()) continue;
        GameObject& object = EventSystem::HandlerFor(g->gameObject());
        // A control's own picture gives its place; a label under it only when it has none.
        if (&object != &g->gameObject() && object.GetComponent<Graphic>()) continue;
        // Several graphics can lead to one control. The first one met decides its place, and the
        // object counts as seen even if Placed then rejects it.
        if (!seen.insert(&object).second) continue;
        if (auto t = Placed(engine(), object, *g)) out.push_back(*t);
    }
    return out;
}

// Costs one pick per candidate, which is why the key actions work from Candidates and call Reached
// themselves.
std::vector<FocusNavigator::Target> FocusNavigator::Targets() const {
    std::vector<Target> out = Candidates();
    std::erase_if(out, [this](const Target& t) { return !Reached(engine(), t); });
    return out;
}

// Applies the same two tests as Targets to a single object, the cheap placement first and the pick
// only if that passes.
std::optional<FocusNavigator::Target> FocusNavigator::TargetFor(GameObject& object) {
    const Graphic* g = PlaceOf(object);
    std::optional<Target> t = g ? Placed(object.engine(), object, *g) : std::nullopt;
    if (t && !Reached(object.engine(), *t)) t.reset();
    return t;
}

// Reports nullptr while the control is covered or cannot press, but leaves focused_ alone, so the
// focus shows again once the control is usable, unless a key or a pointer press has changed it
// meanwhile.
GameObject* FocusNavigator::focused() const {
    GameObject* f = focused_.get();
    return f && TargetFor(*f) ? f : nullptr;
}

// Sorts the rects ahead into in-line and off-line lists, scores each by centre distance plus the
// weighted sideways gap, takes the best usable one of each list and then decides between the two.
std::optional<std::size_t> FocusNavigator::Nearest(const ScreenRect& from,
                                                   std::span<const ScreenRect> rects,
                                                   Direction direction,
                                                   const std::function<bool(std::size_t)>& usable) {
    const Vector2 c = Centre(from);
    const bool across = direction == Direction::Left || direction == Direction::Right;
    // Distances along the direction: to a rect's centre, and from the focused rect's leading
    // edge to the rect's near and far edges.
    auto along = [&](const ScreenRect& r) {
        struct Along {
            float centre, nearEdge, farEdge;
        };
        switch (direction) {
            case Direction::Right:
                return Along{Centre(r).x - c.x, r.x - (from.x + from.width),
                             r.x + r.width - (from.x + from.width)};
            case Direction::Left:
                return Along{c.x - Centre(r).x, from.x - (r.x + r.width), from.x - r.x};
            case Direction::Up:
                return Along{Centre(r).y - c.y, r.y - (from.y + from.height),
                             r.y + r.height - (from.y + from.height)};
            case Direction::Down:
                // Down leaves the switch and is answered by the return after it, so the lambda
                // returns on every path.
                break;
        }
        return Along{c.y - Centre(r).y, from.y - (r.y + r.height), from.y - r.y};
    };
    // The best in line (its row or column overlaps the focused one's) and the best off it,
    // each the first by score that `usable` lets through (asked in that order, and only as far
    // as needed: it is a pick under the rect's centre).
    std::vector<std::pair<float, std::size_t>> inLineByScore;
    std::vector<std::pair<float, std::size_t>> offLineByScore;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const ScreenRect& r = rects[i];
        const float ahead = along(r).centre;
        // Drops rects behind the focused one and the focused rect itself, whose centre distance is
        // 0, so a move never lands where it started.
        if (ahead < kMinStep) continue;
        const float gap = across ? Gap(from.y, from.y + from.height, r.y, r.y + r.height)
                                 : Gap(from.x, from.x + from.width, r.x, r.x + r.width);
        (gap > 0 ? offLineByScore : inLineByScore).emplace_back(ahead + kOffLinePenalty * gap, i);
    }
    auto firstUsable = [&usable](std::vector<std::pair<float, std::size_t>>& byScore) {
        // Stable, so equal scores keep the order of rects.
        std::stable_sort(byScore.begin(), byScore.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [score, i] : byScore) {
            if (!usable || usable(i)) return std::optional<std::size_t>(i);
        }
        return std::optional<std::size_t>();
    };
    const std::optional<std::size_t> inLine = firstUsable(inLineByScore);
    const std::optional<std::size_t> offLine = firstUsable(offLineByScore);
    // Example going right from a rect at x 0, 100 wide: the in-line one starts at x 300, so its
    // near edge is 200 away. An off-line one spanning x 120 to 170 has its far edge at 70, and 70
    // < 200 lets it win. Spanning 250 to 300 its far edge is at 200, not less, and the in-line one
    // wins. If only one was found it is returned, and if neither was, the result is empty.
    if (!inLine || !offLine) return inLine ? inLine : offLine;
    // In line wins, unless the other lies wholly before it.
    return along(rects[*offLine]).farEdge < along(rects[*inLine]).nearEdge ? offLine : inLine;
}

// Sorts by top edge, cuts that sequence into rows, and sorts each row by x when it is complete.
// out[rowStart..] is the row still being collected.
std::vector<std::size_t> FocusNavigator::ReadingOrder(std::span<const ScreenRect> rects) {
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Screen y grows upwards, so the top edge is y plus height and larger values come first.
    auto top = [&](std::size_t i) { return rects[i].y + rects[i].height; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (top(a) != top(b)) return top(a) > top(b);
        return rects[a].x < rects[b].x;
    });
    // A row goes on while the next control's centre lies above the row's lowest bottom edge.
    std::vector<std::size_t> out;
    out.reserve(order.size());
    std::size_t rowStart = 0;
    float rowBottom = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const ScreenRect& r = rects[order[k]];
        // With bottom edges at 100, 90 and 40 and all heights 40, the second centre (110) is not
        // below 100, so it joins the row and lowers its bottom to 90. The third centre (60) is
        // below 90 and starts a new row. For k 0 the sort covers an empty range.
        if (k == 0 || Centre(r).y < rowBottom) {
            std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(rowStart), out.end(),
                             [&](std::size_t a, std::size_t b) { return rects[a].x < rects[b].x; });
            rowStart = out.size();
            rowBottom = r.y;
        }
        rowBottom = std::min(rowBottom, r.y);
        out.push_back(order[k]);
    }
    // No later control closes the last row, so it is sorted here.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(rowStart), out.end(),
                     [&](std::size_t a, std::size_t b) { return rects[a].x < rects[b].x; });
    return out;
}

// Starts from reading order and sorts stably by preference, then by size, so controls equal in
// both stay in reading order. When none can be reached, focused_ keeps its old value.
bool FocusNavigator::FocusFirst(const std::vector<Target>& candidates) {
    const std::vector<ScreenRect> rects = RectsOf(candidates);
    std::vector<std::size_t> order = ReadingOrder(rects);
    // Areas in steps of a few percent, so rounding never reorders controls of one size.
    auto size = [&](std::size_t i) {
        const float area = rects[i].width * rects[i].height;
        // Each whole number is a step of 2 percent in area: 10000 and 10050 both give 465, while
        // 20000 gives 500. Comparing whole steps also keeps the sort's ordering consistent, which
        // a "nearly equal" test would not. Areas up to 1 count as 0, which keeps zero out of the
        // logarithm.
        return area > 1 ? std::lround(std::log(area) / std::log(1.02f)) : 0L;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool pa = candidates[a].pressable->preferredFocus;
        const bool pb = candidates[b].pressable->preferredFocus;
        if (pa != pb) return pa;
        return size(a) > size(b);
    });
    // Picks run in order of rank and stop at the first control that a tap reaches.
    for (std::size_t i : order) {
        if (Reached(engine(), candidates[i])) {
            focused_ = candidates[i].object;
            return true;
        }
    }
    return false;
}

// On refusal the earlier focus stays as it was.
bool FocusNavigator::Focus(GameObject& object) {
    if (!TargetFor(object)) return false;
    focused_ = &object;
    return true;
}

std::optional<std::size_t> FocusNavigator::CurrentIn(const std::vector<Target>& candidates) const {
    const GameObject* f = focused_.get();
    for (std::size_t i = 0; f && i < candidates.size(); ++i) {
        if (candidates[i].object == f) {
            // Candidates holds an object at most once, so once the focused one proves covered
            // there is nothing more to look for.
            if (!Reached(engine(), candidates[i])) break;
            return i;
        }
    }
    return std::nullopt;
}

bool FocusNavigator::Move(Direction direction) {
    const std::vector<Target> candidates = Candidates();
    const std::optional<std::size_t> now = CurrentIn(candidates);
    // With no usable focus the key only shows one; the direction is not applied.
    if (!now) return FocusFirst(candidates);
    const auto next = Nearest(candidates[*now].rect, RectsOf(candidates), direction,
                              [&](std::size_t i) { return Reached(engine(), candidates[i]); });
    // With nothing usable in that direction the focus stays put, and the result is still true
    // because there was a control to act on.
    if (next) focused_ = candidates[*next].object;
    return true;
}

bool FocusNavigator::Step(int delta) {
    const std::vector<Target> candidates = Candidates();
    const std::optional<std::size_t> now = CurrentIn(candidates);
    if (!now) return FocusFirst(candidates);
    const std::vector<std::size_t> order = ReadingOrder(RectsOf(candidates));
    const auto n = static_cast<long>(order.size());
    const long at = std::find(order.begin(), order.end(), *now) - order.begin();
    // For a delta of 1 or -1, k from 1 to n - 1 visits each other control once and never the
    // current one. Covered ones are passed over.
    for (long k = 1; k < n; ++k) {
        // The remainder of a negative number is not positive in C++, so n is added before the
        // second modulo: with n 5, at 0 and delta -1, (-1 + 5) % 5 = 4, the last control.
        const std::size_t i = order[static_cast<std::size_t>(((at + k * delta) % n + n) % n)];
        if (Reached(engine(), candidates[i])) {
            focused_ = candidates[i].object;
            break;
        }
    }
    return true;
}

bool FocusNavigator::Submit() {
    GameObject* f = focused_.get();
    const std::optional<Target> now = f ? TargetFor(*f) : std::nullopt;
    // The key that brings the focus up does not press it; the next one does.
    if (!now) return FocusFirst(Candidates());
    PointerDispatcher::Submit(*now->object, Centre(now->rect));
    return true;
}

bool FocusNavigator::OnKey(const KeyPress& key) {
    // Combinations with Ctrl are reported as not handled.
    if (key.ctrl) return false;
    if (key.name == keys::kUp) return Move(Direction::Up);
    if (key.name == keys::kDown) return Move(Direction::Down);
    if (key.name == keys::kLeft) return Move(Direction::Left);
    if (key.name == keys::kRight) return Move(Direction::Right);
    if (key.name == keys::kTab) return Step(key.shift ? -1 : 1);
    // Repeats from a held key are ignored here, so holding Enter presses only once. Arrows and Tab
    // do act on repeats.
    if ((keys::IsEnter(key.name) || key.name == keys::kSpace) && !key.repeat) return Submit();
    return false;
}

void FocusNavigator::Update() {
    for (const PointerEvent& e : engine().input.Events()) {
        // Clears focused_ itself, not just the ring, so the next key starts again from FocusFirst.
        if (e.kind == PointerEvent::Kind::Down) Clear();
    }
}

void FocusNavigator::LateUpdate() {
    // Reset first, so the ring vanishes as soon as the control is covered. focused_ is kept, and
    // the ring returns when the control can be reached again.
    ring_.reset();
    GameObject* f = focused_.get();
    if (!f) return;
    if (const std::optional<Target> t = TargetFor(*f)) {
        ring_ = t->rect;
        ringScale_ = t->scale;
    }
}

void FocusNavigator::Render(Graphics& graphics, const Camera*) const {
    if (!ring_) return;
    // Canvas units to pixels: padding 10 at scale 1.5 is 15 pixels on each side, so a control 100
    // wide gets a ring 130 wide.
    const float pad = ringPadding * ringScale_;
    const ScreenRect r{ring_->x - pad, ring_->y - pad, ring_->width + 2 * pad,
                       ring_->height + 2 * pad};
    if (ringSprite.valid()) {
        graphics.DrawSpriteSliced(ringSprite, r, ringBorder, ringScale_, Color::White(), true);
        return;
    }
    const float w = kPlainRingWidth * ringScale_;
    // Bottom and top strips take the full width; the side strips are shortened by w at both ends,
    // so the corners are not filled twice.
    graphics.FillRect({r.x, r.y, r.width, w}, kPlainRing);
    graphics.FillRect({r.x, r.y + r.height - w, r.width, w}, kPlainRing);
    graphics.FillRect({r.x, r.y + w, w, r.height - 2 * w}, kPlainRing);
    graphics.FillRect({r.x + r.width - w, r.y + w, w, r.height - 2 * w}, kPlainRing);
}

}  // namespace vexlo::platform
