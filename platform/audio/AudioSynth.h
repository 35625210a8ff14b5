// The game's sounds, made in code at start-up so no audio file ships: a click, a soft touch, a
// slide whoosh, three victory jingles and a calm music track that loops without a seam (every
// note tail wraps around into the start). Additive synthesis with envelopes; each clip is peak-
// normalised below full scale and starts and ends at silence. Deterministic (fixed noise seed).
// Depends on AudioClip only; the music takes a noticeable fraction of a second to render.
#pragma once

#include <future>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace vexlo::platform {

class AudioSynth {
  public:
    static constexpr double kClickSeconds = 0.06;
    static constexpr double kTouchSeconds = 0.1;
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kVictorySeconds = 1.8;
    static constexpr int kVictoryVariants = 3;
    static constexpr double kMusicSeconds = 32.0;  // 8 bars at 60 beats a minute
    static constexpr float kEffectPeak = 0.8f;
    static constexpr float kMusicPeak = 0.6f;

    // Mono effects.
    static AudioClip Click();
    static AudioClip Touch();
    static AudioClip Slide();
    // variant is taken modulo kVictoryVariants.
    static AudioClip Victory(int variant);
    // Stereo, kMusicSeconds long, meant to loop.
    static AudioClip Music();

    struct SoundSet {
        AudioClipPtr click;
        AudioClipPtr touch;
        AudioClipPtr slide;
        std::vector<AudioClipPtr> victory;  // kVictoryVariants clips
        AudioClipPtr music;
    };
    // Every sound of the game, ready to hand to audio sources.
    static SoundSet MakeAll();
    // The short sounds now and the music (a while to make) on a thread of its own; `music` of
    // the set is left empty.
    static SoundSet MakeEffects();
    static std::shared_future<AudioClipPtr> MakeMusicLater();
};

}  // namespace vexlo::platform
