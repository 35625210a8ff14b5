// A sliding screen keeps its place, in whole screens, when the window changes shape: the one
// shown stays centred and one parked beside or below the view stays just out of it, during a
// slide as well. A slide holds the input until it ends, and its back rule decides whether the
// back key waits for it.
#include <gtest/gtest.h>

#include <string>

#include "flow/InputStack.h"
#include "flow/SlideRoot.h"
#include "platform/os/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "state/GameData.h"
#include "support/UiTestSupport.h"

namespace vexlo::flow {
namespace {

using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

struct ParkCase {
    const char* name;
    Vector3 place;  // in screens: (1, 0) beside the view, (0, -1) below it
};

class SlideRootResize : public ::testing::TestWithParam<ParkCase> {};

TEST_P(SlideRootResize, FollowsTheNewScreenSize) {
    platform::testing::UiScene ui;
    ui.canvas->screenMatchMode = platform::ScreenMatchMode::Expand;
    RectTransform& frame = RectTransform::Of(ui.root->CreateChild("frame"));
    frame.Stretch();
    RectTransform& screen = RectTransform::Of(frame.gameObject().CreateChild("all_level"));
    screen.Stretch();
    screen.gameObject().AddComponent<SlideRoot>();
    auto span = [&] { return SlideRoot::Span(&screen.gameObject()); };
    const Vector2 before = span();
    EXPECT_EQ(before, (Vector2{720, 1280}));
    const Vector3 p = GetParam().place;
    screen.transform().localPosition = {p.x * before.x, p.y * before.y, 0};
    ui.Frame();

    ui.engine->SetScreenSize({1280, 720});  // landscape: the canvas is 2276 wide now
    ui.Frame();
    const Vector2 after = span();
    EXPECT_NEAR(after.x, 1280 / 0.5625f, 0.5f);
    EXPECT_NEAR(after.y, 1280, 0.5f);
    const Vector3 at = screen.transform().localPosition;
    EXPECT_NEAR(at.x, p.x * after.x, 0.5f);
    EXPECT_NEAR(at.y, p.y * after.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Places, SlideRootResize,
                         ::testing::Values(ParkCase{"shown", {0, 0, 0}},
                                           ParkCase{"beside", {1, 0, 0}},
                                           ParkCase{"left", {-1, 0, 0}},
                                           ParkCase{"below", {0, -1, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

// A full-screen frame and a sliding screen in it, 720 x 1280 at first.
struct SlideRig {
    platform::testing::UiScene ui;
    RectTransform* screen = nullptr;
    SlideRoot* slide = nullptr;

    SlideRig() {
        ui.canvas->screenMatchMode = platform::ScreenMatchMode::Expand;
        RectTransform& frame = RectTransform::Of(ui.root->CreateChild("frame"));
        frame.Stretch();
        screen = &RectTransform::Of(frame.gameObject().CreateChild("all_level"));
        screen->Stretch();
        slide = &screen->gameObject().AddComponent<SlideRoot>();
        ui.Frame();
    }
    float X() const { return screen->transform().localPosition.x; }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) ui.Frame();
    }
};

// The window changes shape half way through a slide: the screen goes on in screens, not in the
// pixels it set out with, and lands one new width away.
TEST(SlideRoot, ASlideCutByAResizeLandsAtTheNewSpan) {
    SlideRig rig;
    rig.slide->Place(1, 0);
    rig.ui.Frame();
    ASSERT_NEAR(rig.X(), 720, 0.5f);
    int done = 0;
    rig.slide->SlideTo({.to = {-1, 0}, .time = 0.5f, .onComplete = [&done] { ++done; }});
    rig.Seconds(0.25);
    EXPECT_NEAR(rig.X(), 0, 30);  // about half way
    rig.ui.engine->SetScreenSize({1280, 720});
    rig.ui.Frame();
    const float span = rig.slide->span().x;
    ASSERT_NEAR(span, 1280 / 0.5625f, 0.5f);
    EXPECT_NEAR(rig.X() / span, rig.slide->place().x, 1e-4f);
    rig.Seconds(0.4);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(rig.slide->IsSliding());
    EXPECT_NEAR(rig.X(), -span, 0.5f);
}

TEST(SlideRoot, ASlideHoldsTheInputAndItsBackRuleSaysWhetherBackWaits) {
    SlideRig rig;
    state::GameData& data = state::GameData::getInstance();
    InputStack& input = InputStack::Shared();
    platform::Log::Capture log;
    rig.slide->SlideTo({.to = {1, 0}, .time = 0.5f, .delay = 0.2f});
    EXPECT_TRUE(data.isLock);    // from the call on, through the delay
    EXPECT_FALSE(input.Back());  // the back key goes on to the screen being left
    rig.Seconds(0.8);
    EXPECT_FALSE(data.isLock);
    rig.slide->SlideTo(
        {.to = {0, 0}, .time = 0.5f, .backWaits = true, .backIgnored = "the screens slide"});
    EXPECT_TRUE(input.Back());
    EXPECT_TRUE(log.Contains("Back ignored: the screens slide"));
    rig.Seconds(0.6);
    EXPECT_FALSE(data.isLock);
    EXPECT_FALSE(input.Back());
}

// A slide ends at once when its screen is put away (it holds no input it cannot give back);
// a new place stops it without its completion.
TEST(SlideRoot, ASlideEndsWithItsScreenAndANewPlaceStopsIt) {
    SlideRig rig;
    int done = 0;
    rig.slide->SlideTo({.to = {1, 0}, .time = 0.5f, .onComplete = [&done] { ++done; }});
    rig.Seconds(0.1);
    rig.screen->gameObject().SetActive(false);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(state::GameData::getInstance().isLock);
    EXPECT_NEAR(rig.slide->place().x, 1, 1e-6f);
    rig.screen->gameObject().SetActive(true);
    rig.slide->SlideTo({.to = {0, 0}, .time = 0.5f, .onComplete = [&done] { ++done; }});
    rig.Seconds(0.1);
    rig.slide->Place(-1, 0);
    rig.Seconds(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(state::GameData::getInstance().isLock);
    EXPECT_NEAR(rig.X(), -720, 0.5f);
    // Destroyed with its scene, it completes nothing and gives the input back.
    rig.slide->SlideTo({.to = {0, 0}, .time = 0.5f, .onComplete = [&done] { ++done; }});
    rig.ui.engine->scenes.Destroy(&rig.screen->gameObject());
    rig.ui.Frame();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(state::GameData::getInstance().isLock);
}

TEST(SlideRoot, HasNoSpanWithoutARectangleAbove) {
    platform::testing::UiScene ui;
    EXPECT_EQ(SlideRoot::Span(nullptr), (Vector2{}));
    EXPECT_EQ(SlideRoot::Span(ui.root), (Vector2{}));  // the canvas has no parent
}

}  // namespace
}  // namespace vexlo::flow
