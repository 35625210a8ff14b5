// The synthesised sounds: lengths, formats, headroom, silent edges and the seamless music loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/audio/AudioSynth.h"

namespace vexlo::platform {
namespace {

// The largest absolute sample over all channels, or 0 for an empty clip.
float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::max(p, std::abs(s));
    return p;
}

TEST(AudioSynth, ClipsHaveTheirLengthFormatAndHeadroom) {
    struct Case {
        const char* name;
        std::function<AudioClip()> make;
        double seconds;
        int channels;
        float peak;
    };
    // Touch and slide are meant to be quieter than the click, at 0.8 and 0.7 of its peak, while
    // only the music has two channels.
    const Case cases[] = {
        {"click", AudioSynth::Click, AudioSynth::kClickSeconds, 1, AudioSynth::kEffectPeak},
        {"touch", AudioSynth::Touch, AudioSynth::kTouchSeconds, 1, AudioSynth::kEffectPeak * 0.8f},
        {"slide", AudioSynth::Slide, AudioSynth::kSlideSeconds, 1, AudioSynth::kEffectPeak * 0.7f},
        {"victory0", [] { return AudioSynth::Victory(0); }, AudioSynth::kVictorySeconds, 1,
         AudioSynth::kEffectPeak},
        {"victory1", [] { return AudioSynth::Victory(1); }, AudioSynth::kVictorySeconds, 1,
         AudioSynth::kEffectPeak},
        {"victory2", [] { return AudioSynth::Victory(2); }, AudioSynth::kVictorySeconds, 1,
         AudioSynth::kEffectPeak},
        {"music", AudioSynth::Music, AudioSynth::kMusicSeconds, 2, AudioSynth::kMusicPeak},
    };
    for (const Case& c : cases) {
        const AudioClip clip = c.make();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clip.name, c.name);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, c.channels);
        // The length is rounded to whole frames: 0.0101 s would be 445.41 frames, so 445. Rounding
        // moves the length by at most half a frame, about 0.00001 s, which the tolerance on the
        // next line allows.
        EXPECT_EQ(clip.frames(), static_cast<int>(std::lround(c.seconds * 44100)));
        EXPECT_NEAR(clip.length(), c.seconds, 1e-4);
        // Never clipped, never silent: normalised to the intended peak.
        EXPECT_NEAR(Peak(clip), c.peak, 1e-4);
        // Peak() cannot show a NaN, because std::max keeps its first argument when the comparison
        // with a NaN is false. So finiteness needs this check of its own.
        EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(),
                                [](float s) { return std::isfinite(s) && std::abs(s) <= 1; }));
        // The music is left out because it runs in a loop and need not begin or end in silence.
        // Its join is tested separately below.
        if (c.channels == 1) {
            // Effects fade in from and out to silence, so they never click at their edges.
            EXPECT_LT(std::abs(clip.samples.front()), 0.01f);
            EXPECT_LT(std::abs(clip.samples.back()), 0.01f);
        }
    }
}

TEST(AudioSynth, MusicIsLongAndLoopsWithoutASeam) {
    const AudioClip m = AudioSynth::Music();
    EXPECT_GE(m.length(), 30.0);
    const int frames = m.frames();
    for (int ch = 0; ch < 2; ++ch) {
        // The largest jump between neighbouring samples serves as the measure for the seam, so the
        // limit adapts to the music itself.
        float largestStep = 0;
        for (int i = 1; i < frames; ++i) {
            // Stereo samples alternate between the channels, so frame i of channel ch is at i * 2
            // + ch: frame 3 of channel 1 is sample 7. Comparing direct neighbours in the array
            // would mix the two channels.
            largestStep = std::max(largestStep,
                                   std::abs(m.samples[i * 2 + ch] - m.samples[(i - 1) * 2 + ch]));
        }
        // This is the jump a listener gets when playback goes from the last frame back to the
        // first. It passes if it is no larger than a step that occurs inside the clip anyway.
        const float seam = std::abs(m.samples[ch] - m.samples[(frames - 1) * 2 + ch]);
        EXPECT_LE(seam, largestStep) << "channel " << ch;
        EXPECT_LT(largestStep, 0.2f) << "channel " << ch;  // smooth, no clicks inside either
    }
}

TEST(AudioSynth, VictoryVariantsDifferAndSoundsAreDeterministic) {
    const AudioClip v0 = AudioSynth::Victory(0);
    const AudioClip v1 = AudioSynth::Victory(1);
    const AudioClip v2 = AudioSynth::Victory(2);
    EXPECT_NE(v0.samples, v1.samples);
    EXPECT_NE(v1.samples, v2.samples);
    EXPECT_NE(v0.samples, v2.samples);
    // Variants wrap around in threes, so 3 is 0 again.
    EXPECT_EQ(AudioSynth::Victory(3).samples, v0.samples);
    // In C++ -1 % 3 is -1, so a negative variant takes more than a plain remainder to arrive at 2.
    EXPECT_EQ(AudioSynth::Victory(-1).samples, v2.samples);
    // Exact equality of two separate calls rules out any random state carried over from one to the
    // next.
    EXPECT_EQ(AudioSynth::Slide().samples, AudioSynth::Slide().samples);

    const AudioSynth::SoundSet all = AudioSynth::MakeAll();
    ASSERT_EQ(all.victory.size(), 3u);
    // The pointer is asserted first, because a null clip would crash on the call to empty().
    for (const AudioClipPtr& c : {all.click, all.touch, all.slide, all.music}) {
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->empty());
    }
}

}  // namespace
}  // namespace vexlo::platform
