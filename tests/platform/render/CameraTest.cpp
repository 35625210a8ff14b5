// Camera conversions, the 2D pick and pointer handler dispatch through a frame.
#include <gtest/gtest.h>

#include "platform/input/BoxCollider2D.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::AddRecorder;
using testing::Journal;
using testing::Recorder;
using testing::TestEngine;
using Lines = std::vector<std::string>;

// Compares each component within eps, since the conversions go through float arithmetic. A failure
// is reported at these lines, not at the caller's, so look at the printed values to find the call.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The game's camera, and boxes to pick.
struct CameraFixture : testing::CameraScene {
    // Adds an object with a collider at the given position. The returned reference belongs to that
    // object and is good only while the object lives.
    BoxCollider2D& Box(const char* name, Vector3 at, Vector2 size = {1, 1}) {
        auto& c = Object(name, at).AddComponent<BoxCollider2D>();
        c.size = size;
        return c;
    }
};

TEST(Camera, ConvertsBetweenWorldScreenAndViewport) {
    CameraFixture f;
    EXPECT_EQ(Camera::main(*f.e), f.cam);
    EXPECT_FLOAT_EQ(f.cam->aspect(), 0.5625f);
    // The 720 x 1280 screen shows 12.8 world units of height, so one unit is 100 pixels and the
    // world origin lands on the centre (360, 640). The z of a screen point is the distance from
    // the camera, which stands at z -10: world z 0 gives 10 and world z 5 gives 15.
    ExpectNear(f.cam->WorldToScreenPoint({0, 0, 0}), {360, 640, 10});
    ExpectNear(f.cam->WorldToScreenPoint({3.6f, 6.4f, 0}), {720, 1280, 10});
    ExpectNear(f.cam->WorldToScreenPoint({-3.6f, -6.4f, 5}), {0, 0, 15});
    ExpectNear(f.cam->WorldToViewportPoint({1.8f, -3.2f, 0}), {0.75f, 0.25f, 10});
    // 100 pixels right of and above the centre is one unit each way; the z of 10 is again a
    // distance, which leads back to world z 0.
    ExpectNear(f.cam->ScreenToWorldPoint({460, 740, 10}), {1, 1, 0});
    ExpectNear(f.cam->ViewportToWorldPoint({0.5f, 1, 10}), {0, 6.4f, 0});
    ExpectNear(f.cam->ScreenToViewportPoint({180, 320, 0}), {0.25f, 0.25f, 0});
    ExpectNear(f.cam->ViewportToScreenPoint({0.25f, 0.25f, 0}), {180, 320, 0});

    const Ray ray = f.cam->ScreenPointToRay({460, 740, 0});
    // The ray starts on the near plane, not at the camera itself, so hit distances are shorter by
    // nearClipPlane.
    ExpectNear(ray.origin, {1, 1, -10 + f.cam->nearClipPlane});
    ExpectNear(ray.direction, {0, 0, 1});

    // A moved camera and a different screen shape.
    f.cam->transform().localPosition = {5, 0, -10};
    f.e->SetScreenSize({1000, 1000});
    // The visible height stays 12.8 units, so 6.4 above the camera is still the top edge. The
    // square screen now shows 12.8 units of width too, which puts the left edge at 5 - 6.4.
    ExpectNear(f.cam->WorldToScreenPoint({5, 6.4f, 0}), {500, 1000, 10});
    ExpectNear(f.cam->ScreenToWorldPoint({0, 500, 10}), {5 - 6.4f, 0, 0});
}

TEST(Physics2D, NearestHitWinsThenTheLaterOne) {
    CameraFixture f;
    f.Box("far", {0, 0, 1});
    auto& near = f.Box("near", {0, 0, 0});
    // Covers x from -0.3 to 0.7 and "near" covers -0.5 to 0.5, so the ray at x 0.1 passes through
    // both at the same depth.
    auto& twin = f.Box("twin", {0.2f, 0, 0});
    const Ray ray = f.cam->ScreenPointToRay({370, 640, 0});  // world (0.1, 0)
    RaycastHit2D hit = Physics2D::GetRayIntersection(f.e->scenes, ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name, "twin");  // same depth as "near": the later one is on top
    ExpectNear(hit.point, {0.1f, 0, 0});
    EXPECT_NEAR(hit.distance, 10 - f.cam->nearClipPlane, 1e-3);

    // The front boxes are taken away one at a time, one by disabling its collider and one by
    // deactivating its object; both ways must hide a box from the pick.
    twin.SetEnabled(false);
    EXPECT_EQ(Physics2D::GetRayIntersection(f.e->scenes, ray).collider, &near);
    near.gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::GetRayIntersection(f.e->scenes, ray).gameObject()->name, "far");
    EXPECT_EQ(Physics2D::GetRayIntersectionAll(f.e->scenes, ray).size(), 1u);
    EXPECT_FALSE(Physics2D::GetRayIntersection(f.e->scenes, f.cam->ScreenPointToRay({0, 0, 0})));
}

TEST(Physics2D, RotatedAndScaledBlockColliderCoversItsCells) {
    CameraFixture f;
    // A vertical block two cells long, anchored top-left at (0, 0); its collider fits a sprite
    // that spans local x [0, 1] and y [-1, 0].
    auto& c = f.Box("1", {0, 0, 0});
    // Centre first, then size: (0.5, -0.5) with (1, 1) gives the x [0, 1], y [-1, 0] described
    // above.
    c.FitBounds({0.5f, -0.5f}, {1, 1});
    c.transform().SetLocalEulerAngles({0, 180, -90});
    // Scaling makes the box 1.52 by 0.76, the -90 turn about z stands it upright to the left of
    // the anchor, and the 180 turn about y flips it to the right. It ends up covering x [0, 0.76]
    // and y [-1.52, 0], which the points below probe.
    c.transform().localScale = {1.52f, 0.76f, 1};
    EXPECT_TRUE(c.OverlapPoint({0.38f, -0.38f}));    // first cell
    EXPECT_TRUE(c.OverlapPoint({0.38f, -1.14f}));    // second cell, below
    EXPECT_FALSE(c.OverlapPoint({0.38f, -1.60f}));   // past its length
    EXPECT_FALSE(c.OverlapPoint({-0.38f, -0.38f}));  // left of the anchor
    EXPECT_FALSE(c.OverlapPoint({1.0f, -0.38f}));    // past its thickness
    EXPECT_EQ(Physics2D::OverlapPoint(f.e->scenes, {0.38f, -1.14f}), &c);
}

TEST(PointerDispatcher, PressDragReleaseAndClick) {
    Journal j;
    CameraFixture f;
    auto& box = f.Box("btnStart", {0, 0, 0});
    auto& rec = AddRecorder(box.gameObject(), j, "btn");
    f.e.Frames(1);
    // Clears what the first frame recorded, so the journal holds only what the pointer causes from
    // here on, plus the per-frame updates.
    j.Clear();

    f.e->input.PointerMove(0, {360, 640});
    f.e.Frames(1);
    f.e->input.PointerDown(0, {360, 640});
    f.e.Frames(1);
    // 20 pixels right and 10 up from the centre is (0.2, 0.1) in world units, still inside the
    // box.
    f.e->input.PointerMove(0, {380, 650});
    f.e.Frames(1);
    ExpectNear(rec.lastWorld, {0.2f, 0.1f, 0});
    f.e->input.PointerUp(0, {380, 650});
    f.e.Frames(1);
    // Release away from the object: up but no click; moving off: exit.
    f.e->input.PointerDown(0, {360, 640});
    f.e->input.PointerMove(0, {700, 100});
    f.e->input.PointerUp(0, {700, 100});
    f.e.Frames(1);
    // A tap inside one frame still clicks.
    f.e->input.PointerDown(0, {350, 630});
    f.e->input.PointerUp(0, {350, 630});
    f.e.Frames(1);
    const auto events = j.Of("btn");
    const Lines pointerEvents(events.begin(), events.end());
    Lines filtered;
    for (const auto& ev : pointerEvents) {
        // The recorder also logs each frame's updates; they are dropped so that the comparison
        // covers pointer events alone.
        if (ev != "Update" && ev != "LateUpdate") filtered.push_back(ev);
    }
    // In the second gesture Exit comes before Down and Up: hovering is settled from the frame's
    // final position first, then the press is sent to what lay under it. The third gesture starts
    // with Enter for the same reason.
    EXPECT_EQ(filtered, (Lines{"Enter", "Down", "Drag", "Up", "Click", "Exit", "Down", "Up",
                               "Enter", "Down", "Up", "Click"}));
}

TEST(PointerDispatcher, NothingUnderThePointerSendsNothing) {
    Journal j;
    CameraFixture f;
    auto& box = f.Box("far", {3, 3, 0});
    AddRecorder(box.gameObject(), j, "far");
    f.e.Frames(1);
    j.Clear();
    f.e->input.PointerDown(0, {10, 10});
    f.e->input.PointerUp(0, {10, 10});
    f.e.Frames(1);
    // The two update lines prove that the frame ran, so the lack of pointer events is not just an
    // idle engine.
    EXPECT_EQ(j.Of("far"), (Lines{"Update", "LateUpdate"}));
}

}  // namespace
}  // namespace vexlo::platform
