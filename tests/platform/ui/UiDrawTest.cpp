// UI drawing on the headless backend: images and texts land on their rectangles, overlays draw
// above the world, camera canvases draw through their camera, canvas groups fade, and
// Vietnamese diacritics come out as ink.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/SdlTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::HeadlessScene;
using testing::Near;

struct UiDraw : HeadlessScene {
    GameObject* canvasObject = nullptr;

    explicit UiDraw(RenderMode mode = RenderMode::ScreenSpaceOverlay) {
        GameObject& o = engine->scenes.CreateGameObject("Canvas");
        o.AddComponent<Canvas>().renderMode = mode;
        canvasObject = &o;
    }
    // centre in canvas units from the canvas centre
    Image& AddImage(const std::string& name, Vector2 centre, Vector2 size, Color color,
                    const char* artName = nullptr) {
        RectTransform& rt = RectTransform::Of(canvasObject->CreateChild(name));
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(centre);
        Image& image = rt.gameObject().AddComponent<Image>();
        image.color = color;
        if (artName) image.sprite = sprites->Get(artName);
        return image;
    }
    // Dark pixels (all channels below 0.4) in a screen box, origin bottom-left.
    int Ink(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Color c = Pixel(x, y);
                if (c.r < 0.4f && c.g < 0.4f && c.b < 0.4f) ++n;
            }
        }
        return n;
    }
    // The highest screen row holding ink in a box, or -1.
    int TopInkRow(int x0, int y0, int x1, int y1) {
        for (int y = y1 - 1; y >= y0; --y) {
            if (Ink(x0, y, x1, y + 1) > 0) return y;
        }
        return -1;
    }
};

TEST(UiDraw, OverlayImagesCoverTheWorldOnTheirRectangles) {
    UiDraw s;
    s.AddSprite("world", "red", {0, 0, 0}).gameObject().transform().localScale = {7.2f, 12.8f, 1};
    s.AddImage("flat", {-200, 0}, {100, 100}, {0, 0, 1, 1});  // no sprite: a flat fill
    s.AddImage("art", {200, 0}, {100, 100}, Color::White(), "green");
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(160, 640), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(s.Pixel(560, 640), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(s.Pixel(360, 640), {1, 0, 0, 1}));  // between them, the world
    EXPECT_TRUE(Near(s.Pixel(560, 700), {1, 0, 0, 1}));  // just above the art
}

TEST(UiDraw, CanvasGroupAlphaFadesEverythingBelowIt) {
    UiDraw s;
    Image& white = s.AddImage("bg", {0, 0}, {720, 1280}, Color::White());
    CanvasGroup& group = s.canvasObject->AddComponent<CanvasGroup>();
    group.alpha = 0;
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), Color::Black()));  // the camera's clear colour
    group.alpha = 0.5f;
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), {0.5f, 0.5f, 0.5f, 1}));
    white.SetEnabled(false);
    group.alpha = 1;
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(360, 640), Color::Black()));
}

TEST(UiDraw, CameraCanvasDrawsThroughItsCameraWithTheSprites) {
    UiDraw s(RenderMode::ScreenSpaceCamera);
    s.camera->transform().localPosition = {1, 0, -10};  // the view moves; so does the canvas
    s.AddImage("box", {-300, 0}, {100, 100}, {0, 0, 1, 1});
    s.Frame();
    EXPECT_TRUE(Near(s.Pixel(60, 640), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(s.Pixel(200, 640), Color::Black()));
}

TEST(UiDraw, TextInkSitsInItsRectangleAndVietnameseMarksShow) {
    UiDraw s;
    s.AddImage("paper", {0, 0}, {720, 1280}, Color::White());
    auto addText = [&](const char* name, const char* text, Vector2 centre) -> Text& {
        RectTransform& rt = RectTransform::Of(s.canvasObject->CreateChild(name));
        rt.sizeDelta = {300, 100};
        rt.SetAnchoredPosition(centre);
        Text& t = rt.gameObject().AddComponent<Text>();
        t.text = text;
        t.fontSize = 60;
        t.alignment = TextAnchor::MiddleCenter;
        return t;
    };
    addText("plain", "chao", {-180, 300});
    addText("marked", "chào", {180, 300});
    s.Frame();
    // Boxes on screen: x 30..330 and 390..690, y 890..990 (bottom-left origin).
    const int plain = s.Ink(30, 890, 330, 990);
    const int marked = s.Ink(390, 890, 690, 990);
    EXPECT_GT(plain, 200);
    EXPECT_GT(marked, plain);  // the grave accent adds ink
    EXPECT_EQ(s.Ink(0, 0, 720, 880), 0);
    // Both words have the same advances, so their third letters lie 360 px apart; over the
    // "a" the grave accent rises above the x-height.
    const int plainTop = s.TopInkRow(175, 890, 220, 990);
    const int markedTop = s.TopInkRow(535, 890, 580, 990);
    EXPECT_GT(plainTop, 900);
    EXPECT_GE(markedTop, plainTop + 5);
}

// A popup that opens by its width squeezes its texts: flattened, a text draws nothing; half
// open, its ink stays inside the narrowed box instead of spilling out at full size.
TEST(UiDraw, TextSqueezedAlongOneAxisShrinksWithItsBox) {
    UiDraw s;
    s.AddImage("paper", {0, 0}, {720, 1280}, Color::White());
    RectTransform& rt = RectTransform::Of(s.canvasObject->CreateChild("label"));
    rt.sizeDelta = {400, 100};
    rt.pivot = {1, 0.5f};
    rt.SetAnchoredPosition({200, 0});  // right edge at x 560, box 160..560 when open
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = "Settings";
    t.fontSize = 60;
    rt.gameObject().transform().localScale = {0, 1, 1};
    s.Frame();
    EXPECT_EQ(s.Ink(0, 0, 720, 1280), 0);
    rt.gameObject().transform().localScale = {0.5f, 1, 1};  // box 360..560
    s.Frame();
    EXPECT_GT(s.Ink(360, 590, 560, 690), 100);
    EXPECT_EQ(s.Ink(0, 0, 355, 1280), 0);
}

// A text too long for its box: as it is, it runs past the box; with bestFit it shrinks into it
// (a title beside a button, "Trò chơi khác" under one, "11" in a badge).
TEST(UiDraw, BestFitShrinksATextIntoItsBox) {
    for (const bool fit : {false, true}) {
        UiDraw s;
        s.AddImage("paper", {0, 0}, {720, 1280}, Color::White());
        RectTransform& rt = RectTransform::Of(s.canvasObject->CreateChild("title"));
        rt.sizeDelta = {240, 80};  // box 240..480 across, 600..680 up
        Text& t = rt.gameObject().AddComponent<Text>();
        t.text = "Chọn gói màn chơi";
        t.fontSize = 52;
        t.bold = true;
        t.wrap = false;
        t.alignment = TextAnchor::MiddleCenter;
        t.bestFit = fit;
        s.Frame();
        const int outside = s.Ink(0, 0, 238, 1280) + s.Ink(482, 0, 720, 1280);
        if (fit) {
            EXPECT_EQ(outside, 0);
            EXPECT_GT(s.Ink(240, 600, 480, 680), 200);
        } else {
            EXPECT_GT(outside, 100);
        }
    }
}

// The loading word laid out as it is with its three dots: it starts at the same column whatever
// dots follow it.
TEST(UiDraw, LayoutAsKeepsTheStartOfATextWhoseEndChanges) {
    std::vector<int> starts;
    for (const char* shown : {"Loading", "Loading.", "Loading..."}) {
        UiDraw s;
        s.AddImage("paper", {0, 0}, {720, 1280}, Color::White());
        RectTransform& rt = RectTransform::Of(s.canvasObject->CreateChild("loading"));
        rt.sizeDelta = {500, 80};
        Text& t = rt.gameObject().AddComponent<Text>();
        t.text = shown;
        t.fontSize = 40;
        t.alignment = TextAnchor::MiddleCenter;
        t.layoutAs = "Loading...";
        s.Frame();
        int first = -1;
        for (int x = 0; x < 720 && first < 0; ++x) {
            if (s.Ink(x, 600, x + 1, 680) > 0) first = x;
        }
        ASSERT_GE(first, 0) << shown;
        starts.push_back(first);
    }
    EXPECT_EQ(starts[0], starts[1]);
    EXPECT_EQ(starts[0], starts[2]);
}

}  // namespace
}  // namespace vexlo::platform
