// UI input: taps reach the topmost raycast target through the engine's pointer dispatch; buttons,
// toggles and sliders react as a finger expects; canvas groups and the fade mask gate input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/UiTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::UiScene;

// A pass over the listeners survives additions and removals made by the listeners themselves. A
// listener removed before its turn would be skipped, while one added during the pass waits for the
// next Invoke.
TEST(UIEvent, ListenersRunOldestFirstAndMayChangeTheListWhileRunning) {
    UIEvent<int> event;
    std::vector<std::string> calls;
    // Declared before the listener so that the lambda can capture it by reference: the id exists
    // only once AddListener has returned, which is before the first Invoke reads it.
    UIEvent<int>::ListenerId self = 0;
    event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    self = event.AddListener([&](int v) {
        calls.push_back("b" + std::to_string(v));
        event.RemoveListener(self);
        // Added in the middle of Invoke(1), so it first runs in Invoke(2): the log holds "c2" but
        // no "c1".
        event.AddListener([&](int w) { calls.push_back("c" + std::to_string(w)); });
    });
    const auto removedLater = event.AddListener([&](int) { calls.push_back("never"); });
    // This remover stays in the list and runs again on Invoke(2) and Invoke(3), so removing an id
    // that is already gone must do no harm.
    event.AddListener([&](int) { event.RemoveListener(removedLater); });
    // "never" sits after "b" but before the remover: it still runs this time.
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "never", "a2", "c2"}));
    // Clearing the copy must leave the list of the original alone, so Invoke(3) still reaches "a"
    // and "c".
    UIEvent<int> copy = event;
    copy.RemoveAllListeners();
    calls.clear();
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "c3"}));
}

TEST(Button, TapInvokesEveryListenerOldestFirst) {
    UiScene ui;
    Button& b = ui.AddButton("btn", {0, 0}, {200, 100});
    std::vector<int> calls;
    // The index is captured by value because the loop variable is gone by the time a tap runs the
    // listener; the vector is captured by reference so that the test sees the calls.
    for (int i = 0; i < 3; ++i) b.onClick.AddListener([&calls, i] { calls.push_back(i); });
    ui.Frame();
    // Points are offsets from the canvas centre. The button reaches 100 to each side and 50 up and
    // down, so (90, -40) is just inside a corner, while (110, 0) further down is 10 past the right
    // edge.
    ui.Tap(UiScene::Screen({90, -40}));
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
    ui.Tap(UiScene::Screen({110, 0}));  // just outside
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Button, ReleaseAwayFromTheButtonIsNoClickAndTheLabelPassesItsPress) {
    UiScene ui;
    Button& b = ui.AddButton("btn", {0, 0}, {200, 100});
    // The label is a child of the button and lies over its middle, so a tap there meets the text
    // first and has to be handed up to the button.
    Text& label =
        ui.Rect("Text", {0, 0}, {180, 80}, &b.gameObject()).gameObject().AddComponent<Text>();
    label.text = "Play";
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    ui.Frame();
    ui.Down(UiScene::Screen({0, 0}));
    // The finger ends 200 past the right edge, so the press began on the button but the release
    // did not.
    ui.Move(UiScene::Screen({300, 0}));
    ui.Up(UiScene::Screen({300, 0}));
    EXPECT_EQ(clicks, 0);
    ui.Tap(UiScene::Screen({10, 10}));  // on the label, which lies on top
    EXPECT_EQ(clicks, 1);
    // The lookup climbs from the object that was hit to the ancestor that handles the pointer,
    // here from the label to its parent.
    EXPECT_EQ(&EventSystem::HandlerFor(label.gameObject()), &b.gameObject());
}

TEST(Button, PressedLookWhileHeldAndDisabledLookWhenNotInteractable) {
    UiScene ui;
    Button& b = ui.AddButton("btn", {0, 0}, {200, 100});
    Image& face = *b.GetComponent<Image>();
    face.color = {1, 0.5f, 0, 1};  // the game's own colour is kept under the tint
    ui.Frame();
    EXPECT_EQ(face.stateTint(), b.colors.normalColor);
    ui.Down(UiScene::Screen({0, 0}));
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(face.stateTint(), b.colors.pressedColor);
    // The tint multiplies the own colour channel by channel. Green is used because its own value
    // is 0.5: with red, which is 1, a tint that replaced the colour would give the same result.
    EXPECT_FLOAT_EQ(face.EffectiveColor().g, 0.5f * b.colors.pressedColor.g);
    ui.Move(UiScene::Screen({300, 0}));  // slid off: normal look while still held
    EXPECT_EQ(face.stateTint(), b.colors.normalColor);
    ui.Up(UiScene::Screen({300, 0}));
    b.interactable = false;
    // The flag is a plain assignment, so a frame is run before the disabled look is read.
    ui.Frame();
    EXPECT_EQ(face.stateTint(), b.colors.disabledColor);
    // Pressing, sliding off and disabling changed only the tint, which is kept apart from the
    // colour.
    EXPECT_EQ(face.color, (Color{1, 0.5f, 0, 1}));
}

TEST(Button, NotInteractableOrLockedByAGroupIgnoresTaps) {
    UiScene ui;
    Button& b = ui.AddButton("btn", {0, 0}, {200, 100});
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    // The group sits on the canvas root, above the button, so its lock has to reach down to
    // descendants.
    CanvasGroup& group = ui.root->AddComponent<CanvasGroup>();
    ui.Frame();
    b.interactable = false;
    ui.Tap(UiScene::Screen({0, 0}));
    // Set back to true first, so that only the group can stop the second tap. Each lock is thus
    // tried alone, and the count of 0 covers both.
    b.interactable = true;
    group.interactable = false;
    ui.Tap(UiScene::Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    group.SetEnabled(false);  // a disabled group has no say
    ui.Tap(UiScene::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST(Button, ACloneStartsWithoutTheOriginalsListeners) {
    UiScene ui;
    Button& b = ui.AddButton("btn", {0, 0}, {200, 100});
    b.onClick.AddListener([] {});
    GameObject* copy = ui.engine->scenes.Instantiate(b.gameObject(), ui.root);
    ASSERT_TRUE(copy);
    Button* cb = copy->GetComponent<Button>();
    ASSERT_TRUE(cb);
    EXPECT_EQ(cb->onClick.ListenerCount(), 0u);
    ui.Frame();
    // The clone must tint its own image. A reference still pointing at the original's image would
    // make pressing the copy change the look of the other button.
    EXPECT_EQ(cb->targetGraphic.get(), copy->GetComponent<Image>());
}

TEST(EventSystem, TopmostTargetWinsAndGroupsCanLetThePointerThrough) {
    UiScene ui;
    Button& under = ui.AddButton("under", {0, 0}, {300, 300});
    Button& over = ui.AddButton("over", {0, 0}, {200, 200});  // later sibling: on top
    std::vector<std::string> clicks;
    under.onClick.AddListener([&] { clicks.push_back("under"); });
    over.onClick.AddListener([&] { clicks.push_back("over"); });
    ui.Frame();
    ui.Tap(UiScene::Screen({0, 0}));
    // 140 from the centre is outside the upper button, which reaches 100, but inside the lower
    // one, which reaches 150.
    ui.Tap(UiScene::Screen({140, 0}));
    over.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    ui.Tap(UiScene::Screen({0, 0}));
    // Blocking is restored before the image stops being a target, so the last tap tests
    // raycastTarget alone. Both ways of letting the pointer through give "under".
    over.GetComponent<CanvasGroup>()->blocksRaycasts = true;
    over.GetComponent<Image>()->raycastTarget = false;
    ui.Tap(UiScene::Screen({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under", "under", "under"}));
    // A higher canvas sorting order puts a whole canvas on top.
    GameObject& top = ui.engine->scenes.CreateGameObject("TopCanvas");
    top.AddComponent<Canvas>().sortingOrder = 5;
    RectTransform& r = RectTransform::Of(top.CreateChild("cover"));
    r.sizeDelta = {100, 100};
    r.gameObject().AddComponent<Image>();
    ui.Frame();
    GameObject& root = *ui.root;
    root.SetAsLastSibling();  // hierarchy alone would put the first canvas on top
    const auto hits = EventSystem::Ensure(*ui.engine).RaycastAll(UiScene::Screen({0, 0}));
    // The two hits are "cover" and the lower button. The upper button's image is still no raycast
    // target from the step above, so it is not listed.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].target->name, "cover");
}

TEST(EventSystem, UiCoversWorldCollidersAndMissesFallThroughToThem) {
    testing::Journal journal;  // outlives the engine, whose teardown still reports
    UiScene ui;
    GameObject& cam = ui.engine->scenes.CreateGameObject("cam");
    cam.tag = Camera::kMainCameraTag;
    cam.transform().localPosition = {0, 0, -10};
    // Half the view height is 6.4 units, so 12.8 units fill 1280 pixels and one unit is 100
    // pixels. The 2 by 2 collider below therefore covers 100 pixels to each side of the centre,
    // twice the reach of the button.
    cam.AddComponent<Camera>().orthographicSize = 6.4f;
    GameObject& block = ui.engine->scenes.CreateGameObject("0");
    block.AddComponent<BoxCollider2D>().size = {2, 2};
    testing::AddRecorder(block, journal, "block");
    ui.AddButton("btn", {0, 0}, {100, 100});
    ui.Frame();
    ui.Tap(UiScene::Screen({0, 0}));
    // Checking the press rather than the click shows that the block did not even see the start of
    // the tap.
    EXPECT_FALSE(journal.Has("block:Down"));
    ui.Tap(UiScene::Screen({80, 80}));  // outside the button, on the block
    EXPECT_TRUE(journal.Has("block:Click"));
}

TEST(EventSystem, CameraCanvasButtonsAreTappedThroughTheCamera) {
    UiScene ui(RenderMode::ScreenSpaceCamera);
    GameObject& cam = ui.engine->scenes.CreateGameObject("cam");
    cam.tag = Camera::kMainCameraTag;
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Camera>().orthographicSize = 6.4f;
    Button& b = ui.AddButton("btn", {200, -300}, {100, 100});
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    ui.Frame();
    ui.Tap({360 + 200, 640 - 300});
    EXPECT_EQ(clicks, 1);
    const auto hits = EventSystem::Ensure(*ui.engine).RaycastAll({560, 340});
    ASSERT_EQ(hits.size(), 1u);
    // The hit is reported in world units: 200 and -300 pixels from the centre, at 100 pixels a
    // unit, give (2, -3).
    EXPECT_NEAR(hits[0].worldPoint.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hits[0].worldPoint.y, -3.0f, 1e-3f);
}

TEST(Toggle, TapFlipsAndReportsOnlyRealChanges) {
    UiScene ui;
    Image& box = ui.AddImage("ToggleMusic", {0, 0}, {80, 80});
    Image& check = ui.AddImage("Checkmark", {0, 0}, {60, 60}, &box.gameObject());
    // The checkmark lies over the box, so it is taken out of raycasts and the tap lands on the box
    // that carries the toggle.
    check.raycastTarget = false;
    Toggle& t = box.gameObject().AddComponent<Toggle>();
    t.graphic = &check;
    std::vector<bool> reports;
    t.onValueChanged.AddListener([&](bool on) { reports.push_back(on); });
    ui.Frame();
    // A toggle starts off, and its graphic is enabled only while it is on.
    EXPECT_FALSE(check.enabled());
    ui.Tap(UiScene::Screen({0, 0}));
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(check.enabled());
    t.SetIsOn(true);  // same value: no report
    t.SetIsOnWithoutNotify(false);
    t.SetIsOn(true);
    // The first report comes from the tap and the second from the last SetIsOn. The silent change
    // to false between them is what makes that last call a real change.
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
    t.interactable = false;
    ui.Tap(UiScene::Screen({0, 0}));
    EXPECT_TRUE(t.isOn());
}

TEST(Slider, ValueKeepsToTheRangeRoundsAndReportsChanges) {
    UiScene ui;
    Slider& s = ui.AddImage("slider", {0, 0}, {400, 40}).gameObject().AddComponent<Slider>();
    std::vector<float> reports;
    s.onValueChanged.AddListener([&](float v) { reports.push_back(v); });
    s.minValue = 0;
    s.maxValue = 100;
    s.wholeNumbers = true;
    // Values are rounded and held to the range before they are compared with the current one: 42.4
    // gives 42, 42.3 gives 42 again and is dropped, 250 gives 100 and -3 gives 0.
    s.SetValue(42.4f);
    s.SetValue(42.3f);  // rounds to the same value: no report
    s.SetValue(250);
    s.SetValue(-3);
    EXPECT_EQ(reports, (std::vector<float>{42, 100, 0}));
    s.SetValueWithoutNotify(70);
    // Lowering the maximum below the silent 70 makes value() read 50, the top of the range, and
    // adds no report to the three above.
    s.maxValue = 50;  // the value follows the range
    EXPECT_FLOAT_EQ(s.value(), 50);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1);
    EXPECT_EQ(reports.size(), 3u);
}

TEST(Slider, PressAndDragSetTheValueUnderThePointerAndMoveTheFill) {
    UiScene ui;
    Image& track = ui.AddImage("slider", {0, 0}, {400, 40});
    // The fill starts with no size of its own, so the width measured at the end comes wholly from
    // the slider.
    RectTransform& fill = ui.Rect("fill", {0, 0}, {0, 0}, &track.gameObject());
    fill.gameObject().AddComponent<Image>().raycastTarget = false;
    Slider& s = track.gameObject().AddComponent<Slider>();
    s.fillRect = &fill;
    ui.Frame();
    // The track runs from -200 to 200, so a press at 100 gives (100 + 200) / 400 = 0.75. The drag
    // to -100 below gives 100 / 400 = 0.25, and its height of 300 plays no part.
    ui.Down(UiScene::Screen({100, 0}));  // three quarters along
    EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
    ui.Move(UiScene::Screen({-100, 300}));  // drags keep working off the track
    EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
    ui.Up(UiScene::Screen({-100, 300}));
    // Top right minus top left is the width of the fill: 0.25 of the 400 wide track is 100.
    EXPECT_NEAR(fill.GetWorldCorners()[2].x - fill.GetWorldCorners()[1].x, 100, 1e-2f);
}

TEST(ScreenFader, FadeFromBlackBlocksInputUntilItHidesTheMask) {
    UiScene ui;
    Button& b = ui.AddButton("btn", {0, 0}, {200, 100});
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    ScreenFader& fader = ScreenFader::Create(*ui.root);
    EXPECT_FALSE(fader.gameObject().activeSelf());
    bool done = false;
    fader.FadeFromBlack(0.5f, [&] { done = true; });
    // Ten frames stop partway through the fade, while the mask is still more than half opaque and
    // must hold back the tap.
    ui.Frame(10);
    EXPECT_GT(fader.alpha(), 0.5f);
    EXPECT_LT(fader.alpha(), 1.0f);
    ui.Tap(UiScene::Screen({0, 0}));
    EXPECT_EQ(clicks, 0);  // the mask lies on top
    ui.Frame(30);
    EXPECT_TRUE(done);
    EXPECT_FALSE(fader.gameObject().activeSelf());
    ui.Tap(UiScene::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // No callback is passed here, so the fade has to work without one. Unlike the fade from black,
    // it leaves its mask active at the end.
    fader.FadeToBlack(0.25f);
    ui.Frame(30);
    EXPECT_TRUE(fader.gameObject().activeSelf());  // stays black
    EXPECT_FLOAT_EQ(fader.alpha(), 1);
}

// A text box the player selects by a tap and copies from by Ctrl+C; a press elsewhere ends the
// selection, and a long text shows cut while a copy takes all of it.
struct FieldScene {
    UiScene ui;
    InputField* field = nullptr;
    GameObject* highlight = nullptr;

    // The field is added after its highlight and text exist. The highlight is assigned by hand but
    // textComponent is not, so the field has to find the Text child itself before Shown() reads
    // through the pointer.
    FieldScene() {
        Image& face = ui.AddImage("JsonField", {0, 0}, {600, 120});
        highlight = &face.gameObject().CreateChild("Selection");
        RectTransform::Of(*highlight).Stretch();
        // The highlight covers the whole face, so it must not take the taps meant for the field.
        highlight->AddComponent<Image>().raycastTarget = false;
        RectTransform& label = RectTransform::Of(face.gameObject().CreateChild("Text"));
        label.Stretch();
        label.gameObject().AddComponent<Text>();
        field = &face.gameObject().AddComponent<InputField>();
        field->selectionHighlight = highlight;
        // A second target well above the field, so that a press elsewhere lands on something real.
        ui.AddImage("elsewhere", {0, 400}, {100, 100});
        ui.Frame();
    }
    const Text& Shown() const { return *field->textComponent; }
};

TEST(InputField, TapSelectsCtrlCCopiesAndAPressElsewhereDeselects) {
    FieldScene s;
    s.field->SetText("{\"b\":[]}");
    EXPECT_FALSE(s.highlight->activeSelf());
    s.ui.Tap(UiScene::Screen({0, 0}));
    EXPECT_TRUE(s.field->isSelected());
    EXPECT_TRUE(s.highlight->activeSelf());
    // The key press is only noted here; the field acts on it in the frame that follows, so the
    // clipboard is read after that frame.
    s.ui.engine->input.CopyKey();
    s.ui.Frame();
    EXPECT_EQ(s.ui.engine->clipboard.GetText(), "{\"b\":[]}");
    s.ui.Tap(UiScene::Screen({0, 400}));
    EXPECT_FALSE(s.field->isSelected());
    EXPECT_FALSE(s.highlight->activeSelf());
    // Emptied first, because the text from the earlier copy would otherwise still be there and
    // hide whether the second key press copied anything.
    s.ui.engine->clipboard.SetText("");
    s.ui.engine->input.CopyKey();  // not selected: nothing is copied
    s.ui.Frame();
    EXPECT_EQ(s.ui.engine->clipboard.GetText(), "");
}

TEST(InputField, ShowsALongTextCutButCopiesAllOfIt) {
    FieldScene s;
    // Set before the text: 10 of the 16 characters are shown, followed by the ellipsis, while the
    // field keeps the full string for copying.
    s.field->maxShown = 10;
    const std::string text = "0123456789abcdef";
    s.field->SetText(text);
    EXPECT_EQ(s.Shown().text, std::string("0123456789") + InputField::kEllipsis);
    // Copy() works here without the field having been selected; only the key needs a selection.
    EXPECT_TRUE(s.field->Copy());
    EXPECT_EQ(s.ui.engine->clipboard.GetText(), text);
    s.field->SetText("");
    s.ui.Tap(UiScene::Screen({0, 0}));
    EXPECT_FALSE(s.field->isSelected());  // nothing to select
    EXPECT_FALSE(s.field->Copy());
}

// A system clipboard that refuses: the engine's copy still holds the text.
TEST(Clipboard, KeepsTheTextWhenTheSystemRefusesIt) {
    struct Refusing final : Clipboard::System {
        int calls = 0;
        // The comma expression counts the call and then returns false, which is the refusal.
        bool SetText(const std::string&) override { return ++calls, false; }
    } system;
    // Declared after the system it will point to, so it is destroyed first and does not outlive
    // it.
    Clipboard clipboard;
    EXPECT_TRUE(clipboard.SetText("one"));
    clipboard.Attach(&system);
    // The result tells whether the system took the text, not whether it was kept. With no system
    // attached, the call above returned true, and only this second call reaches the system, hence
    // the count of 1.
    EXPECT_FALSE(clipboard.SetText("two"));
    EXPECT_EQ(system.calls, 1);
    EXPECT_EQ(clipboard.GetText(), "two");
}

}  // namespace
}  // namespace vexlo::platform
