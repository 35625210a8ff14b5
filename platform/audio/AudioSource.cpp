// Voices are remembered only while they may still sound.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>

#include "platform/os/Log.h"
#include "platform/runtime/MediaServices.h"

namespace vexlo::platform {

// Maps play, stop and volume calls onto voices of the engine's audio device, which is looked up on
// each call rather than stored. main_ holds the clip's voice and shots_ the one-shot voices with
// their scales. While coming_ holds a pending clip, Play only sets playWhenReady_, and Update
// turns that into a real Play once the clip has arrived. A copy takes the settings and the pending
// clip, but no voices and no waiting Play.
AudioSource::AudioSource(const AudioSource& other)
    : Clonable<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      coming_(other.coming_) {}

AudioDevice* AudioSource::Device() const {
    AudioDevice* d = MediaServices::AudioOf(engine());
    if (!d) {
        static std::atomic<bool> reported{false};
        if (!reported.exchange(true)) Log::Warning("AudioSource: no audio device, sound is off");
    }
    return d;
}

void AudioSource::ForgetFinished(AudioDevice& device) {
    std::erase_if(shots_, [&device](const auto& s) { return !device.IsPlaying(s.first); });
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice* d = MediaServices::AudioOf(engine());
    if (!d) return;
    d->SetVolume(main_, volume_);
    // The scale kept with each voice preserves its balance: a one-shot started at 0.5 gets 0.4
    // when the source goes to 0.8.
    for (const auto& [voice, scale] : shots_) d->SetVolume(voice, volume_ * scale);
}

void AudioSource::Play() {
    if (coming_.valid()) {
        playWhenReady_ = true;
        return;
    }
    AudioDevice* d = Device();
    if (!d) return;
    // The old voice is stopped first because its id is overwritten next and could not be stopped
    // later.
    d->Stop(main_);
    main_ = clip ? d->Play(clip, volume_, loop) : kNoVoice;
}

void AudioSource::Stop() {
    // Cancels a Play that still waits for its clip, so the clip's arrival starts nothing.
    playWhenReady_ = false;
    AudioDevice* d = MediaServices::AudioOf(engine());
    if (d) {
        d->Stop(main_);
        for (const auto& s : shots_) d->Stop(s.first);
    }
    main_ = kNoVoice;
    shots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    AudioDevice* d = Device();
    if (!d || !oneShot) return;
    ForgetFinished(*d);
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    if (VoiceId v = d->Play(oneShot, volume_ * scale, false); v != kNoVoice) {
        shots_.emplace_back(v, scale);
    }
}

bool AudioSource::isPlaying() const {
    if (playWhenReady_) return true;
    const AudioDevice* d = MediaServices::AudioOf(engine());
    return d && d->IsPlaying(main_);
}

void AudioSource::SetClipWhenReady(std::shared_future<AudioClipPtr> coming) {
    coming_ = std::move(coming);
}

void AudioSource::Update() {
    if (!coming_.valid() ||
        coming_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    clip = coming_.get();
    // Must be emptied before Play, which would otherwise see a valid future and only set the flag
    // again.
    coming_ = {};
    if (std::exchange(playWhenReady_, false)) Play();
}

void AudioSource::OnEnable() {
    if (playOnAwake && (clip || coming_.valid())) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace vexlo::platform
