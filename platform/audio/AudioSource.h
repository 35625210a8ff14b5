// Plays clips on the audio device of its engine (MediaServices): one main clip (Play/Stop,
// optionally looping, started on enable when playOnAwake: set clip inside a scene build or
// template, whose components wake after their fields are set) and any number of overlapping
// one-shots. Volume changes apply at once to everything this source is playing. With no device
// attached nothing plays (logged once). Disabling or destroying the source stops its sounds.
// Depends on Behaviour, AudioDevice, MediaServices; no SDL.
#pragma once

#include <future>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::platform {

class AudioSource : public Clonable<AudioSource> {
  public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = true;

    AudioSource() = default;
    AudioSource(const AudioSource& other);  // settings only; a clone starts silent

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    // Starts clip from its beginning (restarting it if it plays).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays another clip once at volume * volumeScale, over whatever already plays.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // The main clip is sounding, or waiting for its clip to start sounding.
    bool isPlaying() const;
    // A clip still being made (off the main thread, like the music): it becomes `clip` in the
    // first frame it is ready, and a Play asked for meanwhile (playOnAwake too) starts it then.
    void SetClipWhenReady(std::shared_future<AudioClipPtr> coming);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    AudioDevice* Device() const;
    void ForgetFinished(AudioDevice& device);

    float volume_ = 1;
    std::shared_future<AudioClipPtr> coming_;
    bool playWhenReady_ = false;
    VoiceId main_ = kNoVoice;
    std::vector<std::pair<VoiceId, float>> shots_;  // voice, volume scale
};

}  // namespace vexlo::platform
