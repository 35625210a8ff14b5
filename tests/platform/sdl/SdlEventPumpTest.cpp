// SDL events into Input: mouse as pointer 0 with the y flip and high-DPI scale, fingers as
// further pointers, the back keys, game controllers (their buttons and left stick as the keys
// they stand for, and a virtual controller plugged in through SDL), close and resize notes, and
// what is ignored.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlGamepads.h"

namespace vexlo::platform {
namespace {

// Builds a left-button event from mouse 0 unless told otherwise. SDL_Event is a union, so only the
// member that matches the type is filled; a motion event leaves the button argument unused.
// Coordinates are window points from the top-left, before any high-DPI scale.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Unlike the mouse, a finger's x and y are fractions of the window from 0 to 1, with y still
// growing downwards. The id is SDL's own and may be any number.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Makes presses only, never releases. The mod argument is a bit mask of SDL's left and right
// modifier keys, and repeat marks a press that SDL generates while a key is held.
SDL_Event Key(SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Only the type tells a press from a release here: the event's state field stays zero for both.
SDL_Event PadButton(SDL_GameControllerButton button, Uint32 type = SDL_CONTROLLERBUTTONDOWN) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// A stick axis runs from -32768 to 32767 with 0 at rest; which is the controller's instance id.
SDL_Event PadAxis(SDL_JoystickID which, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// Feeds events straight to Handle, bypassing SDL's queue, so most tests need no SdlContext. What
// was sent is read from input after BeginFrame.
struct PumpFixture {
    sdl::SdlEventPump pump;
    Input input;
    // Window points double on the way to frame pixels and y is turned over: (x, y) becomes (2x,
    // 1280 - 2y).
    PumpFixture() { pump.SetMapping({360, 640}, {720, 1280}); }  // a 2x high-DPI window
    void Send(const SDL_Event& e) { pump.Handle(e, input); }
    // An unknown pointer gives (-1, -1), which lies outside the frame and so cannot pass for an
    // expected position.
    Vector2 At(int id) const {
        const PointerState* p = input.GetPointer(id);
        return p ? p->position : Vector2{-1, -1};
    }
};

TEST(SdlEventPump, MouseIsPointerZeroInFramePixelsFromTheBottomLeft) {
    PumpFixture f;
    f.Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    f.input.BeginFrame();
    EXPECT_TRUE(f.input.GetPointerDown(Input::kMousePointer));
    // 100 * 2 = 200 across, and 1280 - 40 * 2 = 1200 up.
    EXPECT_EQ(f.At(0), (Vector2{200, 1200}));
    // A move and a release within one frame: the release must show, together with the last
    // position.
    f.Send(Mouse(SDL_MOUSEMOTION, 180, 320));
    f.Send(Mouse(SDL_MOUSEBUTTONUP, 180, 320));
    f.input.BeginFrame();
    EXPECT_TRUE(f.input.GetPointerUp(Input::kMousePointer));
    EXPECT_EQ(f.At(0), (Vector2{360, 640}));
}

TEST(SdlEventPump, IgnoresOtherButtonsTouchCopiesAndStrayReleases) {
    PumpFixture f;
    f.Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    // SDL can also report a touch as a mouse event under this id. Taking both would turn one
    // finger into two pointers.
    f.Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    f.Send(Mouse(SDL_MOUSEBUTTONUP, 10, 10));  // no press before it
    f.Send(Mouse(SDL_MOUSEMOTION, 10, 10, 0, SDL_TOUCH_MOUSEID));
    f.input.BeginFrame();
    EXPECT_EQ(f.input.GetTouchCount(), 0);
    // Stricter than the touch count: the stray release must not leave an event behind either.
    EXPECT_TRUE(f.input.Events().empty());
}

TEST(SdlEventPump, FingersGetTheSmallestFreePointerIds) {
    PumpFixture f;
    f.Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    f.Send(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.9f));
    f.input.BeginFrame();
    EXPECT_EQ(f.input.GetTouchCount(), 2);
    // 0.5 * 720 = 360 across; a quarter down from the top is 1280 * (1 - 0.25) = 960 up.
    EXPECT_EQ(f.At(1), (Vector2{360, 960}));
    EXPECT_EQ(f.At(2), (Vector2{72, 128}));
    f.Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    f.Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    f.Send(Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f));  // never went down: ignored
    f.input.BeginFrame();
    EXPECT_TRUE(f.input.GetPointerUp(1));
    EXPECT_EQ(f.At(1), (Vector2{360, 640}));
    // Finger 99 still holds id 2, so the newcomer takes the gap at 1 rather than 3. Its place (0,
    // 1) is the window's bottom-left, the frame's origin.
    f.Send(Finger(SDL_FINGERDOWN, 55, 0, 1));
    f.input.BeginFrame();
    EXPECT_TRUE(f.input.GetPointerDown(1));  // id 1 was free again
    EXPECT_EQ(f.At(1), (Vector2{0, 0}));
    EXPECT_EQ(f.pump.fingersDown(), 2);
}

TEST(SdlEventPump, EscapeAndAndroidBackAreTheBackKey) {
    struct Case {
        SDL_Keycode key;
        bool repeat;
        bool back;
    };
    // A held Escape counts once, as its repeats are not back presses. Backspace is an ordinary
    // key, distinct from SDLK_AC_BACK.
    const Case cases[] = {{SDLK_ESCAPE, false, true},
                          {SDLK_AC_BACK, false, true},
                          {SDLK_ESCAPE, true, false},
                          {SDLK_BACKSPACE, false, false},
                          {SDLK_q, false, false}};
    for (const Case& c : cases) {
        // A fresh pump and input for each case, so no key state carries over.
        PumpFixture f;
        f.Send(Key(c.key, c.repeat));
        f.input.BeginFrame();
        EXPECT_EQ(f.input.GetBackKeyDown(), c.back) << SDL_GetKeyName(c.key) << " " << c.repeat;
    }
}

TEST(SdlEventPump, CtrlOrCommandCIsTheCopyKey) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool copy;
    };
    const Case cases[] = {{SDLK_c, KMOD_LCTRL, true},
                          {SDLK_c, KMOD_RCTRL, true},
                          {SDLK_c, KMOD_LGUI, true},
                          {SDLK_c, KMOD_NONE, false},
                          {SDLK_v, KMOD_LCTRL, false}};
    for (const Case& c : cases) {
        PumpFixture f;
        f.Send(Key(c.key, false, c.mod));
        f.input.BeginFrame();
        EXPECT_EQ(f.input.GetCopyKeyDown(), c.copy) << SDL_GetKeyName(c.key) << " " << c.mod;
        EXPECT_FALSE(f.input.GetBackKeyDown());
    }
}

// Every press reaches the snapshot by SDL's key name, with Ctrl (or Cmd) and Shift, repeats
// marked; the snapshot holds one frame's presses.
TEST(SdlEventPump, KeyPressesArriveByNameWithTheirModifiers) {
    PumpFixture f;
    f.Send(Key(SDLK_TAB, false, KMOD_LSHIFT));
    f.Send(Key(SDLK_RIGHT));
    f.Send(Key(SDLK_RIGHT, true));
    f.Send(Key(SDLK_z, false, KMOD_RCTRL));
    f.Send(Key(SDLK_RETURN, false, KMOD_LGUI));
    f.input.BeginFrame();
    // After the name come Ctrl or Cmd, Shift, and repeat. SDL names letter keys in capitals, hence
    // "Z" for SDLK_z.
    const std::vector<KeyPress> want = {{"Tab", false, true, false},
                                        {"Right", false, false, false},
                                        {"Right", false, false, true},
                                        {"Z", true, false, false},
                                        {"Return", true, false, false}};
    const auto got = f.input.KeysDown();
    EXPECT_EQ(std::vector<KeyPress>(got.begin(), got.end()), want);
    f.input.BeginFrame();
    EXPECT_TRUE(f.input.KeysDown().empty());
}

TEST(SdlEventPump, CloseAndResizeAreNoted) {
    PumpFixture f;
    EXPECT_FALSE(f.pump.closeRequested());
    f.Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_TRUE(f.pump.TakeResized());
    // Taking the note clears it, so one resize is reported once.
    EXPECT_FALSE(f.pump.TakeResized());
    f.Send(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(f.pump.closeRequested());
    // A second pump, because the first already reports a close and could not show that SDL_QUIT
    // alone is enough.
    PumpFixture g;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    g.Send(quit);
    EXPECT_TRUE(g.pump.closeRequested());
}

TEST(SdlEventPump, PumpDrainsSdlsQueue) {
    sdl::SdlContext context(true);
    ASSERT_TRUE(context.ok());
    PumpFixture f;
    // y = 640 is the bottom of the 640-point window, so it maps to 1280 - 2 * 640 = 0.
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 0, 640);
    SDL_Event back = Key(SDLK_ESCAPE);
    SDL_PushEvent(&down);
    SDL_PushEvent(&back);
    f.pump.Pump(f.input);
    f.input.BeginFrame();
    EXPECT_TRUE(f.input.GetPointerDown(0));
    EXPECT_EQ(f.At(0), (Vector2{0, 0}));
    EXPECT_TRUE(f.input.GetBackKeyDown());
    // With a null pointer SDL_PollEvent only tells whether an event is waiting; 0 means the queue
    // is empty.
    EXPECT_EQ(SDL_PollEvent(nullptr), 0);
}

// Starts a new frame, so each call returns the presses sent since the previous one, and later
// queries on input see that same frame.
std::vector<KeyPress> Keys(Input& input) {
    input.BeginFrame();
    return {input.KeysDown().begin(), input.KeysDown().end()};
}

TEST(SdlEventPump, ControllerButtonsAndTheLeftStickArriveAsTheirKeys) {
    PumpFixture f;
    f.Send(PadButton(SDL_CONTROLLER_BUTTON_A));
    f.Send(PadButton(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLERBUTTONUP));  // only presses count
    f.Send(PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    f.Send(PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    f.Send(PadButton(SDL_CONTROLLER_BUTTON_START));  // no meaning
    EXPECT_EQ(Keys(f.input), (std::vector<KeyPress>{{"Return"}, {"Tab"}, {"Left"}}));
    f.Send(PadButton(SDL_CONTROLLER_BUTTON_B));
    EXPECT_EQ(Keys(f.input), std::vector<KeyPress>{{"Escape"}});
    // The B button's Escape also counts as the back key, just as the keyboard's does.
    EXPECT_TRUE(f.input.GetBackKeyDown());
    // SDL's y grows downwards; the right stick is not the left one.
    f.Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    f.Send(PadAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    EXPECT_EQ(Keys(f.input), std::vector<KeyPress>{{"Up"}});
    // Back to rest first, so that the next push is sideways only; letting go adds no key of its
    // own.
    f.Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 0));
    f.Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    EXPECT_EQ(Keys(f.input), std::vector<KeyPress>{{"Right"}});
}

// The whole way from a device: a virtual controller plugged into SDL is opened, and its button
// comes through as the key it stands for.
TEST(SdlEventPump, AControllerPluggedInIsOpenedAndItsButtonsArrive) {
    sdl::SdlContext context(true);
    ASSERT_TRUE(context.ok());
    // Declared after the context and before the fixture: destruction runs in reverse, so the pump
    // that points to the pads goes first and SDL goes last.
    sdl::SdlGamepads pads;
    if (!pads.Start()) GTEST_SKIP() << "no game controller subsystem: " << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Full axis and button counts make SDL's controller enums valid indices on the virtual device.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    PumpFixture f;
    f.pump.SetGamepads(&pads);
    f.pump.Pump(f.input);  // the arrival
    ASSERT_EQ(pads.count(), 1);
    // The attach call gives a device index, while this lookup wants an instance id and finds only
    // joysticks that are open. A non-null result therefore shows that the pump opened the
    // controller.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
    // Setting a virtual button only stores its state; the update turns it into an event for the
    // next Pump.
    SDL_GameControllerUpdate();
    f.pump.Pump(f.input);
    EXPECT_EQ(Keys(f.input), std::vector<KeyPress>{{"U"}});
    // The removal also travels through SDL's queue, so the count drops only after another Pump.
    SDL_JoystickDetachVirtual(device);
    f.pump.Pump(f.input);
    EXPECT_EQ(pads.count(), 0);
}

}  // namespace
}  // namespace vexlo::platform
