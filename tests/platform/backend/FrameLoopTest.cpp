// One frame on the headless backend: events reach the step, drawing shows that step's state,
// audio time follows frame time, and the backend's media are lent to the engine meanwhile.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/backend/FrameLoop.h"
#include "platform/os/Application.h"
#include "platform/runtime/MediaServices.h"
#include "platform/scene/SceneManager.h"
#include "support/SdlTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::HeadlessScene;
using testing::Near;

// Turns its sprite green in the frame the pointer goes down.
class GreenOnPress : public Clonable<GreenOnPress> {
  public:
    int presses = 0;

  protected:
    void Update() override {
        if (!engine().input.GetPointerDown(Input::kMousePointer)) return;
        ++presses;
        GetComponent<SpriteRenderer>()->color = {0, 1, 0, 1};
    }
};

TEST(FrameLoop, EventsReachTheStepAndTheFrameShowsItsResult) {
    HeadlessScene s;
    SpriteRenderer& r = s.AddSprite("w", "white", {0, 0, 0});
    auto& g = r.gameObject().AddComponent<GreenOnPress>();
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), Color::White()));
    testing::PushMouseDown(360, 640);
    s.Frame();
    EXPECT_EQ(g.presses, 1);
    EXPECT_TRUE(Near(s.Pixel(360, 640), {0, 1, 0, 1}));
    EXPECT_EQ(s.engine->screenSize(), (Vector2{720, 1280}));
}

TEST(FrameLoop, LendsTheMediaAndAdvancesAudioTime) {
    HeadlessScene s;
    EXPECT_EQ(MediaServices::SpritesOf(*s.engine), s.sprites.get());
    ASSERT_EQ(MediaServices::AudioOf(*s.engine), &s.backend->audio());
    EXPECT_FALSE(s.backend->audio().IsAudible());  // the scene asked for no sound
    GameObject& o = s.engine->scenes.CreateGameObject("sfx");
    auto& src = o.AddComponent<AudioSource>();
    src.clip = std::make_shared<const AudioClip>(AudioSynth::Click());
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    const int frames = static_cast<int>(AudioSynth::kClickSeconds * 60) + 2;
    for (int i = 0; i < frames; ++i) s.Frame();
    EXPECT_FALSE(src.isPlaying());
    s.loop.reset();
    EXPECT_EQ(MediaServices::Of(*s.engine), nullptr);
}

TEST(FrameLoop, RunStopsWhenTheGameQuits) {
    HeadlessScene s;
    EXPECT_EQ(s.loop->Run(3), 3);
    s.engine->application.Quit();
    EXPECT_EQ(s.loop->Run(3), 0);
    EXPECT_TRUE(s.loop->ShouldStop());
}

}  // namespace
}  // namespace vexlo::platform
