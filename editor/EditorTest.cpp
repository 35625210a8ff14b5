// Starting the test level when the test view is shown.
#include "editor/EditorTest.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"

namespace vexlo::editor {

void EditorTest::OnEnable() {
    StartCoroutine(StartTestLevel());
}

// The builder is looked up only while its handle is empty. Without one the routine ends before
// isTesting is set.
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
    // A missing width counts as 0, for which ShiftFor gives no shift.
    PlaceBoard(data.testData.is_object() ? data.testData.value("w", 0) : 0);
    b->init();
}

// The exit edge lies one cell past the board's half width: with a half width of 3 and n = 6 it is
// 4, so a view half width of 3.5 gives a shift of 0.5.
float EditorTest::ShiftFor(int n) const {
    if (n <= 0) return 0;
    const float exitEdge = boardHalfWidth * (1 + 2.0f / static_cast<float>(n));
    return std::max(0.0f, exitEdge - viewHalfWidth);
}

void EditorTest::PlaceBoard(int n) {
    const play::vexlo* b = builder.get();
    platform::GameObject* board = b ? b->gameObject().parent() : nullptr;
    if (!board) return;
    // The home position is stored once, so repeated calls shift from the same place and do not add
    // up.
    if (!homeX_) homeX_ = board->transform().localPosition.x;
    board->transform().localPosition.x = *homeX_ - ShiftFor(n);
}

}  // namespace vexlo::editor
