// The audio device used when no sound card is there (or sound is not wanted): nothing is heard,
// but voices keep their length in frame time (Advance), so "is it playing" answers the same
// way it would with sound. Depends on AudioDevice; no SDL.
#pragma once

#include <map>

#include "platform/audio/AudioDevice.h"

namespace vexlo::platform {

class SilentAudioDevice final : public AudioDevice {
  public:
    bool IsAudible() const override { return false; }
    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override { return voices_.contains(voice); }
    void Advance(double seconds) override;

    // Volume of a playing voice, or -1 when it is not playing.
    float VolumeOf(VoiceId voice) const;
    int playingCount() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        double remaining = 0;  // seconds; ignored for loops
        float volume = 1;
        bool loop = false;
    };
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace vexlo::platform
