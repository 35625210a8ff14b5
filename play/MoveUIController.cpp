// The move counter and the best count of the level.
#include "play/MoveUIController.h"

#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "play/GameController.h"
#include "state/GameData.h"
#include "state/PrefKeys.h"

namespace vexlo::play {

void MoveUIController::Show(const platform::Handle<platform::Text>& label,
                            const std::string& value) {
    if (platform::Text* t = label.get()) t->text = value;
}

void MoveUIController::SetupMoveCount(int session, int level) {
    platform::Log::Debug("XXXXXXX Setup Move UI: Session = " + std::to_string(session) +
                         ", level = " + std::to_string(level));
    keyID = state::PrefKeys::BestMoves(session, level);
    platform::Log::Debug("XXXXXX KeyID = " + keyID);
    SetUp();
}

void MoveUIController::ResetMoveCount() {
    platform::Log::Debug("XXXXXXXXX Reset Move Count");
    SetUp();
}

void MoveUIController::SetUp() {
    const platform::PlayerPrefs& prefs = engine().prefs;
    bestMove = kNoBest;
    platform::GameObject* box = nullptr;
    if (platform::Text* best = bestMoveText.get()) box = best->gameObject().parent();
    // A value of the wrong type reads as kNoBest, and a negative count cannot be a best: both
    // count as no best yet, so the next win stores a real one.
    const int stored = prefs.HasKey(keyID) ? prefs.GetInt(keyID, kNoBest) : kNoBest;
    if (stored >= 0 && stored != kNoBest) {
        bestMove = stored;
        Show(bestMoveText, std::to_string(bestMove));
        if (box) box->SetActive(true);
    } else {
        if (box) box->SetActive(false);
        Show(bestMoveText, "__");
    }
    Show(totalMoveText, "0");
    totalMove = 0;
}

void MoveUIController::UpdateMove([[maybe_unused]] bool isUndo) {
    totalMove = GameController::TotalMove();
    Show(totalMoveText, std::to_string(totalMove));
}

void MoveUIController::SaveMove() {
    // The editor's test level borrows the current level's key; its count is no best of that.
    if (state::GameData::getInstance().isTesting) {
        platform::Log::Info("Test level: no best move stored");
        return;
    }
    const int moves = GameController::TotalMove();
    if (moves >= bestMove) return;
    platform::Log::Debug("XXXXX Save Best Move " + keyID);
    engine().prefs.SetInt(keyID, moves);
}

}  // namespace vexlo::play
