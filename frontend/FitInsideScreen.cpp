// A panel kept inside the screen at the top of its pop.
#include "frontend/FitInsideScreen.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::frontend {

// A 500 x 400 face at scale 1 in a 600 x 960 area, margin 16 and overshoot 1.37: across is 568 /
// 685 = 0.83, down is 928 / 548 = 1.69, largest is 1.2, so the holder gets 0.83.
float FitInsideScreen::ScaleFor(platform::Vector2 area, platform::Vector2 faceSize,
                                float faceScale) const {
    if (faceSize.x <= 0 || faceSize.y <= 0 || faceScale <= 0) return 1;
    const float peak = std::max(overshoot, 1.0f);
    const float across = (area.x - 2 * margin) / (faceSize.x * peak);
    const float down = (area.y - 2 * margin) / (faceSize.y * peak);
    // maxScale limits the holder's scale times the face's: a face at 1.5 with a maxScale of 1.2
    // allows 0.8.
    const float largest = maxScale / faceScale;
    // An area narrower than its two margins gives a negative quotient; the lower bound makes that
    // 0 instead of a mirrored panel.
    return std::clamp(std::min({across, down, largest}), 0.0f, 1.0f);
}

void FitInsideScreen::Fit() {
    const platform::GameObject* f = face.get();
    const platform::GameObject* parent = gameObject().parent();
    const auto* area = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    const auto* faceRect = f ? f->GetComponent<platform::RectTransform>() : nullptr;
    if (!area || !faceRect) return;
    // Only x is read and it stands for both axes, so the face has to be scaled evenly.
    const float faceScale = f->transform().localScale.x;
    const platform::Rect r = faceRect->rect();
    const platform::Rect a = area->rect();
    const float s =
        ScaleFor({a.width, a.height}, platform::Vector2{r.width, r.height} * faceScale, faceScale);
    platform::Vector3& scale = transform().localScale;
    if (scale.x != s || scale.y != s) scale = {s, s, 1};
}

}  // namespace vexlo::frontend
