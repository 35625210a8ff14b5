// Mixer channels as voices; clips converted with an SDL audio stream.
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/os/Log.h"
#include "platform/sdl/SdlContext.h"

namespace vexlo::platform::sdl {

namespace {

// Plays clips on mixer channels and names each playback by a voice number that holds a growing
// serial above the channel number. Open starts the audio subsystem, then the mixer, and shuts the
// first down again if the second fails. Play gets its chunk from ChunkFor, which converts a clip
// on first use and keeps it in chunks_, then records the voice in channelVoice_. Stop, SetVolume
// and IsPlaying look the voice up in that record through ChannelOf, so a stale voice does not
// affect a channel that has been reused.
std::unique_ptr<AudioDevice> Silent(const std::string& why) {
    Log::Warning("Audio off: " + why);
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(const std::optional<std::string>& driver) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver->c_str(), SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // read at start-up only; leave no trace
    if (!started) return Silent(std::string("no audio device (") + SDL_GetError() + ")");
    if (Mix_OpenAudio(AudioClip::kDefaultSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // The error text is copied before the shutdown calls, which could replace it.
        const std::string why = std::string("cannot open the mixer (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SdlContext::QuitIfUnused();
        return Silent(why);
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The mixer may settle on another rate, format or channel count than asked for, so clips are
    // converted to what it reports.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<AudioDevice>(new SdlAudioDevice(frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int frequency, Uint16 format, int channels)
    : frequency_(frequency),
      format_(format),
      outChannels_(channels),
      channelVoice_(kChannels, kNoVoice) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops first and the chunks are freed while the mixer is still open. Freeing a chunk
    // leaves its samples alone; they belong to the pcm vectors, which go with chunks_ after this
    // body.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SdlContext::QuitIfUnused();
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                           format_, static_cast<Uint8>(outChannels_), frequency_);
    if (!stream) {
        Log::Warning("Audio clip " + clip->name + " not converted: " + SDL_GetError());
        return nullptr;
    }
    Converted c;
    c.clip = clip;
    SDL_AudioStreamPut(stream, clip->samples.data(),
                       static_cast<int>(clip->samples.size() * sizeof(float)));
    // Pushes out the samples the stream still holds back for resampling; without it the end of the
    // clip could be missing.
    SDL_AudioStreamFlush(stream);
    c.pcm.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
    const int got = SDL_AudioStreamGet(stream, c.pcm.data(), static_cast<int>(c.pcm.size()));
    SDL_FreeAudioStream(stream);
    c.pcm.resize(static_cast<std::size_t>(std::max(got, 0)));
    if (c.pcm.empty()) return nullptr;
    // The chunk points into pcm without copying it. Moving c into the map keeps the vector's
    // buffer in place, so the pointer stays good, but pcm must not be resized from here on.
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

VoiceId SdlAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->empty()) return kNoVoice;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return kNoVoice;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return kNoVoice;  // every channel busy
    // A channel keeps its previous volume, so each new voice sets its own; 0.5 becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The low 8 bits hold the channel: serial 3 on channel 5 gives 3 * 256 + 5 = 773.
    const VoiceId voice = (++serial_ << 8) | static_cast<VoiceId>(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

std::optional<int> SdlAudioDevice::ChannelOf(VoiceId voice) const {
    if (voice == kNoVoice) return std::nullopt;
    const int channel = static_cast<int>(voice & 0xFF);
    // If channel 5 has since gone to voice 1029, voice 773 still decodes to 5 but no longer
    // matches the record, so it has no channel.
    if (channel >= kChannels || channelVoice_[static_cast<std::size_t>(channel)] != voice) {
        return std::nullopt;
    }
    return channel;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (auto ch = ChannelOf(voice)) Mix_HaltChannel(*ch);
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto ch = ChannelOf(voice)) {
        Mix_Volume(*ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    const auto ch = ChannelOf(voice);
    // A voice stays recorded after its sound ends, so the mixer must be asked as well.
    return ch && Mix_Playing(*ch) != 0;
}

}  // namespace vexlo::platform::sdl
