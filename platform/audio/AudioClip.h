// A sound as plain PCM: interleaved float samples from -1 to 1 at a given rate and channel count.
// Clips are made in code (AudioSynth) and shared between sources and the audio device through
// std::shared_ptr<const AudioClip>; the device converts each clip once to its own format.
// Depends on nothing; no SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexlo::platform {

struct AudioClip {
    static constexpr int kDefaultSampleRate = 44100;

    std::string name;
    int sampleRate = kDefaultSampleRate;
    int channels = 1;            // 1 mono, 2 stereo (left, right interleaved)
    std::vector<float> samples;  // frames() * channels values

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
    bool empty() const { return samples.empty(); }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace vexlo::platform
