// The loading splash.
#include "frontend/StartSplash.h"

#include "flow/ManagerStateGame.h"
#include "frontend/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/Tweener.h"
#include "state/GameData.h"

namespace vexlo::frontend {

void StartSplash::Start() {
    random_.seed(seed != 0 ? seed : std::random_device{}());
    UpdateValue(0);
    StartCoroutine(AnimationLoadingSlider());
    InitLocalize();
    loading = Localization::Existing() ? Localization::Get("Loading") : "LOADING";
    // The word stays put while its dots come and go: laid out as with all three.
    if (platform::Text* t = loadingText.get()) t->layoutAs = loading + "...";
    StartCoroutine(AnimationTextLoading());
}

void StartSplash::InitLocalize() {
    if (Localization* l = Localization::Instance()) {
        platform::Engine& e = engine();
        l->SetLanguage(state::GameData::getInstance().GetSystemLaguage(e.prefs, e.system));
    }
}

void StartSplash::UpdateValue(float value) {
    if (platform::Slider* s = loadingSlider.get()) s->SetValue(value);
}

float StartSplash::Value() const {
    const platform::Slider* s = loadingSlider.get();
    return s ? s->value() : 100;
}

platform::Routine StartSplash::AnimationLoadingSlider() {
    std::uniform_int_distribution<int> draw(kMinStep, kMaxStep - 1);
    while (Value() < 100) {
        const float from = Value();
        const platform::Handle<StartSplash> self(this);
        step_ = ValueTo({}, {.from = from,
                             .to = from + static_cast<float>(draw(random_)),
                             .time = kStepSeconds,
                             .easetype = platform::EaseType::Linear,
                             .onUpdate = [self](float v) {
                                 if (StartSplash* s = self.get()) s->UpdateValue(v);
                             }});
        co_await platform::WaitForSeconds(kStepSeconds);
        // The step's last tween update runs after this frame's routines.
        while (engine().tweener.IsRunning(step_)) co_await platform::WaitForNextFrame{};
    }
    if (flow::ManagerStateGame* states = flow::ManagerStateGame::Instance.get())
        states->LoadingGame();
}

platform::Routine StartSplash::AnimationTextLoading() {
    for (int dots = 0;; dots = (dots + 1) % 4) {
        if (platform::Text* t = loadingText.get()) t->text = loading + std::string(dots, '.');
        co_await platform::WaitForSeconds(kDotSeconds);
    }
}

}  // namespace vexlo::frontend
