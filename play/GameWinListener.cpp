// Finding the listener that receives the win.
#include "play/GameWinListener.h"

#include "platform/os/Log.h"
#include "state/GameData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::play {

GameWinListener* GameWinListener::Main() {
    // The cast gives nullptr both when main is empty and when it doesn't implement
    // GameWinListener, so callers must check.
    return dynamic_cast<GameWinListener*>(state::GameData::getInstance().main.get());
}

GameWinListener* GameWinListener::MainOrTestScene(const platform::SceneManager& scenes) {
    if (GameWinListener* main = Main()) return main;
    return TestScene(scenes);
}

// While isTesting is set, the win goes to the test view alone, whatever testSceneFallback says.
// The result tells whether a listener was called; LevelClear passes false and warns on a false
// result outside testing.
bool GameWinListener::DispatchWin(const platform::SceneManager& scenes, bool testSceneFallback) {
    GameWinListener* listener = nullptr;
    if (state::GameData::getInstance().isTesting) {
        listener = TestScene(scenes);
        if (!listener) platform::Log::Info("Test level cleared; no test view takes the win");
    } else {
        listener = testSceneFallback ? MainOrTestScene(scenes) : Main();
    }
    if (listener) listener->gameWin();
    return listener != nullptr;
}

GameWinListener* GameWinListener::TestScene(const platform::SceneManager& scenes) {
    const platform::GameObject* testCube = scenes.Find("testCube");
    if (!testCube) return nullptr;
    for (const auto& c : testCube->components()) {
        // The cast finds the interface on a component of any class; the first match in component
        // order takes the win alone.
        if (auto* listener = dynamic_cast<GameWinListener*>(c.get())) return listener;
    }
    return nullptr;
}

}  // namespace vexlo::play
