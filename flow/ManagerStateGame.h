// The app state machine: which screen the player is on (set by the screens as their slides
// end) and what the back key does there. The key goes first to the topmost owner of the input
// (flow::InputStack: an open popup or panel closes, an ad keeps it, a slide into or out of a
// level makes it wait); only with none does the state decide: arm and then confirm quitting in
// the main menu, slide back to the menu from the level selection, pause a level, leave a won
// level. It lives on an object kept across scene loads, made with the splash; the back key
// counts only once the splash has handed over. Depends on platform/ and the flow screens.
#pragma once

#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::flow {

class ManagerStateGame : public platform::Clonable<ManagerStateGame> {
  public:
    enum class GameState { MainMenu = 0, LevelSelection = 1, GamePlay = 2, CompletedLevel = 3 };

    static constexpr const char* kMainMenuPath = "vexlo/GameLevel/MainMenu";
    static constexpr float kExitWindow = 3;  // seconds in which a second back press quits

    static inline platform::Handle<ManagerStateGame> Instance;
    static inline GameState CurrentState = GameState::MainMenu;

    bool isGameStarted = false;  // the splash has handed over
    bool isPrepareExit = false;  // a first back press in the main menu is waiting for a second
    float timeWaiting = 0;       // seconds left of that window

    static const char* StateName(GameState state);
    static std::string_view CurrentStateName() { return StateName(CurrentState); }

    // The end of the splash: the main menu loads (replacing the splash) and the game starts.
    void LoadingGame();
    // What the back key does in the current state, when no owner of the input takes it.
    void OnEscapeEvent();

  protected:
    void Awake() override { Instance = this; }
    void Update() override;
};

}  // namespace vexlo::flow
