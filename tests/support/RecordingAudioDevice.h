// An audio device for tests: silent, keeps voices for their length in frame time like the
// silent device, and records every clip it was asked to play, in order.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"

namespace vexlo::testing {

class RecordingAudioDevice final : public platform::AudioDevice {
  public:
    std::vector<platform::AudioClipPtr> played;

    bool IsAudible() const override { return false; }
    platform::VoiceId Play(const platform::AudioClipPtr& clip, float volume, bool loop) override {
        played.push_back(clip);
        return inner_.Play(clip, volume, loop);
    }
    void Stop(platform::VoiceId voice) override { inner_.Stop(voice); }
    void SetVolume(platform::VoiceId voice, float volume) override {
        inner_.SetVolume(voice, volume);
    }
    bool IsPlaying(platform::VoiceId voice) const override { return inner_.IsPlaying(voice); }
    void Advance(double seconds) override { inner_.Advance(seconds); }

    long Count(const platform::AudioClipPtr& clip) const {
        return std::count(played.begin(), played.end(), clip);
    }
    float VolumeOf(platform::VoiceId voice) const { return inner_.VolumeOf(voice); }

  private:
    platform::SilentAudioDevice inner_;
};

}  // namespace vexlo::testing
