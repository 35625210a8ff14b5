// What the board calls when a level is won: the game scene controller implements gameWin(), and
// the board finds it through GameData.main (or, in the editor's test view, on the "testCube"
// object). While the editor's test level is played (GameData.isTesting) a win goes only to the
// test view: the game scene controller would store a best count and progress for whatever pack
// level is current, and report it. Depends on platform/ and state/GameData only.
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
    // The listener on "testCube", or nullptr.
    static GameWinListener* TestScene(const platform::SceneManager& scenes);

    // Where a cleared level's win goes: while GameData.isTesting the test view's listener
    // (none: logged only); otherwise Main(), then with testSceneFallback the test scene's
    // (the drag mode's rule). False when nobody took it.
    static bool DispatchWin(const platform::SceneManager& scenes, bool testSceneFallback);
};

}  // namespace vexlo::play
