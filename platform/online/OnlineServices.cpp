// The per-engine registry of online services.
#include "platform/online/OnlineServices.h"

#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"

namespace vexlo::platform::online {

// Finds the registry by searching the engine's scenes for its component, so nothing global is kept
// and each engine has its own.
OnlineServices* OnlineServices::Of(const Engine& engine) {
    return engine.scenes.FindObjectOfType<OnlineServices>();
}

OnlineServices& OnlineServices::Install(Engine& engine) {
    GameObject& object = engine.scenes.CreateGameObject(kObjectName);
    engine.scenes.DontDestroyOnLoad(object);
    return object.AddComponent<OnlineServices>();
}

void OnlineServices::Update() {
    // A tick must not add to the list, since growth would invalidate this loop.
    for (const auto& tick : ticks) tick();
}

}  // namespace vexlo::platform::online
