// A scaled object follows the screen's ratio against 10:16 on portrait screens only, and both
// fitting components redo their factor when the window changes shape.
#include <gtest/gtest.h>

#include "frontend/AutoScaleCameraByScreenResolution.h"
#include "frontend/AutoScaleObjectByScreenResolution.h"
#include "frontend/FitInsideScreen.h"
#include "frontend/FitToWidth.h"
#include "platform/os/Log.h"
#include "support/EngineTestSupport.h"

namespace vexlo::frontend {
namespace {

using platform::Vector2;
using platform::Vector3;

struct ScreenCase {
    const char* name;
    Vector2 screen;
    float expectedScale;  // from 1
    bool logs;
};

class AutoScaleObject : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AutoScaleObject, ScalesByTheRatioAgainstTenBySixteen) {
    const ScreenCase& c = GetParam();
    platform::testing::TestEngine engine{0.02, c.screen};
    platform::Log::Capture log;
    platform::GameObject& o = engine->scenes.CreateGameObject("bar");
    o.transform().localScale = {2, 2, 1};
    o.AddComponent<AutoScaleObjectByScreenResolution>();
    const Vector3 s = o.transform().localScale;
    EXPECT_NEAR(s.x, 2 * c.expectedScale, 1e-5);
    EXPECT_NEAR(s.y, 2 * c.expectedScale, 1e-5);
    EXPECT_NEAR(s.z, c.expectedScale, 1e-5);
    EXPECT_EQ(log.Contains("XXXXXXXX Ratio = "), c.logs);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AutoScaleObject,
    ::testing::Values(ScreenCase{"Phone9by16", {720, 1280}, 0.9f, true},
                      ScreenCase{"Narrow9by21", {540, 1260}, (540.0f / 1260) / 0.625f, true},
                      ScreenCase{"Tablet3by4", {1536, 2048}, 1.2f, true},
                      ScreenCase{"Landscape", {1280, 720}, 1, false},
                      ScreenCase{"Square", {900, 900}, 1, false}),
    [](const ::testing::TestParamInfo<ScreenCase>& p) { return p.param.name; });

// A window turned from 9:16 portrait to landscape and to 9:21 portrait: each shape gets its own
// factor, and a size set by someone else in between is kept.
TEST(ScreenRefit, FollowsTheWindowsNewShape) {
    platform::testing::TestEngine engine{0.02, {720, 1280}};
    platform::GameObject& cam = engine->scenes.CreateGameObject("Main Camera");
    cam.SetActive(false);
    auto& camera = cam.AddComponent<platform::Camera>();
    camera.orthographicSize = 5;
    cam.AddComponent<AutoScaleCameraByScreenResolution>().mainCamera = &camera;
    platform::GameObject& bar = engine->scenes.CreateGameObject("bar");
    bar.AddComponent<AutoScaleObjectByScreenResolution>();
    cam.SetActive(true);
    engine.Frames(1);
    EXPECT_NEAR(camera.orthographicSize, 5 / 0.9f, 1e-4);
    EXPECT_NEAR(bar.transform().localScale.x, 0.9f, 1e-5);

    engine->SetScreenSize({1280, 720});
    engine.Frames(1);
    EXPECT_NEAR(camera.orthographicSize, 5, 1e-4);
    EXPECT_NEAR(bar.transform().localScale.x, 1, 1e-5);

    bar.transform().localScale = {2, 2, 2};  // a tween, say
    engine->SetScreenSize({540, 1260});
    engine.Frames(1);
    const float ratio = 540.0f / 1260;
    EXPECT_NEAR(camera.orthographicSize, 5 * 0.625f / ratio, 1e-4);
    EXPECT_NEAR(bar.transform().localScale.x, 2 * ratio / 0.625f, 1e-5);
}

// A popping panel stays inside the screen at the top of its overshoot and never draws above
// 1.2 times its designed size; a row keeps within the width it has and never grows.
TEST(FitInside, PanelsAndRowsKeepToTheScreen) {
    FitInsideScreen pop;
    pop.overshoot = 1.38f;
    pop.margin = 16;
    // A 600 x 700 face at its own 0.9 (a 9:16 screen, 720 x 1280 units): 540 wide pops to 745.
    const float s = pop.ScaleFor({720, 1280}, {540, 630}, 0.9f);
    EXPECT_NEAR(540 * s * 1.38f, 720 - 32, 1e-3);
    EXPECT_FLOAT_EQ(pop.ScaleFor({2276, 1280}, {600, 700}, 1), 1);  // landscape: room enough
    // A wide portrait screen grows the face by 1.44; drawn no larger than 1.2.
    FitInsideScreen slide;
    EXPECT_NEAR(slide.ScaleFor({1152, 1280}, {864, 1008}, 1.44f) * 1.44f, 1.2f, 1e-4);
    FitToWidth row;
    row.margin = 12;
    EXPECT_NEAR(row.ScaleFor(720, 548), (548 - 24) / 720.0f, 1e-5);  // 540 x 1260
    EXPECT_FLOAT_EQ(row.ScaleFor(720, 1152), 1);                     // 900 x 1000
}

}  // namespace
}  // namespace vexlo::frontend
