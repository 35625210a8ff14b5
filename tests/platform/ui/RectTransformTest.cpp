// Rectangle layout: anchors, pivot and size give the rectangle and its corners; the Transform
// stays the truth for placement (tweens move UI); canvases fit the reference resolution to the
// screen in every mode.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenArgs.h"
#include "support/UiTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::UiScene;

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectangle) {
    UiScene ui;
    RectTransform& panel = ui.Rect("panel", {0, 0}, {400, 200});
    GameObject& child = panel.gameObject().CreateChild("child");
    RectTransform& rt = RectTransform::Of(child);

    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;              // relative to the pivot
        Vector2 localPosition;  // in the panel's units (panel centred on its pivot)
    };
    const Case cases[] = {
        // Centred point anchor: the size is sizeDelta.
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {-50, -25, 100, 50},
         {10, 20}},
        // Stretched: the parent's size plus sizeDelta (negative margins).
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-190, -95, 380, 190}, {0, 0}},
        // Top-left anchor and pivot: placed from the parent's top-left corner.
        {{0, 1}, {0, 1}, {0, 1}, {80, 40}, {5, -5}, {0, -40, 80, 40}, {-195, 95}},
        // Stretched horizontally along the bottom edge, pivot at the bottom.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 8}, {-200, 0, 400, 30}, {0, -92}},
    };
    for (const Case& c : cases) {
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt.rect(), c.rect);
        ExpectNear(child.transform().localPosition.xy(), c.localPosition);
        ExpectNear(rt.anchoredPosition(), c.anchored);
    }
}

TEST(RectTransform, CornersRunBottomLeftTopLeftTopRightBottomRight) {
    UiScene ui;
    RectTransform& rt = ui.Rect("r", {100, 50}, {200, 100});
    rt.gameObject().transform().localScale = {2, 1, 1};
    const auto local = rt.GetLocalCorners();
    ExpectNear(local[0].xy(), {-100, -50});
    ExpectNear(local[1].xy(), {-100, 50});
    ExpectNear(local[2].xy(), {100, 50});
    ExpectNear(local[3].xy(), {100, -50});
    // The width a screen root reads from its rectangle (bottom-right minus bottom-left).
    EXPECT_FLOAT_EQ(local[3].x - local[0].x, 200);
    // World corners go through the transform: overlay world space is screen pixels.
    const auto world = rt.GetWorldCorners();
    ExpectNear(world[0].xy(), {360 + 100 - 200, 640 + 50 - 50});
    ExpectNear(world[2].xy(), {360 + 100 + 200, 640 + 50 + 50});
    const auto screen = rt.GetScreenCorners();
    ASSERT_TRUE(screen);
    ExpectNear((*screen)[1], world[1].xy());
}

TEST(RectTransform, MovedTransformBecomesTheAnchoredPosition) {
    UiScene ui;
    RectTransform& rt = ui.Rect("slide", {0, 0}, {720, 1280});
    Behaviour& owner = ui.root->AddComponent<testing::Recorder>();
    owner.MoveTo(rt.gameObject(),
                 {.x = -720.0f, .islocal = true, .time = 0.5f, .easetype = "linear"});
    ui.Frame(40);
    ExpectNear(rt.anchoredPosition(), {-720, 0});
    ExpectNear(rt.GetWorldCorners()[3].xy(), {0, 0});  // its right edge at the screen's left
}

TEST(RectTransform, ParentResizeKeepsTheAnchoredPositionOfStretchedChildren) {
    UiScene ui;
    GameObject& bar = ui.root->CreateChild("bar");
    RectTransform& rt = RectTransform::Of(bar);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 100};
    rt.SetAnchoredPosition({0, -10});
    ExpectNear(rt.GetWorldCorners()[1].xy(), {0, 1270});
    // A wider screen of the same height, matched by height: the canvas grows wider.
    ui.canvas->matchWidthOrHeight = 1;
    ui.engine->SetScreenSize({1080, 1280});
    ExpectNear(rt.anchoredPosition(), {0, -10});
    EXPECT_FLOAT_EQ(rt.rect().width, 1080);
    ExpectNear(rt.GetWorldCorners()[2].xy(), {1080, 1270});
}

// Placements kept between reads (world matrices, the canvas's screen layout) follow each change
// of a rectangle above, of the child's own anchors and of the camera the canvas fills.
TEST(RectTransform, KeptPlacementsFollowRectanglesAnchorsAndTheCamera) {
    UiScene ui(RenderMode::ScreenSpaceCamera);
    Camera& camera = testing::AddGameCamera(*ui.engine);
    camera.transform().localPosition = {0, 0, -10};
    RectTransform& panel = ui.Rect("panel", {0, 0}, {400, 200});
    RectTransform& corner = RectTransform::Of(panel.gameObject().CreateChild("corner"));
    corner.anchorMin = corner.anchorMax = {1, 1};  // a point at the panel's top-right
    corner.sizeDelta = {0, 0};
    corner.SetAnchoredPosition({0, 0});
    const auto at = [&] { return corner.GetWorldCorners()[0].xy(); };  // world units: px / 100
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector2 expected;
    };
    const Step steps[] = {
        {"at rest", [] {}, {2, 1}},
        {"panel resized",
         [&] {
             panel.sizeDelta = {600, 200};
         },
         {3, 1}},
        {"panel anchored elsewhere",
         [&] {
             panel.anchorMin = panel.anchorMax = {0.5f, 1};
         },
         {3, 6.4f + 1}},
        {"own anchors",
         [&] {
             corner.anchorMin = corner.anchorMax = {0, 0};
         },
         {-3, 6.4f - 1}},
        {"camera moved",
         [&] {
             camera.transform().localPosition = {1, 0, -10};
         },
         {-2, 6.4f - 1}},
        {"view widened", [&] { camera.orthographicSize = 12.8f; }, {-5, 12.8f - 2 + 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ExpectNear(at(), step.expected);
    }
}

TEST(Canvas, ScalesTheReferenceResolutionByWidthHeightBlendOrToFit) {
    constexpr ScreenMatchMode kFit = ScreenMatchMode::Expand;
    struct Case {
        Vector2 screen;
        float match;
        float factor;
        ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
    };
    const Case cases[] = {
        {{720, 1280}, 0, 1},
        {{1440, 2560}, 0.5f, 2},
        {{360, 1280}, 0, 0.5f},
        {{360, 1280}, 1, 1},
        {{360, 1280}, 0.5f, std::sqrt(0.5f)},
        {{1080, 1280}, 1, 1},
        {{1080, 1280}, 0, 1.5f},
        // Fitting: the smaller factor, whatever the blend says.
        {{720, 1280}, 0.5f, 1, kFit},
        {{540, 1260}, 0.5f, 0.75f, kFit},
        {{768, 1024}, 0, 0.8f, kFit},
        {{1280, 720}, 0, 0.5625f, kFit},
    };
    for (const Case& c : cases) {
        UiScene ui;
        ui.canvas->matchWidthOrHeight = c.match;
        ui.canvas->screenMatchMode = c.mode;
        ui.engine->SetScreenSize(c.screen);
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y;
        const Rect r = RectTransform::Of(*ui.root).rect();
        EXPECT_NEAR(r.width * c.factor, c.screen.x, 1e-2f);
        EXPECT_NEAR(r.height * c.factor, c.screen.y, 1e-2f);
        if (c.mode == kFit) {  // the whole reference layout is on screen
            EXPECT_GE(r.width, Canvas::kReferenceResolution.x - 1e-2f);
            EXPECT_GE(r.height, Canvas::kReferenceResolution.y - 1e-2f);
        }
    }
}

TEST(Canvas, CameraModeFillsTheCameraViewInWorldUnits) {
    UiScene ui(RenderMode::ScreenSpaceCamera);
    testing::AddGameCamera(*ui.engine).transform().localPosition = {1, 2, -10};
    RectTransform& full = RectTransform::Of(*ui.root);
    const auto world = full.GetWorldCorners();
    ExpectNear(world[0].xy(), {1 - 3.6f, 2 - 6.4f});
    ExpectNear(world[2].xy(), {1 + 3.6f, 2 + 6.4f});
    EXPECT_NEAR(world[0].z, 0, 1e-4f);  // planeDistance 10 in front of the camera
    // 456 canvas units are 4.56 world units here: one unit is one layout pixel.
    RectTransform& board = ui.Rect("chessboard", {0, 0}, {456, 456});
    const auto b = board.GetWorldCorners();
    EXPECT_NEAR(b[2].x - b[1].x, 4.56f, 1e-4f);
    // The screen corners through the camera are the canvas rectangle on screen.
    const auto s = board.GetScreenCorners();
    ASSERT_TRUE(s);
    ExpectNear((*s)[0], {360 - 228, 640 - 228}, 1e-2f);
    const auto local = board.ScreenPointToLocal({360 + 100, 640 - 50});
    ASSERT_TRUE(local);
    ExpectNear(*local, {100, -50}, 1e-2f);
}

TEST(Canvas, CameraModeWithoutACameraDrawsAsOverlay) {
    UiScene ui(RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(ui.canvas->EffectiveMode(), RenderMode::ScreenSpaceOverlay);
    ExpectNear(RectTransform::Of(*ui.root).GetWorldCorners()[2].xy(), {720, 1280});
}

TEST(Canvas, WorldSpaceKeepsItsOwnPlacement) {
    UiScene ui(RenderMode::WorldSpace);
    RectTransform& rt = RectTransform::Of(*ui.root);
    rt.sizeDelta = {496, 496};
    ui.root->transform().localPosition = {0, 1, 0};
    ui.root->transform().localScale = {0.01f, 0.01f, 1};
    const auto w = rt.GetWorldCorners();
    ExpectNear(w[0].xy(), {-2.48f, 1 - 2.48f});
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1);
}

}  // namespace
}  // namespace vexlo::platform
