// Fades of a black mask.
#include "flow/MaskFade.h"

#include "platform/runtime/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenArgs.h"

namespace vexlo::flow {

using platform::Handle;
using platform::Image;

// Goes through the handle on every step, so a mask destroyed in the middle of a fade is skipped.
void MaskFade::OnUpdateTween(const Handle<Image>& mask, float value) {
    if (Image* m = mask.get()) m->color = {0, 0, 0, value};
}

void MaskFade::fadeIn(platform::Behaviour& owner, const Handle<Image>& mask,
                      const std::string& sceneName, bool ignoreTimeScale,
                      std::function<void()> afterLoad) {
    Image* m = mask.get();
    // The mask's active flag doubles as the mark of a fade in progress. A call refused here drops
    // its scene name, and its afterLoad never runs.
    if (!m || m->gameObject().activeSelf()) return;
    m->gameObject().SetActive(true);
    m->raycastTarget = true;  // nothing is pressed on the screen that is going away
    // Set before the first tween step, so the mask does not show for a frame with the colour it
    // last had.
    OnUpdateTween(mask, 0);
    platform::Engine& engine = owner.engine();
    // The callbacks run up to a second after this function has returned, so the mask handle, the
    // scene name and afterLoad are captured by value. Only the engine is held by reference.
    owner.ValueTo(&m->gameObject(), {.from = 0,
                                     .to = 1,
                                     .time = kSeconds,
                                     .onComplete =
                                         [&engine, sceneName, afterLoad] {
                                             engine.scenes.LoadScene(sceneName);
                                             if (afterLoad) afterLoad();
                                         },
                                     .onUpdate = [mask](float v) { OnUpdateTween(mask, v); },
                                     .ignoretimescale = ignoreTimeScale});
}

// Unlike fadeIn, this does not look at the active flag: a mask that is already showing is set to
// black and faded from there.
void MaskFade::fadeOut(platform::Behaviour& owner, const Handle<Image>& mask,
                       bool ignoreTimeScale) {
    Image* m = mask.get();
    if (!m) return;
    m->gameObject().SetActive(true);
    // The screen that comes up under the lifting mask takes presses from its first frame.
    m->raycastTarget = false;
    OnUpdateTween(mask, 1);
    owner.ValueTo(&m->gameObject(), {.from = 1,
                                     .to = 0,
                                     .time = kSeconds,
                                     .onComplete =
                                         [mask] {
                                             // Deactivating the mask is also what lets the next
                                             // fadeIn pass its check.
                                             if (Image* i = mask.get())
                                                 i->gameObject().SetActive(false);
                                         },
                                     .onUpdate = [mask](float v) { OnUpdateTween(mask, v); },
                                     .ignoretimescale = ignoreTimeScale});
}

}  // namespace vexlo::flow
