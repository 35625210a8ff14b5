// The loading splash.
#include "frontend/StartSplash.h"

#include "flow/ManagerStateGame.h"
#include "frontend/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "state/GameData.h"

namespace vexlo::frontend {

namespace {

// The hand-over belongs to the live engine.
[[maybe_unused]] const bool kResetHandOver =
    platform::Engine::AddStaticReset([] { StartSplash::handingOver = false; });

}  // namespace

// Fills the loading bar in random steps beside an animated caption, then carries the splash over
// into the menu and fades it out. The slider routine ends in HandOver, which keeps the splash
// alive, asks for the menu and starts FadeAway. handingOver stays true from then until the fade
// ends; PanelMain::Start reads it to skip its own fade from black.
void StartSplash::Start() {
    // A nonzero seed gives the same sequence of steps on every run; zero takes a fresh one from
    // the random device.
    random_.seed(seed != 0 ? seed : std::random_device{}());
    UpdateValue(0);
    StartCoroutine(AnimationLoadingSlider());
    // The language must be set before the caption is fetched, and the caption must be ready before
    // the text routine starts to use it.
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
    // A missing slider counts as full, so the loading loop ends at once and the hand-over still
    // happens.
    return s ? s->value() : 100;
}

platform::Routine StartSplash::AnimationLoadingSlider() {
    // The distribution includes both ends, so the subtraction keeps kMaxStep itself from being
    // drawn.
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
    HandOver();
}

void StartSplash::HandOver() {
    platform::GameObject& root = gameObject().root();
    if (auto* canvas = root.GetComponent<platform::Canvas>()) canvas->sortingOrder = kHandOverOrder;
    // One alpha on the root fades the whole splash; an existing group is reused.
    if (!root.GetComponent<platform::CanvasGroup>()) root.AddComponent<platform::CanvasGroup>();
    root.DontDestroyOnLoad();  // the menu's load replaces every other scene
    // Set before the menu is requested, so that the menu's Start already sees it.
    handingOver = true;
    if (flow::ManagerStateGame* states = flow::ManagerStateGame::Instance.get())
        states->LoadingGame();
    // The routine can outlast the scene change because its root was kept alive above.
    StartCoroutine(FadeAway());
}

platform::Routine StartSplash::FadeAway() {
    // The menu is built at the end of a frame and starts before it is drawn.
    while (!engine().scenes.GetSceneByName(flow::ManagerStateGame::kMainMenuPath)) {
        co_await platform::WaitForNextFrame{};
    }
    platform::GameObject& root = gameObject().root();
    // Held as handles because the tween's callbacks run on later frames, when the objects may be
    // gone.
    const platform::Handle<platform::CanvasGroup> group =
        root.GetComponent<platform::CanvasGroup>();
    const platform::Handle<platform::GameObject> splash = &root;
    platform::Engine& e = engine();
    ValueTo(&root, {.from = 1,
                    .to = 0,
                    .time = kHandOverSeconds,
                    .easetype = platform::EaseType::Linear,
                    .onComplete =
                        [&e, splash] {
                            // Cleared before the splash is destroyed, so a menu started later does
                            // its own fade again.
                            handingOver = false;
                            e.scenes.Destroy(splash);
                        },
                    .onUpdate =
                        [group](float v) {
                            if (platform::CanvasGroup* g = group.get()) g->alpha = v;
                        }});
}

platform::Routine StartSplash::AnimationTextLoading() {
    // Counts 0, 1, 2, 3 and wraps to 0. The loop has no exit, so the dots keep moving through the
    // fade until the splash is destroyed.
    for (int dots = 0;; dots = (dots + 1) % 4) {
        if (platform::Text* t = loadingText.get()) t->text = loading + std::string(dots, '.');
        co_await platform::WaitForSeconds(kDotSeconds);
    }
}

}  // namespace vexlo::frontend
