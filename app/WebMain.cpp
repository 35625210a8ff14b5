// vexlo in a browser page, in place of main.cpp. The page's query is the command line (page.js
// turns ?play=0:0&script=URL into --play 0:0 --script FILE), and the browser hands out the
// frames: main starts the game and returns, and each display frame runs one of the game's
// frames. A scenario runs on a thread of its own while the page goes on drawing (in a build
// without threads, all at once before the page draws again); its result line goes to the
// console and into the page's title, "vexlo: passed" or "vexlo: failed: FILE:LINE: ...".
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ScenarioThread.h"
#include "flow/ManagerStateGame.h"
#include "platform/input/Input.h"
#include "platform/os/Application.h"
#include "platform/os/Clipboard.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/web/BrowserClipboard.h"
#include "platform/web/BrowserFrames.h"
#include "platform/web/BrowserPage.h"

namespace {

using vexlo::app::GameApp;
using vexlo::app::ScenarioRunner;
using vexlo::platform::web::BrowserFrames;
using vexlo::platform::web::BrowserPage;

// The game of this page; the browser calls into it long after main returned. Null until it
// runs and again once it has ended.
GameApp* gGame = nullptr;
// Set while a scenario drives the game: the page's own back key then stays out of its way.
bool gScripted = false;

void End(int status, const std::string& title = {}) {
    delete gGame;  // saves what is unsaved and closes the audio device
    gGame = nullptr;
    BrowserPage::Ended(status, title);
}

// The result line on the console, the game ended, and the result in the page's title.
void Report(const ScenarioRunner::Result& result) {
    const std::string line = gGame->ResultLine(result);
    (result.passed ? std::cout : std::cerr) << line << std::endl;
    End(result.passed ? 0 : 1, result.passed ? "vexlo: passed" : "vexlo: failed: " + line);
}

void RunScenario(GameApp& game, const std::filesystem::path& file) {
    if (!BrowserPage::HasThreads()) {
        Report(game.MakeScenarioRunner(game.ScenarioHost())->RunFile(file));
        return;
    }
    auto thread = std::make_shared<vexlo::app::ScenarioThread>(
        game.ScenarioHost(), [&game, file](ScenarioRunner::Host host) {
            return game.MakeScenarioRunner(std::move(host))->RunFile(file);
        });
    BrowserFrames::Run([thread]() mutable {
        thread->Serve();
        const std::optional<ScenarioRunner::Result> result = thread->Result();
        if (!result) return true;
        thread.reset();  // joins the finished thread before the game goes
        Report(*result);
        return false;
    });
}

}  // namespace

extern "C" {

// The browser's back button (page.js keeps one history entry of its own to catch it): the
// game's back key.
EMSCRIPTEN_KEEPALIVE void vexlo_back_key() {
    if (gGame && !gScripted) gGame->engine().input.BackKey();
}

// The game's state by name ("MainMenu", ...; "Splash" while the splash, which has none, is up),
// for the page's tests; "" before and after the game.
EMSCRIPTEN_KEEPALIVE const char* vexlo_state() {
    if (!gGame || gScripted) return "";
    const vexlo::platform::GameObject* slider = gGame->engine().scenes.Find("loadingSlider");
    if (slider && slider->activeInHierarchy()) return "Splash";
    using vexlo::flow::ManagerStateGame;
    return ManagerStateGame::StateName(ManagerStateGame::CurrentState);
}

}  // extern "C"

int main(int argc, char** argv) {
    vexlo::app::AppOptions options;
    if (auto status = vexlo::app::ParseCommandLine(argc, argv, options)) {
        BrowserPage::Ended(*status);
        return *status;
    }
    try {
        gGame = new GameApp(options);
        if (std::optional<int> status = gGame->Start()) {
            End(*status);
            return *status;
        }
    } catch (const std::exception& e) {
        std::cerr << "vexlo: " << e.what() << "\n";
        End(1);
        return 1;
    }
    gGame->engine().application.SetLauncher(BrowserPage::OpenLink);
    static vexlo::platform::web::BrowserClipboard clipboard;  // SDL has none in a page
    gGame->engine().clipboard.Attach(&clipboard);
    BrowserPage::Started();
    if (options.script) {
        gScripted = true;
        RunScenario(*gGame, *options.script);
        return 0;
    }
    BrowserFrames::Run([] {
        if (gGame->RunFrame()) return true;
        End(gGame->StopStatus());
        return false;
    });
    return 0;
}
