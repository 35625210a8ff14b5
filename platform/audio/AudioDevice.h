// Where AudioSource voices go: a small contract the SDL2_mixer device and the silent device both
// keep. A voice is one playing clip; its id stays unique for the device's life, so a stale id
// only reads as not playing. Volumes are 0..1 (clamped). Depends on AudioClip; no SDL.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace vexlo::platform {

using VoiceId = std::uint64_t;  // 0 is never a voice
constexpr VoiceId kNoVoice = 0;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // True when sound really comes out (a device was opened).
    virtual bool IsAudible() const = 0;
    // Starts clip at volume; loops until stopped when loop is set. kNoVoice when nothing plays
    // (empty clip, or every voice busy).
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Frame time for devices that keep their own time (the silent one); others ignore it.
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace vexlo::platform
