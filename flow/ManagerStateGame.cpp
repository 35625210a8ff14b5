// App states and the back key.
#include "flow/ManagerStateGame.h"

#include <string>

#include "flow/InputStack.h"
#include "flow/LevelMenu.h"
#include "flow/MainScript.h"
#include "flow/NotificationController.h"
#include "flow/WinPanel.h"
#include "frontend/Localization.h"
#include "platform/input/Input.h"
#include "platform/os/Application.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"

namespace vexlo::flow {

namespace {

// The app state belongs to the live engine: the next one starts in the main menu.
[[maybe_unused]] const bool kResetWithEngine = platform::Engine::AddStaticReset(
    [] { ManagerStateGame::CurrentState = ManagerStateGame::GameState::MainMenu; });

}  // namespace

// Returns string literals, which live as long as the program, so the view that CurrentStateName
// builds on the result never dangles.
const char* ManagerStateGame::StateName(GameState state) {
    switch (state) {
        case GameState::MainMenu:
            return "MainMenu";
        case GameState::LevelSelection:
            return "LevelSelection";
        case GameState::GamePlay:
            return "GamePlay";
        case GameState::CompletedLevel:
            return "CompletedLevel";
    }
    return "Unknown";
}

// The load is only started here. The state and isGameStarted are set at once, without waiting for
// the menu to appear.
void ManagerStateGame::LoadingGame() {
    engine().scenes.LoadSceneAsync(kMainMenuPath);
    CurrentState = GameState::MainMenu;
    isGameStarted = true;
}

void ManagerStateGame::Update() {
    platform::Engine& e = engine();
    if (e.input.GetBackKeyDown() && isGameStarted) {
        // Time runs at normal speed again before anyone handles the press, even when an input
        // owner takes it. Whatever handles the press can still set another scale, because this
        // comes first.
        e.time.timeScale = 1;
        platform::Log::Debug(std::string("XXXXXXXXX Current state: ") + StateName(CurrentState));
        if (!InputStack::Shared().Back()) OnEscapeEvent();
    }
    // This runs after the key handling, so the frame that arms the window already counts against
    // it: with 3 seconds set and a frame of 0.02, 2.98 are left. The countdown does not depend on
    // CurrentState.
    if (isPrepareExit) {
        timeWaiting -= e.time.deltaTime;
        if (timeWaiting < 0) isPrepareExit = false;
    }
}

void ManagerStateGame::OnEscapeEvent() {
    switch (CurrentState) {
        case GameState::MainMenu:
            if (isPrepareExit) {
                platform::Log::Debug("XXXXXXX Quit Game :(((");
                engine().application.Quit();
                return;
            }
            // The window is armed before the notice is looked up, so a second press quits even
            // when there is no notification controller.
            timeWaiting = kExitWindow;
            isPrepareExit = true;
            if (NotificationController* n = NotificationController::Instance())
                n->ShowNoti(frontend::Localization::Get("notiQuit"), kExitWindow);
            return;
        case GameState::LevelSelection:
            // A handle whose screen is gone gives null, and the press then does nothing.
            if (LevelMenu* menu = LevelMenu::Instance.get()) menu->backMain();
            return;
        case GameState::GamePlay:
            if (MainScript* main = MainScript::Instance.get()) main->ShowPausePanel();
            return;
        case GameState::CompletedLevel:
            if (MainScript* main = MainScript::Instance.get()) {
                if (WinPanel* panel = main->GetWinPanel()) panel->OnBackHandler();
            }
            return;
    }
}

}  // namespace vexlo::flow
