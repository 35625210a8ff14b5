// The level's moves, undo and hint session.
#include "play/LevelModel.h"

#include <utility>

namespace vexlo::play {

using core::Block;

LevelModel::blockdata::blockdata(int _index, Block _previousblock,
                                 [[maybe_unused]] Block _nextblock, int SolutionBoardNo_)
    : index(_index), block(_previousblock), SolutionBoardNo(SolutionBoardNo_) {}

// An empty board six cells wide stands in until Start(). With no blocks, MainBlockAtExit() is
// false and Place() and Committed() refuse every index.
LevelModel::LevelModel() : board_(core::Board::Edge{6}, std::make_shared<std::vector<Block>>()) {}

void LevelModel::Start(const core::Board& start) {
    board_ = start;
    moves_ = 0;
    history_.clear();
    won_ = false;
    usedHint_ = false;
    EndHint();
}

void LevelModel::Clear() {
    history_.clear();
    EndHint();
}

bool LevelModel::MainBlockAtExit() const {
    const std::vector<Block>& blocks = board_.Blocks();
    // Block 0 is taken to be two cells long: on a board 6 wide it wins from column 4, where it
    // covers columns 4 and 5.
    return !blocks.empty() && blocks[0].Column() >= board_.Width - 2;
}

std::optional<Block> LevelModel::Place(std::size_t index, std::int32_t value) {
    if (index >= board_.Blocks().size()) return std::nullopt;
    return board_.AddNewValue(index, value);
}

LevelModel::Commit LevelModel::Committed(std::size_t index, const Block& from) {
    if (index >= board_.Blocks().size()) return Commit::Unchanged;
    const Block& now = board_.Blocks()[index];
    if (now == from) return Commit::Unchanged;
    ++moves_;
    // The step is stored before it advances below, so undoing the move that fulfilled step 2
    // brings the session back to step 2.
    history_.emplace_back(static_cast<int>(index), from, now, hintMode() ? hintStep_ : 0);
    Commit result = Commit::Counted;
    if (hintMode()) {
        const std::optional<Hint> hint = CurrentHint();
        if (!hint || hint->block != index) {
            // When the right block stops short of its target, neither branch runs: the move counts
            // and the step stays. If the target is column 3 and the block stops at 2, sliding on
            // to 3 still completes the step.
            EndHint();  // another block moved: the solution no longer leads from here
        } else if (now == hint->target) {
            ++hintStep_;
            result = Commit::HintStep;
            // Steps run from 1 to MoveCount: with 3 moves, completing step 3 makes the step 4 and
            // ends the session.
            if (hintStep_ > solution_->MoveCount) EndHint();
        }
    }
    // Checked last, so a winning move reports Won even when it also completed a hint step.
    if (MainBlockAtExit()) {
        won_ = true;
        EndHint();
        return Commit::Won;
    }
    return result;
}

std::optional<LevelModel::blockdata> LevelModel::Undo() {
    if (history_.empty()) return std::nullopt;
    // A record older than the session counts ordinary moves: the solution does not lead back
    // through it.
    if (hintMode() && history_.size() <= hintBase_) EndHint();
    // Copied, because pop_back() destroys the element that back() refers to.
    const blockdata r = history_.back();
    history_.pop_back();
    const auto index = static_cast<std::size_t>(r.index);
    // Written through the shared array, so other boards holding that array see the block go back
    // too.
    if (index < board_.Blocks().size()) (*board_.SharedBlocks())[index] = r.block;
    if (moves_ > 0) --moves_;
    won_ = false;
    if (hintMode()) hintStep_ = r.SolutionBoardNo;
    return r;
}

void LevelModel::BeginHint(std::shared_ptr<const core::BoardSolution> solution) {
    if (!solution) return;
    solution_ = std::move(solution);
    hintStep_ = 1;
    // With 4 moves already made the base is 4: undoing from 5 records stays in the session,
    // undoing from 4 ends it.
    hintBase_ = history_.size();
    usedHint_ = true;
    // A solution without moves ends the session at once, but usedHint_ stays set.
    if (hintStep_ > solution_->MoveCount) EndHint();
}

void LevelModel::EndHint() {
    solution_.reset();
    hintStep_ = 0;
    hintBase_ = 0;
}

std::optional<std::size_t> LevelModel::MovedAt(int step) const {
    // Step s leads from element s - 1 to element s, so element 0 is the position before the first
    // move and step 0 names no move.
    if (!solution_ || step < 1 || step > solution_->MoveCount) return std::nullopt;
    const auto s = static_cast<std::size_t>(step);
    if (s >= solution_->Moves.size()) return std::nullopt;
    const core::Board& next = solution_->Moves[s];
    // The result indexes the live board in CurrentHint(), so a solution with another number of
    // blocks gives none.
    if (next.Blocks().size() != board_.Blocks().size()) return std::nullopt;
    // The solver marks the block each of its moves moved.
    const std::int32_t moved = next.HighlightIndex();
    if (moved >= 0 && static_cast<std::size_t>(moved) < next.Blocks().size())
        return static_cast<std::size_t>(moved);
    // Without a usable mark, the moved block is the first whose cells differ between the two
    // positions; identical positions give none.
    const std::vector<Block>& before = solution_->Moves[s - 1].Blocks();
    if (before.size() != next.Blocks().size()) return std::nullopt;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != next.Blocks()[i]) return i;
    }
    return std::nullopt;
}

std::optional<LevelModel::Hint> LevelModel::CurrentHint() const {
    const std::optional<std::size_t> moved = MovedAt(hintStep_);
    if (!moved) return std::nullopt;
    const auto s = static_cast<std::size_t>(hintStep_);
    // `from` is read from the live board, not the solution, so after a partial slide it shows
    // where the block stands now.
    return Hint{*moved, board_.Blocks()[*moved], solution_->Moves[s].Blocks()[*moved]};
}

}  // namespace vexlo::play
