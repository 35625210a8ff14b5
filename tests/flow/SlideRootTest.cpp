// A sliding screen keeps its place, in whole screens, when the window changes shape: the one
// shown stays centred and one parked beside or below the view stays just out of it.
#include <gtest/gtest.h>

#include <string>

#include "flow/SlideRoot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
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

TEST(SlideRoot, HasNoSpanWithoutARectangleAbove) {
    platform::testing::UiScene ui;
    EXPECT_EQ(SlideRoot::Span(nullptr), (Vector2{}));
    EXPECT_EQ(SlideRoot::Span(ui.root), (Vector2{}));  // the canvas has no parent
}

}  // namespace
}  // namespace vexlo::flow
