// The audio service: named effects, the two switches from the preferences, music and its fade.
#include <gtest/gtest.h>

#include <set>

#include "frontend/SoundManager.h"
#include "platform/audio/AudioSynth.h"
#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/MediaServices.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestSupport.h"
#include "support/RecordingAudioDevice.h"

namespace vexlo::frontend {
namespace {

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::AudioSource;
using platform::AudioSynth;

// Each call makes a new pointer, and the tests compare clips by pointer. The music and the click
// effect are both made from Click() yet still count as different clips.
AudioClipPtr Clip(AudioClip c) {
    return std::make_shared<const AudioClip>(std::move(c));
}

// The binding uses the engine and the device, so it is declared after both and destroyed before
// them. The music and effects pointers follow the latest Make call.
struct SoundRig {
    static constexpr double kFrame = 0.01;
    platform::testing::TestEngine engine{kFrame};
    testing::RecordingAudioDevice device;
    platform::MediaServices::Binding binding{*engine, platform::MediaServices{&device, nullptr}};
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;

    // The service with its sources and clips, as a scene sets it up, and its first frame.
    SoundManager& Make(int victoryClips = 3) {
        platform::GameObject& o = engine->scenes.CreateGameObject("SoundManager");
        // The object stays inactive while it is put together, so that the service does not start
        // before its sources and clips are assigned.
        o.SetActive(false);
        music = &o.AddComponent<AudioSource>();
        music->clip = Clip(AudioSynth::Click());
        music->loop = true;
        // Without this the source could start by itself on activation, and the isPlaying checks
        // would no longer tell what the service did.
        music->playOnAwake = false;
        effects = &o.AddComponent<AudioSource>();
        effects->playOnAwake = false;
        SoundManager& s = o.AddComponent<SoundManager>();
        s.BGM = music;
        s.mainAudioSource = effects;
        s.clickAudioClip = Clip(AudioSynth::Click());
        s.touchBrickAudioClip = Clip(AudioSynth::Touch());
        s.slideBrickAudioClip = Clip(AudioSynth::Slide());
        for (int v = 0; v < victoryClips; ++v)
            s.victoryAudioClips.push_back(Clip(AudioSynth::Victory(v)));
        o.SetActive(true);
        engine.Frames(1);
        return s;
    }
};

TEST(SoundManager, EachNameOnlyPlaysItsClip) {
    SoundRig rig;
    SoundManager& s = rig.Make();
    EXPECT_TRUE(s.IsPlaySFX());
    EXPECT_TRUE(s.IsPlayBGM());
    s.PlaySFX("click");
    s.PlaySFX("touch");
    s.PlaySFX("slide");
    s.PlaySFX("Click");  // names are exact
    s.PlaySFX("boom");
    // Five calls but three plays: "Click" and "boom" match no name and play nothing.
    ASSERT_EQ(rig.device.played.size(), 3u);
    EXPECT_EQ(rig.device.played[0], s.clickAudioClip);
    EXPECT_EQ(rig.device.played[1], s.touchBrickAudioClip);
    EXPECT_EQ(rig.device.played[2], s.slideBrickAudioClip);
    // Effects overlap on the one source.
    s.PlaySFX("click");
    EXPECT_FALSE(rig.effects->isPlaying());  // one-shots, not the source's own clip
}

TEST(SoundManager, VictoryPicksEveryClipOverManyWins) {
    SoundRig rig;
    SoundManager& s = rig.Make(3);
    std::set<AudioClipPtr> heard;
    // With an even pick, 200 plays miss one of three clips far less often than once in a billion
    // runs. The set comparison also fails if a clip from outside the list is played.
    for (int k = 0; k < 200; ++k) s.PlaySFX("victory");
    for (const AudioClipPtr& c : rig.device.played) heard.insert(c);
    EXPECT_EQ(heard,
              std::set<AudioClipPtr>(s.victoryAudioClips.begin(), s.victoryAudioClips.end()));
}

TEST(SoundManager, VictoryWithoutClipsPlaysNothingAndSaysSoOnce) {
    SoundRig rig;
    SoundManager& s = rig.Make(0);
    platform::Log::Capture log;
    s.PlaySFX("victory");
    s.PlaySFX("victory");
    EXPECT_TRUE(rig.device.played.empty());
    EXPECT_EQ(log.Count("no victory clips"), 1u);
}

struct SettingCase {
    const char* name;
    // A stored 1 means off and 0 means on. The sound key governs the music and the sfx key the
    // effects.
    int sound, sfx;  // stored values; -1: not stored
    bool bgm, effects;
};

class SoundSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SoundSettings, FirstFrameReadsThePreferences) {
    const SettingCase& c = GetParam();
    SoundRig rig;
    // Preferences have to be stored before Make, because its first frame is what reads them. A
    // value of -1 writes nothing, which leaves the key truly absent.
    if (c.sound >= 0) rig.engine->prefs.SetInt("sound", c.sound);
    if (c.sfx >= 0) rig.engine->prefs.SetInt("sfx", c.sfx);
    SoundManager& s = rig.Make();
    EXPECT_EQ(s.IsPlayBGM(), c.bgm);
    EXPECT_EQ(s.IsPlaySFX(), c.effects);
    s.PlaySFX("click");
    s.PlayBGM();
    // The flags alone are not enough: the switch must also decide whether the click reaches the
    // device and whether the music source runs.
    EXPECT_EQ(rig.device.Count(s.clickAudioClip), c.effects ? 1 : 0);
    EXPECT_EQ(rig.music->isPlaying(), c.bgm);
}

INSTANTIATE_TEST_SUITE_P(Prefs, SoundSettings,
                         ::testing::Values(SettingCase{"NothingStored", -1, -1, true, true},
                                           SettingCase{"MusicOff", 1, 0, false, true},
                                           SettingCase{"EffectsOff", 0, 1, true, false},
                                           SettingCase{"BothOff", 1, 1, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SoundSettings, AWrongTypeReadsAsOn) {
    SoundRig rig;
    // The key normally holds an integer. The text "off" is not interpreted, so the music stays on
    // as if nothing were stored.
    rig.engine->prefs.SetString("sound", "off");
    EXPECT_TRUE(rig.Make().IsPlayBGM());
}

TEST(SoundSettings, TogglesTakeEffectAtOnce) {
    SoundRig rig;
    SoundManager& s = rig.Make();
    s.TurnOnSFX(false);
    s.PlaySFX("click");
    EXPECT_TRUE(rig.device.played.empty());
    s.TurnOnSFX(true);
    s.PlaySound(s.slideBrickAudioClip);
    // A count of 1 also shows that the click requested while effects were off was dropped, not
    // held back for later.
    EXPECT_EQ(rig.device.played.size(), 1u);
    s.TurnOnBGM(false);
    s.PlayBGM();
    EXPECT_FALSE(rig.music->isPlaying());
}

TEST(SoundManager, FadeTakesSevenStepsOfATenthOfASecond) {
    SoundRig rig;
    SoundManager& s = rig.Make();
    // Starting from 1 shows that PlayBGM itself sets the 0.4.
    rig.music->SetVolume(1);
    s.PlayBGM();
    EXPECT_FLOAT_EQ(rig.music->volume(), 0.4f);
    s.FadeOutBGM();
    // Each step takes off 0.06, the first one at once: 0.4 becomes 0.34. The steps at 0.1 s and
    // 0.2 s bring it to 0.22.
    EXPECT_NEAR(rig.music->volume(), 0.34f, 1e-5f);
    rig.engine.Frames(25);  // 0.25 s
    EXPECT_NEAR(rig.music->volume(), 0.22f, 1e-5f);
    // The seventh step comes at 0.6 s. Seven times 0.06 is 0.42, more than 0.4, so the volume ends
    // at exactly 0. The source stops one interval later, at about 0.7 s.
    rig.engine.Frames(40);  // 0.65 s: silent, not yet stopped
    EXPECT_FLOAT_EQ(rig.music->volume(), 0.0f);
    EXPECT_TRUE(rig.music->isPlaying());
    rig.engine.Frames(10);  // 0.75 s
    EXPECT_FALSE(rig.music->isPlaying());
}

TEST(SoundManager, PlayAfterAFadeStartsAtFullMusicVolume) {
    SoundRig rig;
    SoundManager& s = rig.Make();
    s.PlayBGM();
    s.FadeOutBGM();
    rig.engine.Frames(30);
    s.PlayBGM();
    // One second is longer than a whole fade, so a fade still running after the new PlayBGM would
    // have lowered the volume or stopped the source by now.
    rig.engine.Frames(100);
    EXPECT_TRUE(rig.music->isPlaying());
    EXPECT_FLOAT_EQ(rig.music->volume(), 0.4f);
    s.StopBGM();
    EXPECT_FALSE(rig.music->isPlaying());
    s.TurnOnBGM(false);
    s.PlayBGM();
    s.FadeOutBGM();  // music off: nothing to fade
    EXPECT_FALSE(rig.music->isPlaying());
}

TEST(SoundManager, InstanceIsTheNewestAndClearsWhenDestroyed) {
    SoundRig rig;
    SoundManager& first = rig.Make();
    EXPECT_EQ(SoundManager::Instance.get(), &first);
    // A second Make builds another object beside the first, which stays alive.
    SoundManager& second = rig.Make();
    EXPECT_EQ(SoundManager::Instance.get(), &second);
    SoundManager::Play("click");
    EXPECT_EQ(rig.device.Count(second.clickAudioClip), 1);
    rig.engine->scenes.Destroy(&second.gameObject());
    rig.engine.Frames(1);
    // The instance becomes empty and does not fall back to the first service, though that one
    // still exists.
    EXPECT_FALSE(SoundManager::Instance);
    SoundManager::Play("click");  // no service: nothing, no crash
    EXPECT_EQ(rig.device.played.size(), 1u);
}

}  // namespace
}  // namespace vexlo::frontend
