// The audio device on SDL2_mixer: each voice is a mixer channel playing a clip converted once to
// the device's format (kept while the device lives). Open() falls back to the silent device,
// with one log line, when no audio output can be opened, so the game just plays on quietly.
// Depends on AudioDevice, SilentAudioDevice and SDL2_mixer. Main thread only.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace vexlo::platform::sdl {

class SdlAudioDevice final : public AudioDevice {
  public:
    static constexpr int kChannels = 32;  // voices that can sound at once

    // The mixer device, or a SilentAudioDevice (logged) when it cannot be opened. driver forces
    // an SDL audio driver ("dummy" for headless runs); none uses SDL's choice.
    static std::unique_ptr<AudioDevice> Open(const std::optional<std::string>& driver = {});

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsAudible() const override { return true; }
    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    // Clips converted so far (each clip is converted once).
    int convertedCount() const { return static_cast<int>(chunks_.size()); }

  private:
    struct Converted {
        AudioClipPtr clip;  // keeps the key alive, so its address is never reused
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioDevice(int frequency, Uint16 format, int channels);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    std::optional<int> ChannelOf(VoiceId voice) const;

    int frequency_;
    Uint16 format_;
    int outChannels_;
    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::vector<VoiceId> channelVoice_;  // voice now (or last) on each mixer channel
    std::uint64_t serial_ = 0;
};

}  // namespace vexlo::platform::sdl
