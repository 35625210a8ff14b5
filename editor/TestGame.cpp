// The test cube: replay on a press, red on a win.
#include "editor/TestGame.h"

#include <string>

#include "frontend/Localization.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "play/MoveUIController.h"
#include "state/GameData.h"
#include "state/GameManager.h"

namespace vexlo::editor {

namespace {

// Plays random levels of difficulty 0 in turn, showing the state by the cube's colour and a result
// text. A press starts a new level at once, while a win reports the move count and starts one
// after a delay; both end in Replay, which clears the builder before it picks a level and builds
// again. Start must have found the builder, or Replay only clears the input lock.
void Paint(const platform::Handle<platform::SpriteRenderer>& cube, platform::Color color) {
    if (platform::SpriteRenderer* r = cube.get()) r->color = color;
}

}  // namespace

void TestGame::Start() {
    if (!cube) cube = GetComponent<platform::SpriteRenderer>();
    if (!builder) {
        if (platform::GameObject* o = engine().scenes.Find("vexlo")) {
            builder = o->GetComponent<play::vexlo>();
        }
    }
    state::GameManager::getInstance().init(engine().prefs);
}

void TestGame::OnPointerDown(const platform::PointerEventData&) {
    // Cancels the replay a win may have scheduled; otherwise it would replace the new level
    // shortly after the press.
    StopAllCoroutines();
    Paint(cube, platform::Color::White());
    if (platform::Text* t = resultText.get()) t->text.clear();
    Replay();
}

void TestGame::Replay() {
    state::GameData& data = state::GameData::getInstance();
    data.isLock.Clear();
    play::vexlo* b = builder.get();
    if (!b) return;
    b->clear(false);
    state::GameData::difficulty = 0;
    // Both ends are included, hence the minus one: 30 levels give indices 0 to 29. The count must
    // be at least 1, as the distribution needs a range that is not reversed.
    std::uniform_int_distribution<int> level(0, state::GameData::totalLevel[0] - 1);
    data.cLevel = level(random_);
    b->init();
}

platform::Routine TestGame::ReplayLater() {
    co_await platform::WaitForSeconds(kReplayDelay);
    Replay();
}

void TestGame::win() {
    Paint(cube, kClearedColor);
    state::GameData::getInstance().isWin = true;
    const play::MoveUIController* moves = play::MoveUIController::Existing();
    // The 0 is only a filler: without a move controller, the log and the text both leave the count
    // out.
    const int n = moves ? moves->totalMove : 0;
    platform::Log::Info(moves ? "Test level cleared in " + std::to_string(n) +
                                    (n == 1 ? " move" : " moves")
                              : "Test level cleared");
    if (platform::Text* t = resultText.get()) {
        t->text = moves ? frontend::Localization::Get(n == 1 ? "editorClearedOne" : "editorCleared",
                                                      std::to_string(n))
                        : frontend::Localization::Get("editorClearedNoCount");
    }
    StartCoroutine(ReplayLater());
}

}  // namespace vexlo::editor
