// Finding the listener that receives the win.
#include "play/GameWinListener.h"

#include "levels/GameData.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace vexlo::play {

GameWinListener* GameWinListener::Main() {
    return dynamic_cast<GameWinListener*>(levels::GameData::getInstance().main.get());
}

GameWinListener* GameWinListener::MainOrTestScene(const platform::SceneManager& scenes) {
    if (GameWinListener* main = Main()) return main;
    const platform::GameObject* testCube = scenes.Find("testCube");
    if (!testCube) return nullptr;
    for (const auto& c : testCube->components()) {
        if (auto* listener = dynamic_cast<GameWinListener*>(c.get())) return listener;
    }
    return nullptr;
}

}  // namespace vexlo::play
