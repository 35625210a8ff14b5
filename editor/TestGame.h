// The test harness on the scene object "testCube": when its scene starts it loads saved progress
// once; a press on the cube frees the input lock, paints it white, clears the board builder and
// starts it on a random level of pack 0 (while the editor's test level is played, the builder
// plays that instead, so the press replays it); its win(), which the board calls when no game
// scene controller takes a clear, paints the cube red, sets GameData.isWin and says how many
// moves it took; a moment later it sets the level up again, so the board is never left empty
// (the result stays shown until the next press). Depends on play/ and state/.
#pragma once

#include <random>

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"
#include "play/GameWinListener.h"
#include "play/vexlo.h"

namespace vexlo::editor {

class TestGame : public platform::Clonable<TestGame>, public play::GameWinListener {
  public:
    static constexpr platform::Color kClearedColor{0.898f, 0.282f, 0.235f, 1};  // the red block's
    static constexpr float kReplayDelay = 1.2f;  // seconds the cleared board stays empty

    platform::Handle<play::vexlo> builder;            // the scene's "vexlo" when unset
    platform::Handle<platform::SpriteRenderer> cube;  // its own picture when unset
    platform::Handle<platform::Text> resultText;      // optional: "cleared in 9 moves"

    void win();
    void gameWin() override { win(); }

  protected:
    void Start() override;
    void OnPointerDown(const platform::PointerEventData&) override;

  private:
    // The level built afresh (the test level while the editor tests one).
    void Replay();
    platform::Routine ReplayLater();

    std::mt19937 random_{std::random_device{}()};
};

}  // namespace vexlo::editor
