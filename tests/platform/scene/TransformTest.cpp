// Transform: Euler order (z, then x, then y), world and local conversions under rotated and
// scaled parents, reparenting with and without keeping the world placement.
#include <gtest/gtest.h>

#include <functional>

#include "platform/math/Quaternion.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::TestEngine;

// eps is an absolute bound on each component, so a difference below 1e-4 passes unnoticed; smaller
// changes need an exact comparison.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // The first three cases turn about one axis each. The fourth depends on the order: with x
    // before z, (1, 0, 0) would stay put and then turn to (0, 1, 0). For (0, 180, -90), z takes
    // (1, 0, 0) to (0, -1, 0), and the half turn about y leaves that alone.
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        // z first: x axis -> y axis; then x by 90: y -> z.
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        // The vertical block: length along -y (downwards), thickness (local -y) to +x.
        {{0, 180, -90}, {1, 0, 0}, {0, -1, 0}},
        {{0, 180, -90}, {0, -1, 0}, {1, 0, 0}},
        {{0, 180, -90}, {0, 0, 1}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(Quaternion, EulerAnglesGiveBackTheSameRotation) {
    const Vector3 angles[] = {{0, 0, 0},   {10, 20, 30}, {0, 180, -90}, {-45, 0, 270},
                              {89, 10, 5}, {90, 30, 0},  {-90, 45, 10}, {170, -20, 60}};
    for (const auto& a : angles) {
        const Quaternion q = Quaternion::Euler(a);
        // The result is compared as a rotation because several triples describe the same one: -45
        // cannot come back as given, since x must be 0 or more, and at x = 90 the turns about y
        // and z share an axis, so only their combination is fixed.
        const Vector3 back = q.EulerAngles();
        EXPECT_TRUE(Quaternion::Euler(back).Approximately(q, 1e-4f))
            << a.x << " " << a.y << " " << a.z << " -> " << back.x << " " << back.y << " "
            << back.z;
        EXPECT_GE(back.x, 0);
        EXPECT_LT(back.y, 360);
    }
}

TEST(Transform, WorldAndLocalUnderARotatedScaledParent) {
    TestEngine e;
    GameObject& parent = e->scenes.CreateGameObject("parent");
    parent.transform().localPosition = {2, 3, 0};
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().localScale = {2, 2, 1};
    GameObject& child = parent.CreateChild("child");
    child.transform().localPosition = {1, 0, 0};

    ExpectNear(child.transform().position(), {2, 5, 0});  // (1,0) rotated to (0,1), scaled 2
    ExpectNear(parent.transform().TransformPoint({1, 0, 0}), {2, 5, 0});
    ExpectNear(parent.transform().InverseTransformPoint({2, 5, 0}), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 1});
    ExpectNear(child.transform().eulerAngles(), {0, 0, 90});

    // The inverse path: (0, 3) less the parent's (2, 3) is (-2, 0), turning by -90 gives (0, 2),
    // and dividing by the scale of 2 gives (0, 1).
    child.transform().SetPosition({0, 3, 0});  // world (-2, 0) from the parent
    ExpectNear(child.transform().localPosition, {0, 1, 0});
    // A world rotation of zero needs a local one that cancels the parent's 90, hence -90.
    child.transform().SetRotation(Quaternion::Identity());
    EXPECT_TRUE(child.transform().localRotation.Approximately(Quaternion::Euler(0, 0, -90)));
}

TEST(Transform, VerticalBlockSpritePlacement) {
    // A block anchored at its top-left corner: the sprite covers local x in [0, w] and y in
    // [-h, 0]. Rotated (0, 180, -90) its length must run down and its thickness to the right.
    TestEngine e;
    GameObject& board = e->scenes.CreateGameObject("GameController");
    board.transform().localPosition = {-2.28f, 2.28f, 0};
    GameObject& block = e->scenes.CreateGameObject("block");
    block.transform().SetPosition({-1.52f, 1.52f, 0});
    block.transform().SetLocalEulerAngles({0, 180, -90});
    block.transform().localScale = {0.76f * 2, 0.76f, 1};  // two cells long, one cell thick
    // With the world placement kept, the block stays at (-1.52, 1.52) and its local position
    // becomes (0.76, -0.76), measured from the board at (-2.28, 2.28).
    block.SetParent(&board, true);
    const Vector3 anchor{-1.52f, 1.52f, 0};
    ExpectNear(block.transform().position(), anchor);
    ExpectNear(block.transform().TransformPoint({1, 0, 0}), anchor + Vector3(0, -1.52f, 0));
    ExpectNear(block.transform().TransformPoint({0, -1, 0}), anchor + Vector3(0.76f, 0, 0));
    // Maps the middle of the block back to its own space: 0.76 down over a length of 1.52 is 0.5
    // along local x, and 0.38 right over a thickness of 0.76 is -0.5 along local y.
    ExpectNear(block.transform().InverseTransformPoint(anchor + Vector3(0.38f, -0.76f, 0)),
               {0.5f, -0.5f, 0});
}

TEST(Transform, SetParentKeepsWorldPlacementOrLocalValues) {
    TestEngine e;
    GameObject& parent = e->scenes.CreateGameObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().SetLocalEulerAngles({0, 0, 45});
    parent.transform().localScale = {2, 2, 2};
    GameObject& a = e->scenes.CreateGameObject("a");
    a.transform().localPosition = {1, 2, 3};
    a.transform().SetLocalEulerAngles({0, 0, 30});
    // To stay in place, a gets local values that cancel the parent's: an angle of 30 - 45 = -15
    // and a scale of 1 / 2 = 0.5. The parent scales each axis alike, so no skew arises.
    a.SetParent(&parent, true);
    ExpectNear(a.transform().position(), {1, 2, 3});
    ExpectNear(a.transform().eulerAngles(), {0, 0, 30});
    ExpectNear(a.transform().lossyScale(), {1, 1, 1});
    a.SetParent(nullptr, true);
    ExpectNear(a.transform().localPosition, {1, 2, 3});

    GameObject& b = e->scenes.CreateGameObject("b");
    b.transform().localPosition = {1, 0, 0};
    // The local values stay and the object moves: (1, 0, 0) is scaled to length 2, turned by 45 to
    // (√2, √2, 0), then shifted by 10 along x.
    b.SetParent(&parent, false);
    ExpectNear(b.transform().localPosition, {1, 0, 0});
    ExpectNear(b.transform().position(), {10 + std::sqrt(2.0f), std::sqrt(2.0f), 0});
}

// The kept world matrices follow every change above them: each step changes one thing and the
// child's world position must be what a fresh walk up the parents gives.
TEST(Transform, KeptWorldMatricesFollowEveryChangeAbove) {
    TestEngine e;
    GameObject& root = e->scenes.CreateGameObject("root");
    GameObject& parent = root.CreateChild("parent");
    GameObject& child = parent.CreateChild("child");
    GameObject& other = e->scenes.CreateGameObject("other");
    other.transform().localPosition = {100, 0, 0};
    child.transform().localPosition = {1, 0, 0};
    Transform& r = root.transform();
    Transform& p = parent.transform();
    Transform& c = child.transform();
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector3 expected;
        bool exact = false;  // a change too small for a near comparison
    };
    // The steps build on each other, so their order matters. After "parent turned" the child's (1,
    // 0, 0) becomes (0, 1, 0); adding the parent's (2, 0, 0) and the root's (0, 5, 0) gives (2, 6,
    // 0). Scaling the root doubles (2, 1, 0) to (4, 2, 0), which gives (4, 7, 0). In the last step
    // the parent moves by 1 under that scale of 2, so the child goes from 100 to 102.
    const Step steps[] = {
        {"at rest", [] {}, {1, 0, 0}},
        {"root moved",
         [&] {
             r.localPosition = {0, 5, 0};
         },
         {1, 5, 0}},
        {"parent moved", [&] { p.localPosition.x += 2; }, {3, 5, 0}},
        {"parent turned",
         [&] {
             p.SetLocalEulerAngles({0, 0, 90});
         },
         {2, 6, 0}},
        {"root scaled",
         [&] {
             r.localScale = {2, 2, 2};
         },
         {4, 7, 0}},
        {"child moved",
         [&] {
             c.localPosition = {0, 0, 0};
         },
         {4, 5, 0}},
        {"nudged", [&] { c.localPosition.z = 1e-6f; }, {4, 5, 2e-6f}, true},
        {"re-parented, local kept", [&] { child.SetParent(&other, false); }, {100, 0, 1e-6f}},
        {"new parent moved", [&] { other.transform().localPosition.y = 7; }, {100, 7, 1e-6f}},
        {"old parent moved, no effect", [&] { p.localPosition = {}; }, {100, 7, 1e-6f}},
        {"back, world kept", [&] { child.SetParent(&parent, true); }, {100, 7, 1e-6f}},
        {"old parent moved again", [&] { p.localPosition.x = 1; }, {102, 7, 1e-6f}},
    };
    for (const Step& step : steps) {
        step.change();
        // This read also leaves a computed matrix behind for the next change to make stale.
        // Without a read in each step, a later one could pass merely by computing the matrix for
        // the first time.
        const Vector3 world = c.position();
        SCOPED_TRACE(step.what);
        ExpectNear(world, step.expected);
        ExpectNear(c.TransformPoint({0, 0, 0}), step.expected);
        if (step.exact) {
            // The nudge of 1e-6 doubles to 2e-6 under the scaled root, far below the bound in
            // ExpectNear, so only an exact match shows that the matrix followed.
            EXPECT_EQ(world.z, step.expected.z);
            EXPECT_EQ(c.TransformPoint({0, 0, 0}).z, step.expected.z);
        }
        // Reading twice gives the same.
        EXPECT_EQ(c.localToWorldMatrix().MultiplyPoint({0, 0, 0}).x, world.x) << step.what;
    }
}

TEST(Transform, DirectionsIgnoreScaleAndPosition) {
    TestEngine e;
    GameObject& o = e->scenes.CreateGameObject("o");
    o.transform().localPosition = {5, 5, 5};
    o.transform().SetLocalEulerAngles({0, 0, 90});
    o.transform().localScale = {3, 3, 3};
    // A direction is only turned and keeps its length of 1, while the vector below is also scaled,
    // to length 3. The position (5, 5, 5) enters neither result.
    ExpectNear(o.transform().TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(o.transform().TransformVector({1, 0, 0}), {0, 3, 0});
    ExpectNear(o.transform().InverseTransformDirection({0, 1, 0}), {1, 0, 0});
}

}  // namespace
}  // namespace vexlo::platform
