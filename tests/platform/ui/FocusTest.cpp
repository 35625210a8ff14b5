// The keyboard's focus on the UI and key shortcuts: where the arrows and Tab take the focus,
// which controls take it (what a tap would press now, nothing covered or off screen), what
// Enter presses, the ring drawn round the focused control, and the shortcut that presses its
// button only while a tap would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/KeyDispatcher.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/Toggle.h"
#include "support/UiTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::UiScene;
using Dir = FocusNavigator::Direction;

TEST(FocusNavigator, ArrowsGoToTheNearestInLineFirstAndReadingOrderGoesByRows) {
    // A row of three, a wide control under the middle one, one far down on the left.
    const std::vector<ScreenRect> rects = {
        {0, 800, 100, 100},    // 0 left
        {200, 800, 100, 100},  // 1 middle
        {400, 800, 100, 100},  // 2 right
        {150, 600, 200, 80},   // 3 under the middle
        {0, 100, 100, 100},    // 4 far down on the left
    };
    struct Case {
        std::size_t from;
        Dir dir;
        std::optional<std::size_t> to;
    };
    const Case cases[] = {
        {0, Dir::Right, 1}, {1, Dir::Right, 2}, {2, Dir::Right, std::nullopt},
        {1, Dir::Down, 3},  {0, Dir::Down, 3},  // 3 lies wholly before 4, which is in line
        {3, Dir::Up, 1},    {4, Dir::Up, 3},    // 3 again lies wholly before 0, in line
        {3, Dir::Left, 0},  {2, Dir::Left, 1},  {0, Dir::Up, std::nullopt},
        {2, Dir::Down, 3},  // nothing in line: the nearest
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FocusNavigator::Nearest(rects[c.from], rects, c.dir), c.to)
            << c.from << " " << static_cast<int>(c.dir);
    }
    EXPECT_EQ(FocusNavigator::ReadingOrder(rects), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    // A taller control beside a row still reads in that row, by x.
    const std::vector<ScreenRect> mixed = {
        {300, 500, 100, 50}, {0, 480, 100, 120}, {150, 400, 100, 50}};
    EXPECT_EQ(FocusNavigator::ReadingOrder(mixed), (std::vector<std::size_t>{1, 0, 2}));
}

struct FocusScene : UiScene {
    std::vector<std::string> clicks;
    FocusNavigator* focus = nullptr;

    FocusScene() {
        Frame();
        focus = FocusNavigator::Of(*engine);
    }
    Button& Control(const std::string& name, Vector2 centre, Vector2 size = {120, 80}) {
        Button& b = AddButton(name, centre, size);
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void Key(const std::string& name, bool shift = false) {
        engine->input.KeyDown({name, false, shift, false});
        Frame();
    }
    std::string Focused() const {
        const GameObject* f = focus->focused();
        return f ? f->name : "";
    }
};

TEST(FocusNavigator, FirstKeyShowsTheLargestThenArrowsMoveAndEnterPresses) {
    FocusScene ui;
    ASSERT_NE(ui.focus, nullptr);
    ui.Control("left", {-200, 0});
    ui.Control("play", {0, 0}, {300, 120});
    ui.Control("right", {200, 0});
    ui.Frame();
    EXPECT_EQ(ui.Focused(), "");
    ui.Key("Return");  // shows the focus, presses nothing
    EXPECT_EQ(ui.Focused(), "play");
    EXPECT_TRUE(ui.clicks.empty());
    ui.Key("Right");
    EXPECT_EQ(ui.Focused(), "right");
    ui.Key("Right");  // nothing further right
    EXPECT_EQ(ui.Focused(), "right");
    ui.Key("Return");
    ui.Key("Space");
    EXPECT_EQ(ui.clicks, (std::vector<std::string>{"right", "right"}));
    ui.Key("Tab");  // round to the first in reading order
    EXPECT_EQ(ui.Focused(), "left");
    ui.Key("Tab", true);
    EXPECT_EQ(ui.Focused(), "right");
    ui.Tap(UiScene::Screen({-200, 300}));  // the pointer takes over: the focus hides
    EXPECT_EQ(ui.Focused(), "");
    ui.Key("Left");
    EXPECT_EQ(ui.Focused(), "play");
}

TEST(FocusNavigator, OnlyWhatATapWouldPressTakesTheFocus) {
    FocusScene ui;
    Button& below = ui.Control("below", {0, 300});
    Button& disabled = ui.Control("disabled", {0, 150});
    disabled.interactable = false;
    Button& away = ui.Control("away", {0, 900});  // its centre is off screen
    Toggle& toggle = ui.Rect("toggle", {0, 0}, {120, 80}).gameObject().AddComponent<Toggle>();
    toggle.gameObject().AddComponent<Image>();
    ui.Frame();
    std::vector<std::string> names;
    for (const auto& t : ui.focus->Targets()) names.push_back(t.object->name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"below", "toggle"}));
    (void)away;

    // A popup over the screen: its dimmed cover takes the presses, and the focus with them.
    ui.Key("Down");
    ASSERT_EQ(ui.Focused(), "below");
    Image& cover = ui.AddImage("cover", {0, 0}, {720, 1280});
    Button& ok = ui.Control("ok", {0, -200}, {200, 100});
    (void)cover;
    ui.Frame();
    EXPECT_EQ(ui.Focused(), "");  // covered: no ring
    ui.Key("Up");                 // shows the focus where it can be, without moving
    EXPECT_EQ(ui.Focused(), "ok");
    ui.Key("Return");
    EXPECT_EQ(ui.clicks, (std::vector<std::string>{"ok"}));
    ui.engine->scenes.Destroy(&cover.gameObject());
    ui.engine->scenes.Destroy(&ok.gameObject());
    ui.Frame();
    ui.Key("Down");  // the popup's button is gone: the screen's first control again
    EXPECT_EQ(ui.Focused(), "below");
    ui.Key("Down");    // past the disabled one
    ui.Key("Return");  // the toggle: a key's press flips it as a tap does
    EXPECT_EQ(ui.Focused(), "toggle");
    EXPECT_TRUE(toggle.isOn());
    (void)below;
}

TEST(FocusNavigator, APreferredControlComesFirstAndTheRingSurroundsTheFocus) {
    FocusScene ui;
    ui.Control("big", {0, 200}, {400, 120});
    Button& next = ui.Control("next", {0, -200});
    next.preferredFocus = true;
    ui.Frame();
    ui.Key("Down");
    EXPECT_EQ(ui.Focused(), "next");
    struct Recording final : Graphics {
        std::vector<Quad> quads;
        Vector2 ScreenSize() const override { return {720, 1280}; }
        void Clear(Color) override {}
        void DrawSprite(const Sprite&, const Quad& q, Color, const UvRect&) override {
            quads.push_back(q);
        }
        void FillQuad(const Quad& q, Color) override { quads.push_back(q); }
        void DrawText(std::string_view, const TextStyle&, const ScreenRect&) override {}
        Vector2 MeasureText(std::string_view, const TextStyle&, float) override { return {}; }
    } g;
    ui.focus->ringPadding = 10;
    ui.focus->Render(g, nullptr);
    ASSERT_FALSE(g.quads.empty());  // no art: a plain outline 10 units outside the control
    float left = 1e9f, right = -1e9f;
    for (const Quad& q : g.quads) {
        for (const Vector2& c : q.corners) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
        }
    }
    EXPECT_FLOAT_EQ(left, 360 - 60 - 10);
    EXPECT_FLOAT_EQ(right, 360 + 60 + 10);
    ui.focus->Clear();
    ui.Frame();
    g.quads.clear();
    ui.focus->Render(g, nullptr);
    EXPECT_TRUE(g.quads.empty());
}

TEST(KeyShortcut, PressesItsButtonOnlyWhileATapWouldAndLetsOtherKeysGo) {
    FocusScene ui;
    Button& undo = ui.Control("undo", {0, 0});
    auto& keys = undo.gameObject().AddComponent<KeyShortcut>();
    keys.chords = {{"U"}, {"Z", true}};
    std::vector<std::string> passed;
    ui.engine->keys.Subscribe(-1, [&](const KeyPress& k) {
        passed.push_back(k.name);
        return true;
    });
    ui.Frame();
    ui.engine->input.KeyDown({"U"});
    ui.engine->input.KeyDown({"Z", true});
    ui.engine->input.KeyDown({"Z"});                      // not the chord: Ctrl is part of it
    ui.engine->input.KeyDown({"U", false, false, true});  // a repeat, not asked for
    ui.Frame();
    EXPECT_EQ(ui.clicks, (std::vector<std::string>{"undo", "undo"}));
    EXPECT_EQ(passed, (std::vector<std::string>{"Z", "U"}));
    undo.interactable = false;
    ui.Key("U");
    ui.AddImage("cover", {0, 0}, {720, 1280});
    undo.interactable = true;
    ui.Key("U");
    EXPECT_EQ(ui.clicks.size(), 2u);
    EXPECT_EQ(passed, (std::vector<std::string>{"Z", "U", "U", "U"}));
}

}  // namespace
}  // namespace vexlo::platform
