// Music, effects and their two switches.
#include "frontend/SoundManager.h"

#include <algorithm>

#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/RoutineScheduler.h"
#include "state/PrefKeys.h"

namespace vexlo::frontend {

using platform::AudioClipPtr;
using platform::AudioSource;
using platform::Handle;

// Plays effects as one-shots on one source and music on another, each behind its own switch. Both
// switches are on until Start reads the preferences. Callers reach the service through Instance,
// set here, or through the static Play. fade_ identifies the running fade, so starting, stopping
// or refading the music can cancel it first.
void SoundManager::Awake() {
    Instance = this;
}

void SoundManager::Start() {
    const platform::PlayerPrefs& prefs = engine().prefs;
    // A missing preference reads as 0, so both switches are on by default.
    isPlayBGM = prefs.GetInt(state::PrefKeys::kSound, 0) == 0;
    isPlaySFX = prefs.GetInt(state::PrefKeys::kSfx, 0) == 0;
}

void SoundManager::OnDestroy() {
    // A newer instance may have registered itself since; only the current one clears the handle.
    if (Instance.get() == this) Instance.reset();
}

void SoundManager::Play(std::string_view nameClip) {
    if (SoundManager* s = Instance.get()) s->PlaySFX(nameClip);
}

const AudioClipPtr* SoundManager::PickVictory() {
    if (victoryAudioClips.empty()) {
        if (!warnedNoVictory_) {
            platform::Log::Warning("SoundManager: no victory clips; \"victory\" plays nothing");
            warnedNoVictory_ = true;
        }
        return nullptr;
    }
    // The bounds are inclusive, so three clips draw 0 to 2. The empty case has to return earlier,
    // as size() - 1 would wrap around.
    std::uniform_int_distribution<std::size_t> pick(0, victoryAudioClips.size() - 1);
    return &victoryAudioClips[pick(random_)];
}

void SoundManager::PlaySFX(std::string_view nameClip) {
    const AudioClipPtr* clip = nullptr;
    if (nameClip == "click") {
        clip = &clickAudioClip;
    } else if (nameClip == "victory") {
        clip = PickVictory();
    } else if (nameClip == "touch") {
        clip = &touchBrickAudioClip;
    } else if (nameClip == "slide") {
        clip = &slideBrickAudioClip;
    }
    if (clip) PlaySound(*clip);
}

void SoundManager::PlaySound(const AudioClipPtr& audioClip) {
    if (!isPlaySFX || !audioClip) return;
    if (AudioSource* source = mainAudioSource.get()) source->PlayOneShot(audioClip);
}

void SoundManager::PlayBGM() {
    if (!isPlayBGM) return;
    AudioSource* music = BGM.get();
    if (!music) return;
    // A fade still running would take the restarted music down again.
    engine().routines.Stop(fade_);
    // A finished fade leaves the volume at 0, so it must be restored before playing.
    music->SetVolume(kMusicVolume);
    music->Play();
}

void SoundManager::StopBGM() {
    engine().routines.Stop(fade_);
    // Does not test the switch: OnToggle turns it off before calling this.
    if (AudioSource* music = BGM.get()) music->Stop();
}

void SoundManager::FadeOutBGM() {
    if (!isPlayBGM) return;
    AudioSource* music = BGM.get();
    if (!music || !music->isActiveAndEnabled()) return;
    // Two fades at once would lower the volume twice as fast.
    engine().routines.Stop(fade_);
    fade_ = music->StartCoroutine(Fade(BGM));
}

platform::Routine SoundManager::Fade(Handle<AudioSource> source) {
    // The routine runs on the music source itself, so it ends when that source goes away.
    for (;;) {
        AudioSource* music = source.get();
        if (!music) co_return;
        if (music->volume() <= 0) {
            music->Stop();
            co_return;
        }
        // From 0.4 the steps reach 0.04 after six passes; the seventh is clamped to 0 and the next
        // pass stops the music.
        music->SetVolume(std::max(0.0f, music->volume() - kFadeStep));
        co_await platform::WaitForSeconds(kFadeStepSeconds);
    }
}

}  // namespace vexlo::frontend
