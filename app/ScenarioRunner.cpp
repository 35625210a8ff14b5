// ScenarioRunner: one step per command, pointer events through Input, checks on the scene.
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <system_error>

#include "app/ScreenLocator.h"
#include "platform/input/Input.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace vexlo::app {

namespace {

using platform::Vector2;

// Plays a parsed scenario against the running game. Run takes the commands in order, StepFor finds
// the member function for each verb, and a step returns none on success or the reason it failed,
// which ends the run at that line. Steps act by feeding events to the engine's Input and calling
// Frame so the game can respond. Scripts give points from the top left in window points, while the
// code works in pixels with y upwards. The held pointer and the drawn-frame flag carry over from
// command to command until the next Run.
std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

double Number(const std::string& word) {
    // A word that is not a number counts as 0, so bad numbers have to be refused before a step
    // runs.
    return ScenarioScript::ParseNumber(word).value_or(0);
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Host host) : host_(std::move(host)) {}

ScenarioRunner::~ScenarioRunner() = default;

// The one place that ties verbs to steps; a new command needs a row here. Returns null for an
// unknown verb, which Run reports.
ScenarioRunner::Step ScenarioRunner::StepFor(std::string_view verb) {
    static const std::pair<const char*, Step> steps[] = {
        {"wait", &ScenarioRunner::Wait},
        {"frames", &ScenarioRunner::Frames},
        {"tap", &ScenarioRunner::Tap},
        {"tapat", &ScenarioRunner::TapAt},
        {"swipe-block", &ScenarioRunner::SwipeBlock},
        {"drag", &ScenarioRunner::Drag},
        {"drag-object", &ScenarioRunner::DragObject},
        {"press", &ScenarioRunner::Press},
        {"press-object", &ScenarioRunner::PressObject},
        {"move-by", &ScenarioRunner::MoveBy},
        {"release", &ScenarioRunner::Release},
        {"expect-quit", &ScenarioRunner::ExpectQuit},
        {"key", &ScenarioRunner::Key},
        {"pad", &ScenarioRunner::Pad},
        {"pad-stick", &ScenarioRunner::PadStick},
        {"shot", &ScenarioRunner::Shot},
        {"expect-active", &ScenarioRunner::ExpectActive},
        {"expect-onscreen", &ScenarioRunner::ExpectOnScreen},
        {"expect-apart", &ScenarioRunner::ExpectApart},
        {"expect-text", &ScenarioRunner::ExpectText},
        {"expect-no-text", &ScenarioRunner::ExpectNoText},
        {"expect-state", &ScenarioRunner::ExpectState},
        {"expect-log", &ScenarioRunner::ExpectLog},
        {"wait-log", &ScenarioRunner::WaitLog},
        {"expect-pref", &ScenarioRunner::ExpectPref},
        {"expect-no-pref", &ScenarioRunner::ExpectNoPref},
        {"quit", &ScenarioRunner::Quit},
    };
    for (const auto& [name, step] : steps) {
        if (verb == name) return step;
    }
    return nullptr;
}

// The steps index c.args without testing its size, so each command must already carry the
// arguments its verb needs.
ScenarioRunner::Result ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
    // A fresh capture before the first command, so that expect-log and wait-log also see lines
    // written by earlier steps of this run and none from a previous run.
    capture_ = std::make_unique<platform::Log::Capture>(host_.logWindowBytes);
    drewFrame_ = false;
    quit_ = false;
    held_ = false;
    Result result;
    if (commands.empty()) {
        result.failure = ScenarioError{0, "", "no commands (only blank and comment lines)"};
        return result;
    }
    for (const ScenarioCommand& c : commands) {
        // Fills in the shared result and returns a copy, so the count of commands done so far goes
        // with the failure.
        auto fail = [&](std::string why) {
            result.failure = ScenarioError{c.line, c.text, std::move(why)};
            return result;
        };
        if (Outcome why = Interrupted(result)) return fail(*why);
        // After a quit the game runs no more frames: a line may only check what it left.
        const bool check = c.verb.rfind("expect-", 0) == 0;
        if (QuitAsked() && !check) return fail("the game has asked to quit before this line");
        // Asked only while no quit is pending. After a quit the host may report a stop as well,
        // and that would bar the checks allowed above.
        if (!QuitAsked() && host_.shouldStop && host_.shouldStop()) {
            return fail("the game stopped before this line");
        }
        const Step step = StepFor(c.verb);
        if (!step) return fail("unknown command " + Quoted(c.verb));
        if (Outcome why = (this->*step)(c)) return fail(*why);
        // Asked again because wait and frames end early, without an error, when the host stops.
        // Without this a signal during the last command would pass.
        if (Outcome why = Interrupted(result)) return fail(*why);
        // Counted only now, so the number in a failure covers the commands completed before that
        // line.
        ++result.commandsRun;
        // Later lines are not run, and the scenario passes.
        if (quit_) break;
    }
    result.passed = true;
    return result;
}

// A host without this callback cannot be interrupted. The reason reads, for example, "interrupted
// by SIGINT on this line, after 3 commands and 120 frames".
ScenarioRunner::Outcome ScenarioRunner::Interrupted(const Result& sofar) const {
    if (!host_.interruption) return std::nullopt;
    const std::optional<std::string> why = host_.interruption();
    if (!why) return std::nullopt;
    return "interrupted by " + *why + " on this line, after " + std::to_string(sofar.commandsRun) +
           " commands and " + std::to_string(host_.engine->time.frameCount) + " frames";
}

ScenarioRunner::Result ScenarioRunner::RunText(std::string_view text) {
    ScenarioParse parsed = ScenarioScript::Parse(text);
    // A parse error returns before anything runs, so a mistake on the last line stops the script
    // before its first command.
    if (parsed.error) return Result{false, 0, parsed.error};
    return Run(parsed.commands);
}

ScenarioRunner::Result ScenarioRunner::RunFile(const std::filesystem::path& file) {
    ScenarioParse parsed = ScenarioScript::Load(file);
    if (parsed.error) return Result{false, 0, parsed.error};
    return Run(parsed.commands);
}

std::string ScenarioRunner::Describe(const ScenarioError& error, std::string_view file) {
    const std::string where = ScenarioScript::Printable(file);
    // Without a line number the result is "FILE: why", else "FILE:12: tap Play: why". Each text
    // passes through Printable before it is joined.
    if (error.line <= 0) return where + ": " + ScenarioScript::Printable(error.why);
    return where + ":" + std::to_string(error.line) + ": " + ScenarioScript::Printable(error.text) +
           ": " + ScenarioScript::Printable(error.why);
}

// On a 1440x2560 pixel screen at 2 pixels per point, the point (100, 50) becomes x 200 and y 2560
// - 100 = 2460. A scale of 0 or less counts as 1.
Vector2 ScenarioRunner::FromTopLeft(double x, double y) const {
    const Vector2 screen = host_.engine->screenSize();
    const double scale = host_.pixelsPerPoint > 0 ? host_.pixelsPerPoint : 1.0;
    return {static_cast<float>(x * scale), static_cast<float>(screen.y - y * scale)};
}

bool ScenarioRunner::QuitAsked() const {
    return host_.engine && host_.engine->IsQuitRequested();
}

// Steps draw through here and not through host_.runFrame, or drewFrame_ would miss a frame.
void ScenarioRunner::Frame() {
    host_.runFrame();
    drewFrame_ = true;
}

// Press and release fall in separate frames, so the game sees the pointer down before it goes up.
void ScenarioRunner::TapPoint(Vector2 at) {
    platform::Input& input = host_.engine->input;
    input.PointerDown(kPointerId, at);
    Frame();
    input.PointerUp(kPointerId, at);
    Frame();
}

// Takes moveFrames + 2 frames in all: one for the press, the moves, one for the release. With 4
// moves the pointer stands at 25, 50, 75 and 100 percent of the way, so it reaches the end before
// it is let go.
void ScenarioRunner::Gesture(Vector2 from, Vector2 to, int moveFrames) {
    platform::Input& input = host_.engine->input;
    input.PointerDown(kPointerId, from);
    Frame();
    for (int i = 1; i <= moveFrames; ++i) {
        input.PointerMove(kPointerId, Lerp(from, to, static_cast<float>(i) / moveFrames));
        Frame();
    }
    input.PointerUp(kPointerId, to);
    Frame();
}

ScenarioRunner::Outcome ScenarioRunner::OnScreen(Vector2 at) const {
    const Vector2 screen = host_.engine->screenSize();
    // The borders count as inside. The message turns y back to the top-left origin but stays in
    // pixels, which differ from the script's points when the scale is not 1.
    if (at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y) return std::nullopt;
    return "the point (" + std::to_string(at.x) + ", " + std::to_string(screen.y - at.y) +
           ") from the top-left lies outside the " + std::to_string(int(screen.x)) + "x" +
           std::to_string(int(screen.y)) + " screen";
}

platform::GameObject* ScenarioRunner::Find(const std::string& name, bool blocksFirst) const {
    auto& scenes = host_.engine->scenes;
    // A block may share its name with another object. Steps about blocks look among those tagged
    // "Game" first and take a general match only when no tagged object has the name.
    if (blocksFirst) {
        for (platform::GameObject* o : scenes.FindGameObjectsWithTag("Game")) {
            if (o->name == name) return o;
        }
    }
    return scenes.Find(name);
}

ScenarioRunner::Outcome ScenarioRunner::Missing(const std::string& name) {
    return "no object is named " + Quoted(name);
}

// Climbs from the object to its root, since an inactive parent hides its children too. The nearest
// inactive one is reported, which tells whether the object itself or a parent has to be switched
// on.
ScenarioRunner::Outcome ScenarioRunner::Inactive(const platform::GameObject& object) {
    for (const platform::GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) {
            if (o == &object) return Quoted(object.name) + " is not active";
            return Quoted(object.name) + " is not active: its parent " + Quoted(o->name) +
                   " is inactive";
        }
    }
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::Wait(const ScenarioCommand& c) {
    const double seconds = Number(c.args[0]);
    const platform::Time& time = host_.engine->time;
    // The small allowance absorbs rounding: ten steps of 0.1 add up to slightly less than 1, and
    // without it a wait of 1 second would cost an eleventh frame.
    const double until = time.unscaledTime + seconds - 1e-9;
    // Bounded even if the clock stood still: at most one frame per millisecond of waiting.
    const long maxFrames = static_cast<long>(seconds * 1000) + 1;
    for (long n = 0; time.unscaledTime < until && n < maxFrames; ++n) {
        // Leaves without an error; Run judges the stop, after this step or before the next line.
        if (host_.shouldStop && host_.shouldStop()) break;
        Frame();
    }
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::Frames(const ScenarioCommand& c) {
    const long n = std::lround(Number(c.args[0]));
    for (long i = 0; i < n; ++i) {
        // A stop ends the count early, and as in Wait it is left to Run to judge.
        if (host_.shouldStop && host_.shouldStop()) break;
        Frame();
    }
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::Tap(const ScenarioCommand& c) {
    ScreenBox box;
    // box is filled only when Centre gives no reason, so it may be read just after this test.
    if (Outcome why = Centre(c.args[0], false, box)) return why;
    TapPoint(box.center());
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::TapAt(const ScenarioCommand& c) {
    const Vector2 at = FromTopLeft(Number(c.args[0]), Number(c.args[1]));
    // Tested before any event is sent, so a refused tap leaves the input untouched.
    if (Outcome why = OnScreen(at)) return why;
    TapPoint(at);
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::SwipeBlock(const ScenarioCommand& c) {
    ScreenBox box;
    if (Outcome why = Centre(c.args[0], true, box)) return why;
    const Vector2 from = box.center();
    const Vector2 size = box.size();
    // The shorter side is taken as one cell. A block of 300x100 pixels has cells of 100, so "right
    // 2" drags it 200 pixels.
    const float cell = std::min(size.x, size.y);
    const float distance = cell * static_cast<float>(Number(c.args[2]));
    const std::string& dir = c.args[1];
    Vector2 step{0, 0};
    // Up is +1 here because pixels count y upwards, the reverse of the points written in scripts.
    if (dir == "left") step = {-1, 0};
    if (dir == "right") step = {1, 0};
    if (dir == "up") step = {0, 1};
    if (dir == "down") step = {0, -1};
    // The end is not held to the screen as in Drag; Centre has checked the start alone.
    Gesture(from, from + step * distance, kSwipeMoveFrames);
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::Drag(const ScenarioCommand& c) {
    const Vector2 from = FromTopLeft(Number(c.args[0]), Number(c.args[1]));
    const Vector2 to = FromTopLeft(Number(c.args[2]), Number(c.args[3]));
    if (Outcome why = OnScreen(from)) return why;
    // Both ends are checked before the press, so a bad end point cannot leave the pointer down
    // halfway.
    if (Outcome why = OnScreen(to)) return why;
    Gesture(from, to, FramesFor(Number(c.args[4])));
    return std::nullopt;
}

int ScenarioRunner::FramesFor(double seconds) const {
    const double step = host_.frameSeconds > 0 ? host_.frameSeconds : 1.0 / 60.0;
    // Rounds up: 0.5 seconds at 0.016 is 31.25, so 32 frames. The 1e-9 keeps a whole multiple that
    // came out slightly high from costing one more. At least 1, so a drag of 0 seconds still makes
    // its move.
    return std::max(1, static_cast<int>(std::ceil(seconds / step - 1e-9)));
}

// Tells a missing object, an inactive one and one without a place on screen apart, each with its
// own reason. box is written only on success; the edges may still lie off screen.
ScenarioRunner::Outcome ScenarioRunner::Box(const std::string& name, ScreenBox& box,
                                            bool blocksFirst) const {
    const platform::GameObject* o = Find(name, blocksFirst);
    if (!o) return Missing(name);
    if (Outcome why = Inactive(*o)) return why;
    const auto found = ScreenLocator::Locate(*host_.engine, *o);
    if (!found.box) return Quoted(o->name) + " has no place on screen: " + found.why;
    box = *found.box;
    return std::nullopt;
}

// Box, with the added demand that the middle can be touched; the edges may hang over the border.
// Mind the last two parameters, which stand in the reverse order of Box's.
ScenarioRunner::Outcome ScenarioRunner::Centre(const std::string& name, bool blocksFirst,
                                               ScreenBox& box) const {
    if (Outcome why = Box(name, box, blocksFirst)) return why;
    if (Outcome why = OnScreen(box.center())) return Quoted(name) + " is off screen: " + *why;
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::DragObject(const ScenarioCommand& c) {
    ScreenBox box;
    if (Outcome why = Centre(c.args[0], false, box)) return why;
    // The start is measured as the object stands now; the end is a script point and needs
    // converting.
    const Vector2 from = box.center();
    const Vector2 to = FromTopLeft(Number(c.args[1]), Number(c.args[2]));
    if (Outcome why = OnScreen(to)) return why;
    Gesture(from, to, FramesFor(Number(c.args[3])));
    return std::nullopt;
}

// Shared by press and press-object. It leaves the pointer down when the step ends, so that lines
// between press and release can look at the game in mid-drag.
ScenarioRunner::Outcome ScenarioRunner::Hold(Vector2 at) {
    // All gestures share one pointer id, so a second press would put down a pointer that is
    // already down.
    if (held_) return std::string("the pointer is held already: release it first");
    if (Outcome why = OnScreen(at)) return why;
    host_.engine->input.PointerDown(kPointerId, at);
    held_ = true;
    heldAt_ = at;
    Frame();
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::Press(const ScenarioCommand& c) {
    return Hold(FromTopLeft(Number(c.args[0]), Number(c.args[1])));
}

ScenarioRunner::Outcome ScenarioRunner::PressObject(const ScenarioCommand& c) {
    ScreenBox box;
    // Prefers blocks, as swipe-block does; tap and drag-object do not.
    if (Outcome why = Centre(c.args[0], true, box)) return why;
    return Hold(box.center());
}

ScenarioRunner::Outcome ScenarioRunner::MoveBy(const ScenarioCommand& c) {
    if (!held_) return std::string("no pointer is held: press first");
    // Offsets go as in screenshots (y down), in window points like every point.
    const double scale = host_.pixelsPerPoint > 0 ? host_.pixelsPerPoint : 1.0;
    // The offset counts from where the pointer is now, not from where it was pressed. At 2 pixels
    // per point, 10 and 20 move it 20 pixels right and 40 down, which is -40 in y.
    const Vector2 to = heldAt_ + Vector2{static_cast<float>(Number(c.args[0]) * scale),
                                         -static_cast<float>(Number(c.args[1]) * scale)};
    if (Outcome why = OnScreen(to)) return why;
    const Vector2 from = heldAt_;
    const int frames = FramesFor(Number(c.args[2]));
    for (int i = 1; i <= frames; ++i) {
        // Kept up to date with each move, so a later move-by or release goes on from where the
        // pointer really is.
        heldAt_ = Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
        host_.engine->input.PointerMove(kPointerId, heldAt_);
        Frame();
    }
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::Release(const ScenarioCommand&) {
    if (!held_) return std::string("no pointer is held: press first");
    // Lets go at the last position reached, so the release adds no movement of its own.
    host_.engine->input.PointerUp(kPointerId, heldAt_);
    held_ = false;
    Frame();
    return std::nullopt;
}

// Draws no frame, and as an expect- verb it may run after the quit it looks for.
ScenarioRunner::Outcome ScenarioRunner::ExpectQuit(const ScenarioCommand&) {
    if (QuitAsked()) return std::nullopt;
    return std::string("the game has not asked to quit");
}

ScenarioRunner::Outcome ScenarioRunner::ExpectOnScreen(const ScenarioCommand& c) {
    // As the first line of a script this would otherwise measure a scene that has not run a frame
    // yet.
    if (!drewFrame_) Frame();
    ScreenBox box;
    if (Outcome why = Box(c.args[0], box)) return why;
    const Vector2 screen = host_.engine->screenSize();
    constexpr float kSlack = 0.5f;  // pixels: rounding of the layout
    // On a screen 720 wide, a right edge at 720.4 passes and one at 720.6 fails.
    if (box.min.x >= -kSlack && box.min.y >= -kSlack && box.max.x <= screen.x + kSlack &&
        box.max.y <= screen.y + kSlack) {
        return std::nullopt;
    }
    auto at = [&](Vector2 p) {
        return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
               std::to_string(static_cast<int>(std::lround(screen.y - p.y))) + ")";
    };
    // y grows upwards in the box, so its top-left corner is min.x with max.y, and its bottom-right
    // is max.x with min.y.
    return Quoted(c.args[0]) + " spans " + at({box.min.x, box.max.y}) + " to " +
           at({box.max.x, box.min.y}) + " from the top-left, beyond the " +
           std::to_string(static_cast<int>(screen.x)) + "x" +
           std::to_string(static_cast<int>(screen.y)) + " screen";
}

ScenarioRunner::Outcome ScenarioRunner::ExpectApart(const ScenarioCommand& c) {
    if (!drewFrame_) Frame();
    ScreenBox a;
    ScreenBox b;
    if (Outcome why = Box(c.args[0], a)) return why;
    if (Outcome why = Box(c.args[1], b)) return why;
    constexpr float kSlack = 0.5f;  // pixels: edges that touch do not overlap
    // The shared stretch on this axis: spans of 0 to 100 and 90 to 150 give 10, spans with a gap
    // give a negative number.
    const float overlapX = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float overlapY = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    // Boxes overlap only when they do so on both axes, so one axis without a shared stretch is
    // enough to pass.
    if (overlapX <= kSlack || overlapY <= kSlack) return std::nullopt;
    return Quoted(c.args[0]) + " and " + Quoted(c.args[1]) + " overlap by " +
           std::to_string(static_cast<int>(std::lround(overlapX))) + "x" +
           std::to_string(static_cast<int>(std::lround(overlapY))) + " pixels";
}

ScenarioRunner::Outcome ScenarioRunner::Key(const ScenarioCommand& c) {
    platform::Input& input = host_.engine->input;
    // These two words have input calls of their own and are tested before the general key names.
    if (c.args[0] == "copy") {
        input.CopyKey();
    } else if (c.args[0] == "back") {
        input.BackKey();
    } else if (const std::optional<ScenarioKey> key = ScenarioScript::ParseKey(c.args[0])) {
        input.KeyDown({key->name, key->ctrl, key->shift, false});
    } else {
        return "unknown key " + Quoted(c.args[0]);
    }
    Frame();
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::Pad(const ScenarioCommand& c) {
    const std::optional<platform::PadButton> button = platform::Gamepad::FromName(c.args[0]);
    // An unknown name fails before any input is sent and before a frame is spent.
    if (!button) return "unknown gamepad button " + Quoted(c.args[0]);
    host_.engine->input.PadPress(*button);
    Frame();
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::PadStick(const ScenarioCommand& c) {
    // Written like SDL's axes and screen points: y grows downwards.
    host_.engine->input.PadStick(
        {static_cast<float>(Number(c.args[0])), -static_cast<float>(Number(c.args[1]))});
    // Nothing here centres the stick again; a script does so with "pad-stick 0 0".
    Frame();
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::Shot(const ScenarioCommand& c) {
    // There must be a drawn frame to save.
    if (!drewFrame_) Frame();
    const std::filesystem::path file(c.args[0]);
    if (file.has_parent_path()) {
        std::error_code ec;
        // A folder that exists already is no error, so repeated runs can write to the same place.
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return "cannot make the folder " + Quoted(file.parent_path().string());
    }
    // A host without a screenshot callback fails here too, so a script cannot pass without its
    // picture.
    if (!host_.saveScreenshot || !host_.saveScreenshot(file)) {
        return "the screenshot could not be written to " + Quoted(file.string());
    }
    return std::nullopt;
}

// Reads the active flags as they stand and draws no frame first, unlike the checks that measure
// boxes.
ScenarioRunner::Outcome ScenarioRunner::ExpectActive(const ScenarioCommand& c) {
    const platform::GameObject* o = Find(c.args[0]);
    if (!o) return Missing(c.args[0]);
    return Inactive(*o);
}

ScenarioRunner::Outcome ScenarioRunner::ExpectText(const ScenarioCommand& c) {
    const platform::GameObject* o = Find(c.args[0]);
    if (!o) return Missing(c.args[0]);
    if (Outcome why = Inactive(*o)) return why;  // a text nobody sees shows nothing
    const platform::Text* text = o->GetComponentInChildren<platform::Text>(false);
    if (!text) text = o->GetComponentInChildren<platform::Text>(true);
    if (!text) return Quoted(o->name) + " has no text";
    // The whole text must match exactly, while expect-no-text looks for a part of it.
    if (text->text == c.args[1]) return std::nullopt;
    return Quoted(o->name) + " shows " + Quoted(text->text);
}

// Every text a player could read now: active and enabled, not transparent, and with some of its
// rectangle inside the frame (a parked screen's texts are not read).
ScenarioRunner::Outcome ScenarioRunner::ExpectNoText(const ScenarioCommand& c) {
    if (!drewFrame_) Frame();
    const Vector2 screen = host_.engine->screenSize();
    for (const platform::Text* t : host_.engine->scenes.FindObjectsOfType<platform::Text>(false)) {
        if (!t->isActiveAndEnabled() || t->EffectiveColor().a <= 0) continue;
        if (t->text.find(c.args[0]) == std::string::npos) continue;
        const auto found = ScreenLocator::Locate(*host_.engine, t->gameObject());
        if (!found.box) continue;
        const ScreenBox& b = *found.box;
        // A box that just touches the border from outside shows nothing and is skipped; one pixel
        // inside is enough to count.
        if (b.max.x <= 0 || b.max.y <= 0 || b.min.x >= screen.x || b.min.y >= screen.y) continue;
        if (b.size().x <= 0 || b.size().y <= 0) continue;
        // The first readable match ends the search and is named in the failure.
        return Quoted(t->gameObject().name) + " shows " + Quoted(t->text);
    }
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::ExpectState(const ScenarioCommand& c) {
    // Without a provider the check fails, so a missing hookup cannot pass for the right state.
    if (!stateProvider_) return "no game state is known: nothing registered a state provider";
    const std::string state = stateProvider_();
    if (state == c.args[0]) return std::nullopt;
    return "the game state is " + state;
}

ScenarioRunner::Outcome ScenarioRunner::ExpectLog(const ScenarioCommand& c) {
    // capture_ is null until Run has made it.
    if (capture_ && capture_->Contains(c.args[0])) return std::nullopt;
    return "no log line since the start contains " + Quoted(c.args[0]);
}

// The network does not follow the manual clock, so this waits in real time: one frame per frame
// time, woken early when another thread writes the line.
ScenarioRunner::Outcome ScenarioRunner::WaitLog(const ScenarioCommand& c) {
    const std::string& text = c.args[0];
    const double seconds = Number(c.args[1]);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(seconds));
    // At 0.016 seconds per frame this is 16 ms. Very short frames would round to 0, so at least 1
    // ms keeps the loop from spinning.
    const auto pace =
        std::chrono::milliseconds(std::max(1L, std::lround(host_.frameSeconds * 1000)));
    long frames = 0;
    std::uint64_t next = 0;  // each line is looked at once, however many lines a flood brings
    // A first look without waiting: a line logged earlier in the run counts and costs no frame.
    bool found = capture_->WaitFor(text, std::chrono::milliseconds(0), next);
    while (!found) {
        // Tested after the search, so even 0 seconds finds a line that is already there.
        if (std::chrono::steady_clock::now() >= deadline) {
            return "no log line containing " + Quoted(text) + " within " + c.args[1] +
                   " seconds (" + std::to_string(frames) + " frames)";
        }
        // Fails on its own, where wait just breaks off: the line awaited has not come, and no more
        // frames will bring it.
        if (host_.shouldStop && host_.shouldStop()) return "the game stopped while waiting";
        Frame();
        ++frames;
        // The wait doubles as the pause between frames: it lasts at most one frame time and ends
        // early when the line arrives.
        found = capture_->WaitFor(text, pace, next);
    }
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::ExpectPref(const ScenarioCommand& c) {
    const platform::PlayerPrefs& prefs = host_.engine->prefs;
    const std::string& key = c.args[0];
    const std::string& want = c.args[1];
    // Asked first, so an unset key is not reported as a wrong value.
    if (!prefs.HasKey(key)) return "the preference " + Quoted(key) + " is not set";
    const auto number = ScenarioScript::ParseNumber(want);
    // Only whole numbers within int range are tried as integers, which keeps the cast below in
    // range. "1.5" goes straight to the text comparison.
    if (number && *number == std::floor(*number) && std::abs(*number) <= INT_MAX) {
        // Two different defaults tell an integer from a text stored under the key.
        const int a = prefs.GetInt(key, INT_MIN);
        const int b = prefs.GetInt(key, INT_MAX);
        // A stored 7 comes back as 7 both times. A stored text gives back the two defaults, which
        // differ, and the check moves on to the text comparison, where a text "7" still matches.
        if (a == b) {
            if (a == static_cast<int>(*number)) return std::nullopt;
            return "the preference " + Quoted(key) + " is " + std::to_string(a);
        }
    }
    // A marker used as the default: getting it back means the key, known to exist, holds no text.
    const std::string none = "\x01";
    const std::string got = prefs.GetString(key, none);
    if (got == none) return "the preference " + Quoted(key) + " holds an integer";
    if (got == want) return std::nullopt;
    return "the preference " + Quoted(key) + " is " + Quoted(got);
}

ScenarioRunner::Outcome ScenarioRunner::ExpectNoPref(const ScenarioCommand& c) {
    if (!host_.engine->prefs.HasKey(c.args[0])) return std::nullopt;
    return "the preference " + Quoted(c.args[0]) + " is set";
}

ScenarioRunner::Outcome ScenarioRunner::Quit(const ScenarioCommand&) {
    // Only sets the flag: Run counts this command as done and then leaves its loop. The game
    // itself is not asked to quit.
    quit_ = true;
    return std::nullopt;
}

}  // namespace vexlo::app
