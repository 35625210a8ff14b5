// Starting the test level when the test view is shown.
#include "editor/EditorTest.h"

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"

namespace vexlo::editor {

void EditorTest::OnEnable() {
    StartCoroutine(StartTestLevel());
}

platform::Routine EditorTest::StartTestLevel() {
    co_await platform::WaitForNextFrame{};
    if (!builder) {
        if (platform::GameObject* o = engine().scenes.Find("vexlo")) {
            builder = o->GetComponent<play::vexlo>();
        }
    }
    state::GameManager::getInstance().init(engine().prefs);
    state::GameData& data = state::GameData::getInstance();
    data.isLock.Clear();
    play::vexlo* b = builder.get();
    if (!b) co_return;
    b->clear(false);
    data.isTesting = true;
    b->init();
}

}  // namespace vexlo::editor
