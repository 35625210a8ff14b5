// The mixer device on SDL's dummy driver, and the silent fallback when no device opens.
#include <gtest/gtest.h>

#include "platform/audio/AudioSynth.h"
#include "platform/os/Log.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace vexlo::platform {
namespace {

AudioClipPtr Clip(AudioClip c) {
    return std::make_shared<const AudioClip>(std::move(c));
}

TEST(SdlAudioDevice, WithoutADeviceSoundIsSilentlyOff) {
    Log::Capture log;
    auto device = sdl::SdlAudioDevice::Open(std::string("no-such-audio-driver"));
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->IsAudible());
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(log.Count("Audio off:"), 1u);
    // Playing still works as far as the game can tell.
    const VoiceId v = device->Play(Clip(AudioSynth::Click()), 1, false);
    EXPECT_TRUE(device->IsPlaying(v));
    device->Advance(AudioSynth::kClickSeconds + 0.01);
    EXPECT_FALSE(device->IsPlaying(v));
}

TEST(SdlAudioDevice, DummyDriverPlaysStopsAndConvertsEachClipOnce) {
    auto opened = sdl::SdlAudioDevice::Open(std::string("dummy"));
    auto* device = dynamic_cast<sdl::SdlAudioDevice*>(opened.get());
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsAudible());
    const AudioClipPtr music = Clip(AudioSynth::Music());
    const AudioClipPtr click = Clip(AudioSynth::Click());

    const VoiceId bgm = device->Play(music, 0.4f, true);
    ASSERT_NE(bgm, kNoVoice);
    EXPECT_TRUE(device->IsPlaying(bgm));
    // Overlapping effects of one clip: separate voices, one conversion.
    const VoiceId a = device->Play(click, 1, false);
    const VoiceId b = device->Play(click, 1, false);
    EXPECT_NE(a, b);
    EXPECT_EQ(device->convertedCount(), 2);
    device->SetVolume(bgm, 2.0f);  // clamped, harmless
    device->Stop(bgm);
    EXPECT_FALSE(device->IsPlaying(bgm));
    device->Stop(bgm);  // stopping twice does nothing
    EXPECT_FALSE(device->IsPlaying(kNoVoice));
    EXPECT_EQ(device->Play(nullptr, 1, false), kNoVoice);
    EXPECT_EQ(device->Play(Clip(AudioClip{}), 1, false), kNoVoice);
}

TEST(SdlAudioDevice, AStaleVoiceNeverControlsItsChannelsNextVoice) {
    auto opened = sdl::SdlAudioDevice::Open(std::string("dummy"));
    ASSERT_TRUE(opened && opened->IsAudible());
    const AudioClipPtr music = Clip(AudioSynth::Music());
    const VoiceId first = opened->Play(music, 1, true);
    opened->Stop(first);
    const VoiceId second = opened->Play(music, 1, true);  // likely the same mixer channel
    opened->Stop(first);
    EXPECT_TRUE(opened->IsPlaying(second));
    EXPECT_FALSE(opened->IsPlaying(first));
}

}  // namespace
}  // namespace vexlo::platform
