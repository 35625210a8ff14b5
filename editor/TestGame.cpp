// The test cube: replay on a press, red on a win.
#include "editor/TestGame.h"

#include <string>

#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "play/MoveUIController.h"
#include "state/GameData.h"
#include "state/GameManager.h"

namespace vexlo::editor {

namespace {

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
    state::GameData& data = state::GameData::getInstance();
    data.isLock.Clear();
    Paint(cube, platform::Color::White());
    if (platform::Text* t = resultText.get()) t->text.clear();
    play::vexlo* b = builder.get();
    if (!b) return;
    b->clear(false);
    state::GameData::difficulty = 0;
    std::uniform_int_distribution<int> level(0, state::GameData::totalLevel[0] - 1);
    data.cLevel = level(random_);
    b->init();
}

void TestGame::win() {
    Paint(cube, {1, 0, 0, 1});
    state::GameData::getInstance().isWin = true;
    const play::MoveUIController* moves = play::MoveUIController::Existing();
    const std::string text = moves ? "cleared in " + std::to_string(moves->totalMove) +
                                         (moves->totalMove == 1 ? " move" : " moves")
                                   : "cleared";
    platform::Log::Info("Test level " + text);
    if (platform::Text* t = resultText.get()) t->text = text;
}

}  // namespace vexlo::editor
