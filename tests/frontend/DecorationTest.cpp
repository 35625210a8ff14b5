// The moving background steps its texture offset once a frame along the chosen axes and rests at
// (1, 1); the pulsing sprite bounces between 0.3 and 0.7, or flickers when it starts opaque.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frontend/BackgroundMovement.h"
#include "frontend/ScreenBackdrop.h"
#include "frontend/flashRed.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTestSupport.h"

namespace vexlo::frontend {
namespace {

using platform::Vector2;

class Background : public ::testing::Test {
  protected:
    platform::testing::TestEngine engine{0.02};
    platform::Image* image = nullptr;
    BackgroundMovement* mover = nullptr;

    void SetUp() override {
        platform::GameObject& root = engine->scenes.CreateGameObject("Canvas");
        root.AddComponent<platform::Canvas>();
        platform::GameObject& o = root.CreateChild("background");
        platform::RectTransform::Of(o).Stretch();
        image = &o.AddComponent<platform::Image>();
        mover = &o.AddComponent<BackgroundMovement>();
        mover->backgroundImage = image;
    }
};

TEST_F(Background, StepsOncePerFrameAlongTheMovingAxes) {
    mover->isMoveY = true;
    engine.Frames(1);  // first frame: (1, 1), then one step
    ASSERT_TRUE(image->material);
    EXPECT_EQ(mover->bgMaterial, image->material);
    EXPECT_FLOAT_EQ(image->material->mainTextureOffset.x, 1);
    EXPECT_NEAR(image->material->mainTextureOffset.y, 1.002f, 1e-6);
    engine.clock().SetStep(0.1);  // a slow frame moves it no further than a quick one
    engine.Frames(4);
    EXPECT_NEAR(image->material->mainTextureOffset.y, 1.010f, 1e-5);
    EXPECT_FLOAT_EQ(image->material->mainTextureOffset.x, 1);
}

TEST_F(Background, WrapsWholeRepeatsAndRestsWhenDisabled) {
    mover->isMoveX = mover->isMoveY = true;
    mover->speed = 20;  // 0.4 a frame
    engine.Frames(4);
    const Vector2 offset = image->material->mainTextureOffset;
    EXPECT_NEAR(offset.x, 1.6f, 1e-4);  // 2.6 less a whole repeat
    EXPECT_NEAR(offset.y, 1.6f, 1e-4);
    mover->SetEnabled(false);
    EXPECT_EQ(image->material->mainTextureOffset, (Vector2{1, 1}));
}

// The alpha after each fixed step from a start value.
std::vector<float> Pulse(float start, int steps, int stepsPerChange = 1) {
    platform::testing::TestEngine engine{0.02};
    platform::GameObject& o = engine->scenes.CreateGameObject("marker");
    auto& sprite = o.AddComponent<platform::SpriteRenderer>();
    sprite.color.a = start;
    o.AddComponent<flashRed>().stepsPerChange = stepsPerChange;
    std::vector<float> alphas;
    for (int i = 0; i < steps; ++i) {
        engine.Frames(1);  // one fixed step per 0.02 s frame; the first frame starts it before
        alphas.push_back(sprite.color.a);
    }
    return alphas;
}

TEST(FlashRed, PulsesBetweenPointThreeAndPointSeven) {
    const std::vector<float> a = Pulse(0.5f, 100);
    EXPECT_NEAR(a.front(), 0.49f, 1e-5);  // fading first
    const auto low = std::min_element(a.begin(), a.begin() + 40);
    EXPECT_NEAR(*low, 0.3f, 0.011f);
    // Twenty steps reach a float just above 0.3 in double precision, so it takes one more.
    EXPECT_EQ(low - a.begin(), 20);
    const float high = *std::max_element(a.begin(), a.end());
    EXPECT_GT(high, 0.7f);
    EXPECT_LT(high, 0.72f);
    EXPECT_LT(a.back(), high);  // and down again
}

TEST(FlashRed, ShownEveryThirdStepItIsTheSamePulse) {
    const std::vector<float> every = Pulse(0.6f, 400);
    const std::vector<float> third = Pulse(0.6f, 400, 3);  // five pulses
    for (std::size_t i = 0; i < third.size(); ++i) {
        // Unchanged between, and the step-by-step pulse itself where it changes.
        const float expected = i % 3 == 2 ? every[i] : (i < 3 ? 0.6f : third[i - 1]);
        EXPECT_EQ(third[i], expected) << i;
    }
}

TEST(FlashRed, AnOpaqueSpriteOnlyFlickers) {
    const std::vector<float> a = Pulse(1.0f, 6);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], i % 2 == 0 ? 0.99f : 1.0f, 1e-6);
}

// The sky of sliding screens: two screens side by side, one half slid in, show one continuous
// sky at the seam (the same place of the art on both sides), one repeat as tall as the window and
// of the art's shape on a landscape window too, and they follow the game's drifting backdrop.
TEST(ScreenBackdrop, SlidingScreensShowOneSkyOfItsOwnShape) {
    for (const Vector2 window : {Vector2{720, 1280}, Vector2{1280, 720}, Vector2{540, 1260}}) {
        platform::testing::TestEngine engine{0.02};
        engine->SetScreenSize(window);
        platform::GameObject& root = engine->scenes.CreateGameObject("Canvas");
        root.AddComponent<platform::Canvas>().screenMatchMode = platform::ScreenMatchMode::Expand;
        platform::RectTransform::Of(root);
        auto sky = [&root](const char* name) -> platform::Image& {
            platform::GameObject& o = root.CreateChild(name);
            platform::RectTransform::Of(o).Stretch();
            auto& image = o.AddComponent<platform::Image>();
            o.AddComponent<ScreenBackdrop>();
            return image;
        };
        platform::Image& menu = sky("menu");
        platform::Image& level = sky("level");
        // The game's backdrop drifts: both skies keep to its phase.
        platform::GameObject& drift = root.CreateChild("drift");
        platform::RectTransform::Of(drift).Stretch();
        auto& mover = drift.AddComponent<BackgroundMovement>();
        mover.backgroundImage = &drift.AddComponent<platform::Image>();
        mover.isMoveX = true;
        engine.Frames(5);
        const float width = platform::RectTransform::Of(menu.gameObject()).rect().width;
        menu.transform().localPosition.x = -width * 0.3f;  // 0.3 of the way through a slide
        level.transform().localPosition.x = width * 0.7f;
        engine.Frames(1);
        // The art's place (in repeats) shown at a screen column by one sky.
        // The art's place (in repeats, whole ones dropped) shown at a screen column by a sky.
        auto place = [](platform::Image& image, float column) {
            const auto& rt = platform::RectTransform::Of(image.gameObject());
            const auto corners = rt.GetScreenCorners();
            const float left = std::min((*corners)[0].x, (*corners)[2].x);
            const float right = std::max((*corners)[0].x, (*corners)[2].x);
            const auto& m = *image.material;
            const float at = m.mainTextureOffset.x +
                             (column - left) / (right - left) * m.RepeatsOver(rt.rect().size()).x;
            return at - std::floor(at);
        };
        const float seam = window.x * 0.7f;
        EXPECT_NEAR(place(menu, seam - 0.01f), place(level, seam + 0.01f), 1e-3) << window.x;
        const float phase = mover.bgMaterial->mainTextureOffset.x;
        // One repeat is as tall as the window and of the art's 720:1280 shape.
        const auto& m = *menu.material;
        const auto rect = platform::RectTransform::Of(menu.gameObject()).rect();
        EXPECT_NEAR(m.RepeatsOver(rect.size()).y, 1, 1e-3) << window.x;
        EXPECT_NEAR(m.RepeatsOver(rect.size()).x, window.x / (window.y * 0.5625f), 1e-3);
        // At the left edge of the screen the sky is where the drifting backdrop is.
        EXPECT_NEAR(place(menu, 0), phase - std::floor(phase), 1e-3) << window.x;
    }
}

}  // namespace
}  // namespace vexlo::frontend
