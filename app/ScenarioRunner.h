// Runs a scenario against a live engine, driving it only through the real input path: taps,
// swipes and drags become pointer events queued into Input (down on one frame, moves on the
// following ones, up on the next), a press can be held across lines (press, move-by, release),
// the back key is a back-key event, a key a key press by name (as the window's keyboard gives
// it), a gamepad button or stick position the controller's event (as the window's controllers
// give them), and each frame is the host's own frame (events, Step,
// drawing). Expectations read the scene (objects must be active in the hierarchy), the log lines
// written since the run began (the newest within a bounded window, so a flood costs bounded
// memory and wait-log looks at each line once), the preference store, the game state from a
// registered provider and whether the game has asked to quit; after a quit only expectations
// may follow. The run stops at the first failure, reporting the line and why; a run cut short
// from outside, or one without commands, never passes. Points given to tapat, drag,
// drag-object and press are window points with the origin at the top-left: screen pixels at
// scale 1, as in screenshots, and Host::pixelsPerPoint pixels each on a high-DPI frame, so a
// scenario runs alike at every scale; move-by's offsets go the same way. Depends on the engine and
// ScreenLocator; no SDL (the host supplies frames and screenshots). Objects are placed on screen by
// ScreenLocator for taps, drag-object, press-object and expect-onscreen alike.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioScript.h"
#include "platform/math/Vector2.h"
#include "platform/os/Log.h"

namespace vexlo::platform {
class Engine;
class GameObject;
}  // namespace vexlo::platform

namespace vexlo::app {

struct ScreenBox;

class ScenarioRunner {
  public:
    // A run's log lines are far fewer; a flood keeps only its newest lines.
    static constexpr std::size_t kLogWindowBytes = 8u << 20;

    struct Host {
        platform::Engine* engine = nullptr;
        std::function<void()> runFrame;  // one whole frame
        std::function<bool(const std::filesystem::path&)> saveScreenshot;
        std::function<bool()> shouldStop;  // quit asked, window closed or interrupted
        // Why the run was cut short from outside (a signal, the window closed), or none: such
        // a run fails at the line it was on, whatever that line was.
        std::function<std::optional<std::string>()> interruption;
        double frameSeconds = 1.0 / 60.0;  // nominal frame time, for drags
        float pixelsPerPoint = 1;          // frame pixels per window point (2 at scale 2)
        // The log lines kept for expect-log and wait-log: the newest within this many bytes.
        std::size_t logWindowBytes = kLogWindowBytes;
    };
    // The game's current state by name ("GamePlay", ...).
    using StateProvider = std::function<std::string()>;

    struct Result {
        bool passed = false;
        int commandsRun = 0;
        std::optional<ScenarioError> failure;
    };

    static constexpr int kPointerId = 0;        // the mouse, as one touch
    static constexpr int kSwipeMoveFrames = 8;  // frames a swipe-block moves over

    explicit ScenarioRunner(Host host);
    ~ScenarioRunner();

    void SetStateProvider(StateProvider provider) { stateProvider_ = std::move(provider); }

    Result Run(const std::vector<ScenarioCommand>& commands);
    Result RunText(std::string_view text);
    Result RunFile(const std::filesystem::path& file);

    // "FILE:LINE: TEXT: WHY" (without the line parts for a whole-file error).
    static std::string Describe(const ScenarioError& error, std::string_view file);
    // A screenshot-style point (origin top-left, y down) as an Input point (origin bottom-left).
    platform::Vector2 FromTopLeft(double x, double y) const;

  private:
    using Outcome = std::optional<std::string>;  // the reason of a failure
    using Step = Outcome (ScenarioRunner::*)(const ScenarioCommand&);
    static Step StepFor(std::string_view verb);

    Outcome Wait(const ScenarioCommand& c);
    Outcome Frames(const ScenarioCommand& c);
    Outcome Tap(const ScenarioCommand& c);
    Outcome TapAt(const ScenarioCommand& c);
    Outcome SwipeBlock(const ScenarioCommand& c);
    Outcome Drag(const ScenarioCommand& c);
    Outcome DragObject(const ScenarioCommand& c);
    Outcome Press(const ScenarioCommand& c);
    Outcome PressObject(const ScenarioCommand& c);
    Outcome MoveBy(const ScenarioCommand& c);
    Outcome Release(const ScenarioCommand& c);
    Outcome ExpectQuit(const ScenarioCommand& c);
    Outcome Key(const ScenarioCommand& c);
    Outcome Pad(const ScenarioCommand& c);
    Outcome PadStick(const ScenarioCommand& c);
    Outcome Shot(const ScenarioCommand& c);
    Outcome ExpectActive(const ScenarioCommand& c);
    Outcome ExpectOnScreen(const ScenarioCommand& c);
    // Neither object covers any of the other on screen (a control clear of the banner).
    Outcome ExpectApart(const ScenarioCommand& c);
    Outcome ExpectText(const ScenarioCommand& c);
    Outcome ExpectNoText(const ScenarioCommand& c);
    Outcome ExpectState(const ScenarioCommand& c);
    Outcome ExpectLog(const ScenarioCommand& c);
    Outcome WaitLog(const ScenarioCommand& c);
    Outcome ExpectPref(const ScenarioCommand& c);
    Outcome ExpectNoPref(const ScenarioCommand& c);
    Outcome Quit(const ScenarioCommand& c);

    // Why the run was cut short, worded for the failure of the line it was on; none if it was not.
    Outcome Interrupted(const Result& sofar) const;
    void Frame();
    void TapPoint(platform::Vector2 at);
    // The pointer goes down at `at` and stays down.
    Outcome Hold(platform::Vector2 at);
    // The game has asked to quit (the window closing or a signal is an interruption instead).
    bool QuitAsked() const;
    // Down at from, moves to `to` over moveFrames frames, up at `to`.
    void Gesture(platform::Vector2 from, platform::Vector2 to, int moveFrames);
    // Frames a move over `seconds` takes at the nominal frame time (at least 1).
    int FramesFor(double seconds) const;
    // The named object's box on screen, or why there is none (missing, inactive, no place).
    // blocksFirst: the game's blocks (tag "Game") before other objects of that name.
    Outcome Box(const std::string& name, ScreenBox& box, bool blocksFirst = false) const;
    // The same, with its centre on screen (what taps, swipes, drags and presses start from).
    Outcome Centre(const std::string& name, bool blocksFirst, ScreenBox& box) const;
    Outcome OnScreen(platform::Vector2 at) const;
    // The object of that name, preferring the game's blocks (tag "Game") when blocksFirst.
    platform::GameObject* Find(const std::string& name, bool blocksFirst = false) const;
    static Outcome Missing(const std::string& name);
    static Outcome Inactive(const platform::GameObject& object);

    Host host_;
    StateProvider stateProvider_;
    std::unique_ptr<platform::Log::Capture> capture_;
    bool drewFrame_ = false;
    bool quit_ = false;
    bool held_ = false;  // press or press-object holds the pointer down
    platform::Vector2 heldAt_;
};

}  // namespace vexlo::app
