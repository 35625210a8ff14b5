// The app state machine: which screen the player is on (set by the screens as their slides
// end) and what the back key does there: arm and then confirm quitting in the main menu, slide
// back to the menu from the level selection, pause a level, leave a won level. It lives on an
// object kept across scene loads, made with the splash; the back key counts only once the
// splash has handed over. A back press while the game screen slides in or out is ignored (the
// slide would leave the screens half way). Depends on platform/ and the flow screens.
#pragma once

#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/tween/TweenArgs.h"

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
    // What the back key does in the current state.
    void OnEscapeEvent();

    // The slide between the level selection and the game screen whose end the back key waits
    // for: clickLevel, continueLevel and the quit action register theirs.
    static void SetGameSlide(platform::TweenId slide) { gameSlide_ = slide; }
    static bool IsGameSliding(const platform::Engine& engine);

  protected:
    void Awake() override { Instance = this; }
    void Update() override;

  private:
    static inline platform::TweenId gameSlide_;
};

}  // namespace vexlo::flow
