// Picture buttons through real pointer events on a sprite with a 2D collider: the hover picture
// while pressed, a click on release, double clicks from two quick releases, and a hover that a
// touch left behind cleared when no finger is down.
#include <gtest/gtest.h>

#include "frontend/ButtonElement.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineTestSupport.h"

namespace vexlo::frontend {
namespace {

using platform::Sprite;
using platform::Vector2;

struct ButtonRig {
    static constexpr double kFrame = 0.05;
    platform::testing::TestEngine engine{kFrame};
    ButtonElement* button = nullptr;
    platform::SpriteRenderer* picture = nullptr;
    int clicks = 0;
    int doubles = 0;
    const Vector2 centre{360, 640};

    ButtonRig() {
        platform::GameObject& cam = engine->scenes.CreateGameObject("Main Camera");
        cam.tag = platform::Camera::kMainCameraTag;
        cam.transform().localPosition = {0, 0, -10};
        cam.AddComponent<platform::Camera>().orthographicSize = 6.4f;
        platform::GameObject& o = engine->scenes.CreateGameObject("Easybtn");
        picture = &o.AddComponent<platform::SpriteRenderer>();
        picture->sprite.name = "btn_more";
        o.AddComponent<platform::BoxCollider2D>().FitBounds({0, 0}, {1, 1});
        button = &o.AddComponent<ButtonElement>();
        button->Hoverimg.name = "btn_more_down";
        button->OnButtonClick = [this] { ++clicks; };
        button->OnDoubleClick = [this] { ++doubles; };
        engine.Frames(1);  // Start takes the normal picture from the sprite
    }
    void Press() {
        engine->input.PointerDown(0, centre);
        engine.Frames(1);
    }
    void Release() {
        engine->input.PointerUp(0, centre);
        engine.Frames(1);
    }
    // A press and release; `framesBefore` frames pass first.
    void ClickAfter(int framesBefore) {
        engine.Frames(framesBefore);
        Press();
        Release();
    }
};

TEST(ButtonElement, PressShowsTheHoverPictureAndTheReleaseClicks) {
    ButtonRig rig;
    EXPECT_EQ(rig.button->Normalimg.name, "btn_more");
    rig.Press();
    EXPECT_EQ(rig.picture->sprite.name, "btn_more_down");
    EXPECT_EQ(rig.clicks, 0);
    rig.Release();
    EXPECT_EQ(rig.picture->sprite.name, "btn_more");
    EXPECT_EQ(rig.clicks, 1);
}

TEST(ButtonElement, TwoReleasesWithinThreeTenthsMakeADoubleClickAndAThirdStartsANewPair) {
    ButtonRig rig;
    rig.ClickAfter(0);
    rig.ClickAfter(1);  // 0.15 s after the first release
    EXPECT_EQ(rig.doubles, 1);
    EXPECT_FLOAT_EQ(rig.button->doubleClickStart, -1);
    rig.ClickAfter(1);  // a third quick release begins a pair
    EXPECT_EQ(rig.doubles, 1);
    rig.ClickAfter(6);  // 0.4 s later: too slow for a pair, begins another
    EXPECT_EQ(rig.doubles, 1);
    rig.ClickAfter(0);
    EXPECT_EQ(rig.doubles, 2);
    EXPECT_EQ(rig.clicks, 5);
}

TEST(ButtonElement, AHoverLeftWithoutAFingerDownReturnsToNormal) {
    ButtonRig rig;
    rig.button->setHover();
    EXPECT_EQ(rig.picture->sprite.name, "btn_more_down");
    rig.engine.Frames(1);
    EXPECT_EQ(rig.picture->sprite.name, "btn_more");
}

}  // namespace
}  // namespace vexlo::frontend
