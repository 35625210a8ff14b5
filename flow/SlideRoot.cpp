// Sliding screens: places in spans, slides, and the input they hold meanwhile.
#include "flow/SlideRoot.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::flow {

using platform::Vector2;
using platform::Vector3;

platform::Vector2 SlideRoot::Span(const platform::GameObject* root,
                                  std::array<platform::Vector3, 4>* corners) {
    const platform::GameObject* frame = root ? root->parent() : nullptr;
    const auto* rect = frame ? frame->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return {};
    const std::array<platform::Vector3, 4> c = rect->GetLocalCorners();
    if (corners) *corners = c;
    return {c[3].x - c[0].x, c[1].y - c[0].y};
}

SlideRoot* SlideRoot::Of(platform::GameObject* root) {
    if (!root) return nullptr;
    if (auto* slide = root->GetComponent<SlideRoot>()) return slide;
    return &root->AddComponent<SlideRoot>();
}

void SlideRoot::Awake() {
    Adopt();
}

void SlideRoot::Adopt() {
    const Vector3 at = transform().localPosition;
    if (hasWritten_ && at == written_) return;
    const Vector2 s = span();
    if (s.x > 0) place_.x = at.x / s.x;
    if (s.y > 0) place_.y = at.y / s.y;
}

void SlideRoot::Write() {
    const Vector2 s = span();
    Vector3 to = transform().localPosition;
    if (s.x > 0) to.x = place_.x * s.x;
    if (s.y > 0) to.y = place_.y * s.y;
    // A screen at rest is not written again while its span stays the same.
    if (!(to == transform().localPosition)) transform().localPosition = to;
    written_ = transform().localPosition;
    hasWritten_ = true;
}

void SlideRoot::Place(Vector2 to) {
    if (sliding_) {
        sliding_ = false;
        slide_ = {};
        input_.Release();
    }
    place_ = to;
    Write();
}

void SlideRoot::SlideTo(Slide slide) {
    if (!sliding_) Adopt();
    // A new slide replaces the one running, without the old one's completion.
    input_.Release();
    from_ = place_;
    elapsed_ = 0;
    sliding_ = true;
    const bool waits = slide.backWaits;
    std::string why = slide.backIgnored;
    slide_ = std::move(slide);
    input_ = InputStack::Shared().Take(
        {.name = "the slide of \"" + gameObject().name + "\"",
         .back = waits ? InputStack::Back::Take : InputStack::Back::PassThrough,
         .backIgnored = std::move(why)});
}

void SlideRoot::LateUpdate() {
    if (!sliding_) {
        Adopt();  // moved by someone else, or kept where it was: the span may have changed
        Write();
        return;
    }
    elapsed_ += engine().time.deltaTime;
    const float moving = elapsed_ - slide_.delay;
    const float t = slide_.time > 0 ? std::clamp(moving / slide_.time, 0.0f, 1.0f)
                                    : (moving >= 0 ? 1.0f : 0.0f);
    place_ = from_ + (slide_.to - from_) * t;
    Write();
    if (moving >= slide_.time) Finish();
}

void SlideRoot::OnDisable() {
    if (!sliding_) return;
    if (platform::Lifecycle::IsDoomed(*this)) {
        // Going with its scene: nothing is left to complete, only the input to give back.
        sliding_ = false;
        slide_ = {};
        input_.Release();
        return;
    }
    Finish();  // a screen put away ends where it was going
}

void SlideRoot::Finish() {
    sliding_ = false;
    place_ = slide_.to;
    Write();
    input_.Release();
    const std::function<void()> done = std::move(slide_.onComplete);
    slide_ = {};
    if (done) done();
}

}  // namespace vexlo::flow
