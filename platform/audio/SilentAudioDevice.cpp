// Silent device: voices are timers.
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>
#include <iterator>

namespace vexlo::platform {

// Keeps the running voices in a map, where an id is present exactly as long as its voice plays.
// Advance counts down their remaining seconds, so a voice that does not loop ends only there or
// through Stop.
VoiceId SilentAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->empty()) return kNoVoice;
    const VoiceId id = next_++;
    voices_[id] = Voice{clip->length(), std::clamp(volume, 0.0f, 1.0f), loop};
    return id;
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void SilentAudioDevice::Advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.loop) v.remaining -= seconds;
        // erase returns the next entry, so the loop never steps from a removed one.
        it = (!v.loop && v.remaining <= 0) ? voices_.erase(it) : std::next(it);
    }
}

float SilentAudioDevice::VolumeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1.0f : it->second.volume;
}

}  // namespace vexlo::platform
