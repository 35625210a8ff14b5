// Keys and game controllers: the key names a scenario may press, the meanings Input gives some
// presses, a controller's buttons and stick as key presses, and the dispatcher that hands each
// press to the handlers that want keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/KeyDispatcher.h"
#include "platform/input/KeyNames.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

std::vector<KeyPress> Frame(Input& in) {
    in.BeginFrame();
    return {in.KeysDown().begin(), in.KeysDown().end()};
}

TEST(KeyNames, CanonicalSpellingsOfKeysAndNoneForOthers) {
    const std::pair<const char*, const char*> cases[] = {
        {"tab", "Tab"},       {"RETURN", "Return"}, {"Right", "Right"},
        {"z", "Z"},           {"7", "7"},           {"keypad enter", "Keypad Enter"},
        {"f5", "F5"},         {"F12", "F12"},       {"pagedown", "PageDown"},
        {"escape", "Escape"},
    };
    for (const auto& [in, out] : cases) {
        ASSERT_TRUE(keys::Canonical(in)) << in;
        EXPECT_EQ(*keys::Canonical(in), out);
    }
    for (const char* bad : {"", "Tabb", "F0", "F13", "F01", "ctrl", "zz", "-", "é"}) {
        EXPECT_FALSE(keys::Canonical(bad)) << bad;
    }
}

TEST(KeyInput, EscapeAndAndroidBackAreTheBackKeyAndCtrlCTheCopyKeyButNotTheirRepeats) {
    struct Case {
        KeyPress key;
        bool back;
        bool copy;
    };
    const Case cases[] = {
        {{"Escape"}, true, false},
        {{"AC Back"}, true, false},
        {{"Escape", false, false, true}, false, false},
        {{"C", true}, false, true},
        {{"C", true, false, true}, false, false},
        {{"C"}, false, false},
        {{"Return"}, false, false},
    };
    for (const Case& c : cases) {
        Input in;
        in.KeyDown(c.key);
        EXPECT_EQ(Frame(in), std::vector<KeyPress>{c.key}) << c.key.name;
        EXPECT_EQ(in.GetBackKeyDown(), c.back) << c.key.name;
        EXPECT_EQ(in.GetCopyKeyDown(), c.copy) << c.key.name;
    }
}

TEST(Gamepad, ButtonsAreTheKeysTheyStandForAndNamesRoundTrip) {
    const std::pair<PadButton, KeyPress> mapped[] = {
        {PadButton::A, {"Return"}},
        {PadButton::B, {"Escape"}},
        {PadButton::X, {"U"}},
        {PadButton::Y, {"H"}},
        {PadButton::LeftShoulder, {"Tab", false, true}},
        {PadButton::RightShoulder, {"Tab"}},
        {PadButton::DpadUp, {"Up"}},
        {PadButton::DpadDown, {"Down"}},
        {PadButton::DpadLeft, {"Left"}},
        {PadButton::DpadRight, {"Right"}},
    };
    for (const auto& [button, key] : mapped) {
        ASSERT_TRUE(Gamepad::KeyFor(button)) << Gamepad::NameOf(button);
        EXPECT_EQ(*Gamepad::KeyFor(button), key) << Gamepad::NameOf(button);
    }
    for (PadButton none : {PadButton::Back, PadButton::Guide, PadButton::Start,
                           PadButton::LeftStick, PadButton::RightStick}) {
        EXPECT_FALSE(Gamepad::KeyFor(none)) << Gamepad::NameOf(none);
    }
    for (int b = 0; b <= static_cast<int>(PadButton::DpadRight); ++b) {
        const auto button = static_cast<PadButton>(b);
        EXPECT_EQ(Gamepad::FromName(Gamepad::NameOf(button)), button);
    }
    EXPECT_FALSE(Gamepad::FromName("A"));  // SDL spells them in lower case
    EXPECT_FALSE(Gamepad::FromName("trigger"));

    Input in;
    in.PadPress(PadButton::B);
    in.PadPress(PadButton::Start);
    EXPECT_EQ(Frame(in), std::vector<KeyPress>{{"Escape"}});
    EXPECT_TRUE(in.GetBackKeyDown());
}

// One arrow a push: the stick must come back under the release tilt before it pushes again, a
// change of direction goes through that release, and the stronger axis decides.
TEST(Gamepad, TheStickGivesOneArrowAPush) {
    Input in;
    const float nan = std::nanf("");
    struct Step {
        Vector2 tilt;
        std::vector<KeyPress> keys;
    };
    const Step steps[] = {
        {{0.4f, 0}, {}},               // not yet half way
        {{0.6f, 0.1f}, {{"Right"}}},   // pushed right
        {{1, 0}, {}},                  // held: no repeat
        {{0.35f, 0}, {}},              // still pushed (above the release tilt)
        {{0.2f, 0}, {}},               // released
        {{0.7f, 0}, {{"Right"}}},      // pushed again
        {{0.2f, 0.8f}, {{"Up"}}},      // right let go, up pushed: y is up
        {{0, -0.9f}, {{"Down"}}},      // straight across to down
        {{-0.6f, -0.4f}, {}},          // still pushed down
        {{-0.6f, -0.2f}, {{"Left"}}},  // down let go: left is the stronger axis
        {{nan, nan}, {}},              // a broken reading counts as the centre
        {{-0.6f, 0}, {{"Left"}}},
    };
    for (const Step& s : steps) {
        in.PadStick(s.tilt);
        EXPECT_EQ(Frame(in), s.keys) << s.tilt.x << ", " << s.tilt.y;
    }
}

TEST(KeyDispatcher, HigherPriorityFirstNewestFirstAmongEqualsAndATakenPressStops) {
    KeyDispatcher keys;
    std::vector<std::string> calls;
    auto handler = [&calls](std::string name, bool takes) {
        return [&calls, name, takes](const KeyPress& k) {
            calls.push_back(name + ":" + k.name);
            return takes && k.name == "Tab";
        };
    };
    keys.Subscribe(0, handler("focus", true));
    keys.Subscribe(10, handler("board", false));
    keys.Subscribe(5, handler("older", false));
    keys.Subscribe(5, handler("newer", true));
    EXPECT_TRUE(keys.Dispatch(KeyPress{"Tab"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"board:Tab", "newer:Tab"}));
    calls.clear();
    EXPECT_FALSE(keys.Dispatch(KeyPress{"Up"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"board:Up", "newer:Up", "older:Up", "focus:Up"}));
}

TEST(KeyDispatcher, HandlersMayChangeTheListAndOwnersGate) {
    testing::TestEngine engine;
    KeyDispatcher& keys = engine->keys;
    GameObject& o = engine->scenes.CreateGameObject("owner");
    auto& owner = o.AddComponent<testing::Recorder>();
    std::vector<std::string> calls;
    KeyDispatcher::Token self = 0;
    self = keys.Subscribe(1, [&](const KeyPress& k) {
        calls.push_back("once:" + k.name);
        keys.Unsubscribe(self);
        keys.Subscribe(1, [&](const KeyPress& k2) {
            calls.push_back("late:" + k2.name);
            return false;
        });
        return false;
    });
    keys.Subscribe(
        0,
        [&](const KeyPress& k) {
            calls.push_back("owned:" + k.name);
            return false;
        },
        &owner);
    engine->input.KeyDown({"A"});
    engine->input.KeyDown({"B"});
    engine.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"once:A", "owned:A", "late:B", "owned:B"}));

    calls.clear();
    owner.SetEnabled(false);
    engine->input.KeyDown({"C"});
    engine.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"late:C"}));
    const std::size_t before = keys.SubscriberCount();
    engine->scenes.Destroy(&o);
    engine.Frames(1);
    EXPECT_EQ(keys.SubscriberCount(), before - 1);
}

}  // namespace
}  // namespace vexlo::platform
