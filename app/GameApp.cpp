// GameApp: one session of engine, backend and frame loop, opening on the splash (a level with
// --play, the demo scene with --demo).
#include "app/GameApp.h"

#include <cctype>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/AssetsCheck.h"
#include "app/Interrupts.h"
#include "app/WindowMemory.h"
#include "flow/LevelMenu.h"
#include "flow/ManagerStateGame.h"
#include "platform/backend/FrameLoop.h"
#include "platform/online/OnlineServices.h"
#include "platform/online/OnlineSession.h"
#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/os/TextResources.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/BackendFactory.h"
#include "platform/sdl/MessageBox.h"
#include "play/GameController.h"
#include "scenes/DemoScene.h"
#include "scenes/GameScene.h"
#include "scenes/LevelEditorScene.h"
#include "scenes/LevelMenuScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ServiceObjects.h"
#include "scenes/SplashScene.h"
#include "scenes/StartProblemScene.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/PrefKeys.h"

namespace vexlo::app {

// Everything one run owns, torn down in reverse order (frame loop before backend and engine).
class Session {
  public:
    // Runs one session of the program: it checks the assets, builds a Session of engine, backend
    // and frame loop, opens the first scene, then draws frames until a close, a signal or the end
    // of a scenario. Start must have succeeded before the frame, engine and scenario methods are
    // called, since they dereference session_. A scenario reaches the session through the
    // callbacks of ScenarioHost. A refused assets folder takes a side path, where a short-lived
    // second Session shows the reason in a window.
    Session(const AppOptions& options, const std::filesystem::path& assets)
        : engine(EngineOptionsFor(options, assets)), sprites(assets / "art") {}

    // Builds the backend first, then the loop on top of it, then the services. On false, backend
    // and loop are still null and the Session must not be used to run frames.
    bool Start(const AppOptions& options, const std::filesystem::path& assets) {
        platform::BackendOptions b;
        b.headless = options.headless;
        b.size = options.size;
        // A scenario wants the asked frame size exactly, so its screenshots compare; a player's
        // window opens as it was left.
        b.fitToDesktop = !options.script;
        // The remembered size applies to a player's window alone: an explicit --size wins, and
        // headless and scenario runs keep options.size. With nothing remembered, options.size
        // stands too.
        if (!options.headless && !options.script && !options.sizeGiven) {
            if (auto kept = WindowMemory::Load(engine.prefs)) b.size = *kept;
        }
        b.scale = options.scale;
        b.appId = VEXLO_APP_ID;
        b.artDirectory = assets / "art";
        b.checkFrames = options.checkFrames;
        backend = platform::sdl::CreateBackend(b);
        if (!backend) return false;
        // The loop is handed the engine, the backend and the sprites, which is why it is declared
        // after them and destroyed before them.
        loop = std::make_unique<platform::FrameLoop>(engine, *backend, &sprites);
        StartServices(options);
        return true;
    }

    // Declared before the engine, so the services close after the scenes that use them.
    std::unique_ptr<platform::online::OnlineSession> online;
    // The resolved settings, kept for GameApp::Start, which passes them to AddServiceObjects.
    platform::online::ServiceSettings services;
    platform::Engine engine;
    platform::SpriteLibrary sprites;
    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::FrameLoop> loop;

  private:
    void StartServices(const AppOptions& options) {
        auto settings = platform::online::ServiceSettings::Load(
            platform::online::ServiceSettings::FilePathFor(options.dataDir));
        // Applied after the file is loaded and before the settings are resolved, so a flag beats
        // the file's value.
        settings.OverrideWith(options.services);
        services = scenes::ResolveServiceSettings(settings);
        online =
            std::make_unique<platform::online::OnlineSession>(engine, services, options.dataDir);
    }

    // Static because the constructor calls it in its initializer list, when the members are not
    // yet built.
    static platform::EngineOptions EngineOptionsFor(const AppOptions& options,
                                                    const std::filesystem::path& assets) {
        platform::EngineOptions e;
        e.dataDir = options.dataDir;
        // The window's width and height lie in the same preferences as the game's own keys, so
        // they have to count as known as well.
        e.knownPrefKey = [](std::string_view key) {
            return state::PrefKeys::IsGameKey(key) || key == WindowMemory::kWidthKey ||
                   key == WindowMemory::kHeightKey;
        };
        e.assetsDir = assets;
        e.screenSize = options.size;
        if (options.UsesManualClock()) {
            e.clock = std::make_unique<platform::ManualClock>(options.fixedDt);
        } else {
            e.clock = std::make_unique<platform::RealClock>();
        }
        return e;
    }
};

namespace {

// The leaderboard sign-in starts once per run, on the first frame after saved progress is
// loaded (whichever screen runs GameManager.init), so the first report carries the real count.
void StartSignIn(Session& session) {
    platform::online::OnlineServices* services =
        platform::online::OnlineServices::Of(session.engine);
    // Without services on the engine there is no tick list to join, and the run goes on without
    // sign-in.
    if (!services) return;
    platform::online::Leaderboard* board = &session.online->leaderboard();
    // The started flag lives in the closure itself, so it belongs to this session. The tick stays
    // in the list after the sign-in and returns at once. It holds a plain pointer to the
    // leaderboard, which session.online owns.
    services->ticks.push_back([board, started = false]() mutable {
        if (started || !state::GameManager::inited) return;
        started = true;
        state::GameManager::getInstance().initGameCenter(board);
    });
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

std::filesystem::path GameApp::AssetsFolder(const AppOptions& options) {
    // A folder given by option is taken even when it is wrong, so that the check names it rather
    // than a searched folder quietly taking its place.
    if (!options.assetsDir.empty()) return options.assetsDir;
    return platform::TextResources::FindAssetsDirectory();
}

int GameApp::Run() {
    if (std::optional<int> status = Start()) return *status;
    if (options_.script) return RunScenario();
    return RunUntilClosed(*session_);
}

std::optional<int> GameApp::Start() {
    // Set before the steps that may log, so --verbose covers the start as well.
    platform::Log::SetConsoleLevel(options_.verbose ? platform::Log::Level::Debug
                                                    : platform::Log::Level::Warning);
    Interrupts::Install();  // before SDL starts: it then leaves these signals to us
    const std::filesystem::path assets = AssetsFolder(options_);
    // Comes before the Session is built, so a refused folder opens no game window.
    if (auto problem = AssetsCheck::Problem(assets)) return RefuseToStart(*problem);
    session_ = std::make_unique<Session>(options_, assets);
    if (!session_->Start(options_, assets)) {
        // A Session whose backend failed has no loop, and the other methods would dereference it.
        session_.reset();
        std::cerr << "vexlo: the " << (options_.headless ? "headless backend" : "window")
                  << " could not start (see the log above)\n";
        return 1;
    }
    OpenFirstScene(session_->engine);
    // The demo and the level editor (an authoring tool) run without ads and sign-in.
    if (!options_.demo && !options_.editor) {
        // Must precede StartSignIn, which gives up when it finds no services on the engine.
        scenes::AddServiceObjects(session_->engine, session_->services);
        StartSignIn(*session_);
    }
    return std::nullopt;
}

// The stop tests come before the frame: a quit asked during one frame lets it finish, and the next
// call returns false. Unlike RunUntilClosed it does not wait for work, since the host sets the
// pace.
bool GameApp::RunFrame() {
    if (session_->loop->ShouldStop() || Interrupts::Signal() != 0) return false;
    session_->loop->RunFrame();
    return true;
}

int GameApp::StopStatus() const {
    if (const int signal = Interrupts::Signal()) {
        std::cerr << "vexlo: stopped by " << Interrupts::Name(signal) << "\n";
        // The shell convention for a run ended by a signal: SIGINT (2) gives 130, SIGTERM (15)
        // gives 143.
        return 128 + signal;
    }
    return 0;
}

platform::Engine& GameApp::engine() {
    return session_->engine;
}

int GameApp::RefuseToStart(const std::string& problem) {
    std::string detail = problem +
                         ". Give the game's assets folder with --assets DIR or the "
                         "VEXLO_ASSETS environment variable.";
    // Built before detail is capitalised below: here the reason follows a colon, while in the
    // window it opens the text.
    const std::string message = "vexlo cannot start: " + detail;
    std::cerr << message << "\n";
    // A box would wait for somebody to dismiss it, so unattended runs get the stderr line alone.
    if (options_.headless || options_.script) return 1;
    // Desktops without a message-box service (no zenity, no X core fonts) get the reason in
    // the game's own window, which needs no assets.
    if (!platform::sdl::MessageBox::ShowError("vexlo cannot start", message)) {
        // A separate Session with an empty assets path; session_ is still null at this point. It
        // closes at the end of this block.
        Session session(options_, "");
        if (session.Start(options_, "")) {
            // toupper needs a value in the range of unsigned char, hence the inner cast.
            detail[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(detail[0])));
            scenes::RegisterStartProblemScene(session.engine,
                                              detail + "\n\nPress Escape or close the window.");
            session.engine.scenes.LoadScene(scenes::kStartProblemSceneName);
            // The result is dropped: however this window closes, the start was refused and the
            // status stays 1.
            RunUntilClosed(session);
        }
    }
    return 1;
}

// Takes the session as a parameter because RefuseToStart runs its own through here, not session_.
int GameApp::RunUntilClosed(Session& session) {
    while (!session.loop->ShouldStop() && Interrupts::Signal() == 0) {
        session.loop->WaitForWork();
        session.loop->RunFrame();
    }
    // Stored while the session's preferences are still open. RunScenario does not pass here, so a
    // scenario leaves the player's remembered size alone.
    if (auto points = session.backend->WindowPoints()) {
        WindowMemory::Store(session.engine.prefs, *points);
    }
    return StopStatus();
}

void GameApp::OpenFirstScene(platform::Engine& engine) const {
    // A static of GameController, so it is set before the first scene loads and could start a
    // search.
    play::GameController::hintHoldSeconds = options_.hintDelay;
    // The scenes are registered whichever one opens, because LoadScene asks for them by name.
    scenes::RegisterDemoScene(engine);
    scenes::RegisterSplashScene(engine);
    scenes::RegisterMainMenuScene(engine);
    scenes::RegisterLevelMenuScene(engine);
    scenes::RegisterGameScene(engine);
    scenes::RegisterLevelEditorScene(engine);
    if (options_.demo) {
        engine.scenes.LoadScene(scenes::kDemoSceneName);
        return;
    }
    if (options_.editor) {
        engine.scenes.LoadScene(scenes::kLevelEditorSceneName);
        return;
    }
    if (options_.play) {
        // The command line has refused levels the game does not have. The screens come up as
        // in a normal run, and the level selection opens the level at once: back and quit
        // lead to its grid.
        flow::LevelMenu::openOnStart = std::make_pair(options_.play->pack, options_.play->level);
        // Skips the splash; openOnStart has to be set before this load.
        engine.scenes.LoadScene(scenes::kMainMenuSceneName);
        return;
    }
    engine.scenes.LoadScene(scenes::kSplashSceneName);
}

ScenarioRunner::Host GameApp::ScenarioHost() {
    // The callbacks below capture this reference, so neither the host nor a runner made from it
    // may be used after session_ is gone.
    Session& session = *session_;
    ScenarioRunner::Host host;
    host.engine = &session.engine;
    host.runFrame = [&session] { session.loop->RunFrame(); };
    host.saveScreenshot = [&session](const std::filesystem::path& file) {
        return session.backend->SaveScreenshot(file);
    };
    // Covers each reason to stop, a quit asked by the game included. interruption below names just
    // the causes from outside, which fail a scenario on the spot.
    host.shouldStop = [&session] {
        return session.loop->ShouldStop() || Interrupts::Signal() != 0;
    };
    host.interruption = [&session]() -> std::optional<std::string> {
        if (const int signal = Interrupts::Signal()) return Interrupts::Name(signal);
        if (session.backend->IsCloseRequested()) return "closing the window";
        return std::nullopt;
    };
    // Turns the seconds in drag commands into frames and paces wait-log.
    host.frameSeconds = options_.fixedDt;
    host.pixelsPerPoint = session.backend->PixelsPerPoint();
    return host;
}

std::unique_ptr<ScenarioRunner> GameApp::MakeScenarioRunner(ScenarioRunner::Host host) const {
    auto runner = std::make_unique<ScenarioRunner>(std::move(host));
    runner->SetStateProvider(
        [] { return std::string(flow::ManagerStateGame::CurrentStateName()); });
    // Set second so that a provider given to GameApp takes the place of the default one.
    if (stateProvider_) runner->SetStateProvider(stateProvider_);
    return runner;
}

std::string GameApp::ResultLine(const ScenarioRunner::Result& result) const {
    // Dereferences the option, so this may be called only for a run with a scenario.
    const std::string file = options_.script->string();
    if (!result.passed) return ScenarioRunner::Describe(*result.failure, file);
    // Asked only once the commands have passed: a failed command is the more direct news.
    if (const int bad = session_->backend->FrameMismatches(); bad > 0) {
        return file + ": " + std::to_string(bad) +
               " frames drawn where they changed differ from the same frames drawn whole";
    }
    return file + ": passed (" + std::to_string(result.commandsRun) + " commands, " +
           std::to_string(session_->engine.time.frameCount) + " frames)";
}

int GameApp::RunScenario() {
    const ScenarioRunner::Result result =
        MakeScenarioRunner(ScenarioHost())->RunFile(*options_.script);
    // The same two conditions as in ResultLine, so the line, its stream and the status agree: a
    // passed script with 3 differing frames goes to stderr and gives 1.
    const bool passed = result.passed && session_->backend->FrameMismatches() == 0;
    (passed ? std::cout : std::cerr) << ResultLine(result) << "\n";
    return passed ? 0 : 1;
}

}  // namespace vexlo::app
