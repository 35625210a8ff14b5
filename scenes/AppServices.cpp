// The persistent services: state machine, languages, audio, notices and popups.
#include "scenes/AppServices.h"

#include "flow/ManagerStateGame.h"
#include "flow/NotificationController.h"
#include "frontend/Localization.h"
#include "frontend/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/os/TextResources.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;

constexpr int kPopupOrder = 100;     // the wait popup: above every screen
constexpr int kNoticeOrder = 30500;  // notices: above the panels, the leaderboard and the ads
// A notice stands clear of the bottom banner (100 units high) with a gap.
constexpr float kNoticeBottom = 100 + 28;
constexpr float kFocusRingBorder = 36;   // focus_ring.svg: its corners, picture pixels
constexpr float kFocusRingPadding = 12;  // canvas units between a control and the ring's edge

// The game's sounds are made once per process. The music takes a while to render (a third of
// a second): it is made on a thread of its own and starts when ready, so the splash does not
// wait for it.
const AudioSynth::SoundSet& Sounds() {
    static const AudioSynth::SoundSet sounds = AudioSynth::MakeEffects();
    return sounds;
}

const std::shared_future<AudioClipPtr>& Music() {
    static const std::shared_future<AudioClipPtr> music = AudioSynth::MakeMusicLater();
    return music;
}

// The effects, and the music unless the game runs without it (then it is never made).
void BuildSound(GameObject& host, bool withMusic) {
    const AudioSynth::SoundSet& sounds = Sounds();
    GameObject& o = host.CreateChild("SoundManager");
    auto& s = o.AddComponent<frontend::SoundManager>();
    if (withMusic) {
        auto& music = o.AddComponent<AudioSource>();
        music.SetClipWhenReady(Music());
        music.loop = true;
        music.SetVolume(frontend::SoundManager::kMusicVolume);
        s.BGM = &music;
    }
    auto& effects = o.AddComponent<AudioSource>();
    effects.playOnAwake = false;
    s.mainAudioSource = &effects;
    s.clickAudioClip = sounds.click;
    s.touchBrickAudioClip = sounds.touch;
    s.slideBrickAudioClip = sounds.slide;
    s.victoryAudioClips = sounds.victory;
}

void BuildNotice(GameObject& canvas, flow::NotificationController& n) {
    RectTransform& panel = AddRect(canvas, "notiPanel", {0.5f, 0}, {0, kNoticeBottom}, {600, 150});
    AddImage(panel, "popup");
    RectTransform& text = AddRect(panel.gameObject(), "notiText", {0.5f, 0.5f}, {0, 0}, {530, 110});
    n.notiText = &AddText(text, "", 30, kInk, true);
    n.notiText->raycastTarget = false;
    n.notiText->bestFit = true;
    n.notiPanel = &panel.gameObject();
}

void BuildPopup(GameObject& canvas, flow::NotificationController& n) {
    RectTransform& popup = AddScreenRect(canvas, "popupPanel");
    popup.gameObject().AddComponent<Image>().color = kDim;
    RectTransform& body =
        AddRect(popup.gameObject(), "popupBody", {0.5f, 0.5f}, {0, 0}, {560, 320});
    AddImage(body, "popup");
    RectTransform& text = AddRect(body.gameObject(), "popupText", {0.5f, 1}, {0, -40}, {500, 120});
    n.popupText = &AddText(text, "", 34, kInk, true);
    n.popupText->raycastTarget = false;
    Button& cancel = AddButton(body.gameObject(), "buttonPopup", "button_wide_alt", {0.5f, 0},
                               {0, 40}, {300, 90});
    AddLocalizedText(AddRect(cancel.gameObject(), "label", {0.5f, 0.5f}, {0, 4}, {280, 80}),
                     "cancel", 32, kCream, true);
    n.buttonPopup = &cancel;
    n.popupPanel = &popup.gameObject();
    popup.gameObject().SetActive(false);
}

// The keyboard's focus ring, on every screen from here on.
void StyleFocus(Engine& engine) {
    EventSystem::Ensure(engine);
    if (FocusNavigator* focus = FocusNavigator::Of(engine)) {
        focus->ringSprite = Art(engine, "focus_ring");
        focus->ringBorder = kFocusRingBorder;
        focus->ringPadding = kFocusRingPadding;
    }
}

}  // namespace

void BuildAppServices(Scene& scene, bool started, bool music) {
    GameObject& root = scene.CreateGameObject("ManagerStateGame");
    auto& states = root.AddComponent<flow::ManagerStateGame>();
    states.isGameStarted = started;
    auto& languages = root.AddComponent<frontend::Localization>();
    for (const char* resource : kLanguageResources) languages.languages.emplace_back(resource);
    // The platform's own screens (house ads, the leaderboard) speak the player's language too.
    scene.engine().texts.SetWordLookup(
        [](std::string_view key) { return frontend::Localization::Get(key); });
    BuildSound(root, music);
    Canvas& canvas = AddCanvas(scene, "NoticeCanvas", kPopupOrder);
    canvas.gameObject().SetParent(&root, false);
    auto& notes = canvas.gameObject().AddComponent<flow::NotificationController>();
    BuildPopup(canvas.gameObject(), notes);
    Canvas& top = AddCanvas(scene, "NoticeTopCanvas", kNoticeOrder);
    top.gameObject().SetParent(&root, false);
    BuildNotice(top.gameObject(), notes);
    StyleFocus(scene.engine());
    root.DontDestroyOnLoad();
}

void EnsureAppServices(Scene& scene, bool music) {
    if (!flow::ManagerStateGame::Instance) BuildAppServices(scene, true, music);
}

}  // namespace vexlo::scenes
