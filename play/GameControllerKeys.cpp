// Committing slides to the level, and keyboard moves: a block stepped cell by cell, its steps
// counted as one move.
#include <string>

#include "platform/os/Log.h"
#include "play/BlockMovement.h"
#include "play/GameController.h"
#include "play/MoveUIController.h"

namespace vexlo::play {

using core::Block;

void GameController::CommitMove(std::size_t index, const Block& from) {
    const bool session = level.hintMode();
    const LevelModel::Commit result = level.Committed(index, from);
    if (result == LevelModel::Commit::Unchanged) return;
    if (MoveUIController* ui = MoveUIController::Existing()) ui->UpdateMove(true);
    const std::vector<Block>& blocks = level.board().Blocks();
    platform::Log::Debug("XXXXXXXX col main block = " + std::to_string(blocks[0].Column()) +
                         "   Size one edge = " + std::to_string(SizeOneEdge.load()));
    if (result == LevelModel::Commit::Won) {
        LevelClear();
        return;
    }
    if (!session) return;
    BlockMovement* moved = MovementOf(index);
    if (moved && moved->isthiscurrHintObj) platform::Log::Debug("HERE ");
    if (moved && result == LevelModel::Commit::HintStep) moved->isthiscurrHintObj = false;
    // The next step's hint, the same target again after a wrong move, or none at the end.
    SetHint();
}

bool GameController::StepBlock(std::size_t index, int delta) {
    BlockMovement* m = MovementOf(index);
    const std::vector<Block>& blocks = level.board().Blocks();
    if (!m || index >= blocks.size() || (delta != 1 && delta != -1)) return false;
    if (level.MainBlockAtExit()) return false;  // the clear is under way
    if (level.hintMode() && !m->isthiscurrHintObj) return false;
    // A swipe owns its block from the press to the end of its slide, and reads the board.
    for (std::size_t i = 0; i < gameObjs.size(); ++i) {
        const BlockMovement* other = MovementOf(i);
        if (other && (other->SwipeStart || (other->LerpStart && !other->stepping()))) return false;
    }
    const Block b = blocks[index];
    const core::Board::Movement free = level.board().CalculateMovement(index);
    const bool across = b.IsHorizontal();
    const std::int32_t room =
        delta > 0 ? (across ? free.Right : free.Down) : (across ? free.Left : free.Up);
    if (room < 1) return false;
    if (keyMove_ && keyMove_->index != index) CommitKeyMove();
    if (level.won()) return false;
    if (!keyMove_) keyMove_ = KeyMove{index, b};
    const std::optional<Block> placed = level.Place(index, (across ? b.Column() : b.Row()) + delta);
    if (!placed) return false;
    m->StepTo(*placed);
    return true;
}

void GameController::CommitKeyMove() {
    if (!keyMove_) return;
    const KeyMove k = *keyMove_;
    keyMove_.reset();
    CommitMove(k.index, k.from);
}

std::optional<std::size_t> GameController::KeyMoveBlock() const {
    if (!keyMove_) return std::nullopt;
    return keyMove_->index;
}

void GameController::KeyStepLanded(std::size_t index) {
    if (!keyMove_ || keyMove_->index != index) return;
    if (level.MainBlockAtExit()) {
        CommitKeyMove();
        return;
    }
    const std::optional<LevelModel::Hint> hint = level.CurrentHint();
    if (hint && hint->block == index && level.board().Blocks()[index] == hint->target) {
        CommitKeyMove();
    }
}

}  // namespace vexlo::play
