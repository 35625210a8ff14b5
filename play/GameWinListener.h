// What the board calls when a level is won: the game scene controller implements gameWin(), and
// the board finds it through GameData.main (or, in the editor's test scene, on the "testCube"
// object). Depends on platform/ and state/GameData only.
#pragma once

namespace vexlo::platform {
class SceneManager;
}

namespace vexlo::play {

class GameWinListener {
  public:
    virtual ~GameWinListener() = default;
    // The level has been cleared: effects, progress, the win panel.
    virtual void gameWin() = 0;

    // The listener behind GameData.main, or nullptr when it is unset or implements none.
    static GameWinListener* Main();
    // Main(), else a listener component on the scene object "testCube", else nullptr.
    static GameWinListener* MainOrTestScene(const platform::SceneManager& scenes);
};

}  // namespace vexlo::play
