// The game's one audio service: a looping music source, a source for overlapping effects, the
// four named effects ("click", "victory", "touch", "slide") and the music and effects switches,
// read from the "sound" and "sfx" preferences on the first frame (1 = off). The most recent
// instance is registered as Instance. Depends on platform/ AudioSource and clips; no SDL.
#pragma once

#include <random>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/runtime/Routine.h"

namespace vexlo::frontend {

class SoundManager : public platform::Clonable<SoundManager> {
  public:
    static constexpr float kMusicVolume = 0.4f;
    static constexpr float kFadeStep = 0.06f;  // volume taken off per fade step
    static constexpr float kFadeStepSeconds = 0.1f;

    // The registered service; none once it has been destroyed.
    static inline platform::Handle<SoundManager> Instance;

    platform::Handle<platform::AudioSource> BGM;              // clip and looping: scene settings
    platform::Handle<platform::AudioSource> mainAudioSource;  // effects, as one-shots
    platform::AudioClipPtr clickAudioClip;
    platform::AudioClipPtr touchBrickAudioClip;
    platform::AudioClipPtr slideBrickAudioClip;
    std::vector<platform::AudioClipPtr> victoryAudioClips;  // one is picked at random

    bool IsPlaySFX() const { return isPlaySFX; }
    bool IsPlayBGM() const { return isPlayBGM; }

    // A named effect; any other name plays nothing.
    void PlaySFX(std::string_view nameClip);
    // Any clip once on the effects source, over effects still playing, when effects are on.
    void PlaySound(const platform::AudioClipPtr& audioClip);
    // When music is on: volume 0.4 and the music (re)starts, ending a fade in progress.
    void PlayBGM();
    void StopBGM();
    // When music is on: 0.06 less volume every 0.1 s, then the music stops.
    void FadeOutBGM();
    void TurnOnSFX(bool value) { isPlaySFX = value; }
    void TurnOnBGM(bool value) { isPlayBGM = value; }

    // PlaySFX on the registered instance, when there is one.
    static void Play(std::string_view nameClip);

    bool isPlaySFX = true;
    bool isPlayBGM = true;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static platform::Routine Fade(platform::Handle<platform::AudioSource> source);
    const platform::AudioClipPtr* PickVictory();

    platform::RoutineId fade_;
    bool warnedNoVictory_ = false;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace vexlo::frontend
