// The vexlo program: checks the assets folder (refusing to start, with a message box in a window
// and a line on stderr, when it is missing or wrong), builds the engine, the backend (window or
// headless), the frame loop and the scenes, opens the game at the splash (or, with --play
// PACK:LEVEL, on that level with the menus loaded behind it; --demo shows the demo scene,
// --editor the level editor), then either runs frames until the player quits (or
// SIGINT/SIGTERM) or runs a scenario and reports it. The preference file lives in the data
// folder (PlayerPrefs::FilePathFor). Depends on platform/, platform/sdl/ (through
// BackendFactory), scenes/ and ScenarioRunner.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"

namespace vexlo::platform {
class Engine;
}

namespace vexlo::app {

class Session;

class GameApp {
  public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs until quit (or to the end of the scenario); the process exit status.
    int Run();

    // Run's steps, for a host that hands out the frames itself (the browser page).
    // Builds the session and opens the first scene: none to go on, else the exit status.
    std::optional<int> Start();
    // One frame; false once the run should end (quit asked, window closed, a signal).
    bool RunFrame();
    // The exit status of a run whose frames ended.
    int StopStatus() const;
    // The scenario runner's host on the started session (frames, screenshots, stop checks).
    ScenarioRunner::Host ScenarioHost();
    // A runner on host that answers expect-state from the game.
    std::unique_ptr<ScenarioRunner> MakeScenarioRunner(ScenarioRunner::Host host) const;
    // The result as one line: "FILE: passed (N commands, F frames)" or "FILE:LINE: ...: why".
    std::string ResultLine(const ScenarioRunner::Result& result) const;
    // The started session's engine.
    platform::Engine& engine();

    // Answers expect-state in scenarios.
    void SetStateProvider(ScenarioRunner::StateProvider provider) {
        stateProvider_ = std::move(provider);
    }

    // The assets folder to use: the option when given, else the searched one.
    static std::filesystem::path AssetsFolder(const AppOptions& options);

  private:
    void OpenFirstScene(platform::Engine& engine) const;
    // Says why on stderr and, when a window was wanted, in a message box (or the window itself
    // when the desktop shows no boxes); the exit status.
    int RefuseToStart(const std::string& problem);
    int RunScenario();
    int RunUntilClosed(Session& session);

    AppOptions options_;
    ScenarioRunner::StateProvider stateProvider_;
    std::unique_ptr<Session> session_;
};

}  // namespace vexlo::app
