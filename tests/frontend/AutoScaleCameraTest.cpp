// The camera grows on portrait screens narrower than 10:16 and is left alone otherwise.
#include <gtest/gtest.h>

#include "frontend/AutoScaleCameraByScreenResolution.h"
#include "platform/os/Log.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace vexlo::frontend {
namespace {

struct ScreenCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only characters
    // gtest accepts there.
    const char* name;
    platform::Vector2 screen;
    float expectedSize;  // from 5
    // Tells apart two cases that both end at size 5: at exactly 10:16 the ratio is still logged,
    // on wider screens it is not.
    bool logs;
};

class AutoScaleCamera : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AutoScaleCamera, FitsTheDesignedWidth) {
    const ScreenCase& c = GetParam();
    platform::testing::TestEngine engine{0.02, c.screen};
    platform::Log::Capture log;
    platform::GameObject& o = engine->scenes.CreateGameObject("Main Camera");
    o.SetActive(false);  // as in a scene build: fields first, then Awake
    auto& camera = o.AddComponent<platform::Camera>();
    camera.orthographicSize = 5;
    o.AddComponent<AutoScaleCameraByScreenResolution>().mainCamera = &camera;
    // No frame runs between this call and the checks, so the new size has to be set during
    // activation itself.
    o.SetActive(true);
    EXPECT_NEAR(camera.orthographicSize, c.expectedSize, 1e-4);
    EXPECT_EQ(log.Contains("XXXXXXXX Ratio = "), c.logs);
}

// For 720 x 1280 the ratio is 0.5625, so 5 grows to about 5.556; half the visible width stays
// 5.556 * 0.5625 = 3.125, the same as 5 * 0.625 at 10:16.
INSTANTIATE_TEST_SUITE_P(
    Screens, AutoScaleCamera,
    ::testing::Values(ScreenCase{"Phone9by16", {720, 1280}, 5 * 0.625f / 0.5625f, true},
                      ScreenCase{"Exactly10by16", {800, 1280}, 5, true},
                      ScreenCase{"WiderTablet", {1536, 2048}, 5, false},
                      ScreenCase{"Landscape", {1280, 720}, 5, false}),
    [](const ::testing::TestParamInfo<ScreenCase>& p) { return p.param.name; });

}  // namespace
}  // namespace vexlo::frontend
