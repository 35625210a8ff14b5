// AudioSource on the silent device: main clip, loops, overlapping one-shots, volume, lifecycle,
// a clip that is still being made.
#include <gtest/gtest.h>

#include <future>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/os/Log.h"
#include "platform/runtime/MediaServices.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::TestEngine;

// Sources hold clips through shared pointers to const, so one clip can serve several of them, and
// comparing two of these pointers tests for the same clip, not for equal samples.
AudioClipPtr Clip(AudioClip c) {
    return std::make_shared<const AudioClip>(std::move(c));
}

// The member order matters: the binding refers to the engine and the device, so it is built after
// them and, members being destroyed in reverse, goes before them.
struct AudioFixture {
    TestEngine engine;
    SilentAudioDevice device;
    MediaServices::Binding binding{*engine, MediaServices{&device, nullptr}};
    AudioClipPtr click = Clip(AudioSynth::Click());
    AudioClipPtr victory = Clip(AudioSynth::Victory(0));

    AudioSource& Source(bool playOnAwake, AudioClipPtr clip = nullptr, bool loop = false) {
        GameObject& o = engine->scenes.CreateGameObject("audio");
        o.SetActive(false);  // fields first, then wake it, as a scene build does
        auto& s = o.AddComponent<AudioSource>();
        s.playOnAwake = playOnAwake;
        s.clip = std::move(clip);
        s.loop = loop;
        // Waking the object is what starts a source with playOnAwake, so a clip or loop flag set
        // after this line would come too late for that start.
        o.SetActive(true);
        return s;
    }
};

TEST(AudioSource, PlayOnAwakeLoopsUntilStoppedOrDisabled) {
    AudioFixture f;
    AudioSource& bgm = f.Source(true, f.click, true);
    EXPECT_TRUE(bgm.isPlaying());
    f.device.Advance(10);
    EXPECT_TRUE(bgm.isPlaying());
    bgm.Stop();
    EXPECT_FALSE(bgm.isPlaying());
    bgm.Play();
    // Play() has just started the clip again, so the silence checked next comes from switching the
    // object off, and the count of 0 shows that the device has let go of the voice too.
    bgm.gameObject().SetActive(false);
    EXPECT_FALSE(bgm.isPlaying());
    EXPECT_EQ(f.device.playingCount(), 0);
}

TEST(AudioSource, OneShotsOverlapAndFollowTheVolume) {
    AudioFixture f;
    AudioSource& sfx = f.Source(false);
    EXPECT_FALSE(sfx.isPlaying());
    sfx.SetVolume(0.5f);
    sfx.PlayOneShot(f.click);
    sfx.PlayOneShot(f.click, 0.5f);
    sfx.PlayOneShot(f.victory);
    EXPECT_EQ(f.device.playingCount(), 3);
    EXPECT_FALSE(sfx.isPlaying());  // one-shots are not the main clip
    // All three one-shots began at the same moment, so a step just past the length of a click ends
    // both clicks together.
    f.device.Advance(AudioSynth::kClickSeconds + 0.01);
    EXPECT_EQ(f.device.playingCount(), 1);  // the clicks ended, the jingle goes on
    // Stop() also ends one-shots, although isPlaying() does not count them.
    sfx.Stop();
    EXPECT_EQ(f.device.playingCount(), 0);
}

TEST(AudioSource, VolumeChangesReachWhatIsPlaying) {
    AudioFixture f;
    AudioSource& bgm = f.Source(false, f.click, true);
    bgm.SetVolume(0.4f);
    bgm.Play();
    bgm.PlayOneShot(f.victory, 0.5f);
    bgm.SetVolume(0.34f);
    std::vector<float> volumes;
    // The test has no access to the voice ids, so it tries 1 to 9. A negative volume marks an id
    // that is not playing.
    for (VoiceId v = 1; v < 10; ++v) {
        if (f.device.VolumeOf(v) >= 0) volumes.push_back(f.device.VolumeOf(v));
    }
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_FLOAT_EQ(volumes[0], 0.34f);
    // A one-shot keeps its own scale, and a later volume change is multiplied by it: 0.34 * 0.5 =
    // 0.17.
    EXPECT_FLOAT_EQ(volumes[1], 0.17f);
    // Volumes are clamped to the range 0 to 1, so -1 becomes 0 and 7 becomes 1.
    bgm.SetVolume(-1);
    EXPECT_EQ(bgm.volume(), 0);
    bgm.SetVolume(7);
    EXPECT_EQ(bgm.volume(), 1);
}

TEST(AudioSource, WithoutADeviceNothingPlaysAndNothingBreaks) {
    // No MediaServices are bound to this engine, so the source finds no device to play on.
    TestEngine engine;
    GameObject& o = engine->scenes.CreateGameObject("audio");
    auto& s = o.AddComponent<AudioSource>();
    s.clip = Clip(AudioSynth::Click());
    s.Play();
    s.PlayOneShot(s.clip);
    EXPECT_FALSE(s.isPlaying());
    s.Stop();
    engine->scenes.Destroy(&o);
    // The frame after Destroy() lets the object's teardown run without a device as well.
    engine.Frames(1);
}

TEST(AudioSource, ACloneHasTheSettingsButNotTheVoices) {
    AudioFixture f;
    AudioSource& bgm = f.Source(false, f.click, true);
    bgm.SetVolume(0.3f);
    bgm.Play();
    GameObject* copy = f.engine->scenes.Instantiate(bgm.gameObject());
    ASSERT_NE(copy, nullptr);
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    // The original was playing when it was copied, but playOnAwake is off, so the copy has no
    // reason to sound by itself.
    EXPECT_FALSE(c->isPlaying());
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->clip, f.click);
    // Stopping the copy must not reach the voice of the original.
    c->Stop();
    EXPECT_TRUE(bgm.isPlaying());
}

TEST(AudioSource, AClipStillBeingMadePlaysOnceReadyUnlessStoppedMeanwhile) {
    AudioFixture f;
    for (const bool stopFirst : {false, true}) {
        SCOPED_TRACE(stopFirst ? "stopped meanwhile" : "left playing");
        // The promise lets the test choose the moment at which the clip becomes ready.
        std::promise<AudioClipPtr> making;
        GameObject& o = f.engine->scenes.CreateGameObject("music");
        o.SetActive(false);
        auto& music = o.AddComponent<AudioSource>();
        music.loop = true;
        music.SetClipWhenReady(making.get_future().share());
        o.SetActive(true);  // plays on awake: as soon as the clip is there
        f.engine.Frames(3);
        // A start that waits for its clip already counts as playing, although the device has no
        // voice yet.
        EXPECT_TRUE(music.isPlaying());  // as far as the game can tell
        EXPECT_EQ(f.device.playingCount(), 0);
        // Stop() cancels the waiting start but not the clip: it is still taken over below, only
        // silently.
        if (stopFirst) music.Stop();
        making.set_value(f.click);
        // Fulfilling the promise starts nothing by itself. The source notices the finished clip
        // during a frame.
        f.engine.Frames(1);
        EXPECT_EQ(music.clip, f.click);
        EXPECT_EQ(music.isPlaying(), !stopFirst);
        EXPECT_EQ(f.device.playingCount(), stopFirst ? 0 : 1);
        // The next round counts voices on the same device, so this one must leave none behind.
        music.Stop();
        f.engine->scenes.Destroy(&o);
        f.engine.Frames(1);
    }
}

}  // namespace
}  // namespace vexlo::platform
