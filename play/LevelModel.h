// The level being played, apart from its views: the live board, the real move count, the undo
// history, the hint session (the solution, the index of its next step, the hinted block and its
// target cells) and whether the level is won. The block objects, the slides and the counter on
// screen only show it; every change goes through here, so there is one truth to read. A move is
// (block index, cells), never a position on screen. Depends on core/ only; main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Block.h"
#include "core/Board.h"
#include "core/BoardSolution.h"

namespace vexlo::play {

class LevelModel {
  public:
    // One undo record: the moved block's cells before the move.
    struct blockdata {
        int index = 0;
        core::Block block;
        // The hint step the record was made at (the step an undo goes back to); 0 outside a
        // hint session.
        int SolutionBoardNo = 0;

        // The block after the move is not kept. SolutionBoardNo_ is the given _SolutionBoardNo
        // (a name reserved in C++).
        blockdata(int _index, core::Block _previousblock, core::Block _nextblock,
                  int SolutionBoardNo_);
    };

    // The next hinted move: block `block` goes from its cells `from` to `target`.
    struct Hint {
        std::size_t block = 0;
        core::Block from;
        core::Block target;
    };

    // What a committed slide did to the level.
    enum class Commit { Unchanged, Counted, HintStep, Won };

    LevelModel();

    // A new attempt on `start`: its blocks become the live board (sharing the array, so every
    // copy of the board sees the moves), no moves, no history, no hint, not won.
    void Start(const core::Board& start);
    // The attempt is over or left: history and hint session go; the count and the win stay for
    // the win panel to read.
    void Clear();

    const core::Board& board() const { return board_; }
    int moves() const { return moves_; }
    const std::vector<blockdata>& history() const { return history_; }
    bool won() const { return won_; }
    // A hint was shown during this attempt (a solve with one earns no par mark).
    bool usedHint() const { return usedHint_; }
    // The main block (block 0) stands in the last two columns: the level clears.
    bool MainBlockAtExit() const;

    // Block `index` moved to `value` along its own axis (the release of a swipe): the board
    // changes at once, before its slide; none for a bad index. The move counts at Committed.
    std::optional<core::Block> Place(std::size_t index, std::int32_t value);
    // The slide of block `index` from `from` has ended where the board has it: a changed place
    // counts one move, is recorded for undo, may take the hint a step on, and may win.
    Commit Committed(std::size_t index, const core::Block& from);
    // Puts the last moved block back and counts one move less; none when there is nothing to
    // undo. An undo of a move made before the hint session ends the session first.
    std::optional<blockdata> Undo();

    // The hint session: the solution of the board as it stands, from its first step.
    void BeginHint(std::shared_ptr<const core::BoardSolution> solution);
    void EndHint();
    bool hintMode() const { return solution_ != nullptr; }
    // Index of the next solution step: the board after it is solution element hintStep().
    int hintStep() const { return hintStep_; }
    const std::shared_ptr<const core::BoardSolution>& solution() const { return solution_; }
    // The move the session asks for next, by block index and cells; none outside a session or
    // when its step does not fit the board.
    std::optional<Hint> CurrentHint() const;

  private:
    // The block the solution moves between elements step - 1 and step, or none.
    std::optional<std::size_t> MovedAt(int step) const;

    core::Board board_;
    int moves_ = 0;
    std::vector<blockdata> history_;  // oldest first
    bool won_ = false;
    bool usedHint_ = false;
    std::shared_ptr<const core::BoardSolution> solution_;
    int hintStep_ = 0;
    std::size_t hintBase_ = 0;  // history length when the session began
};

}  // namespace vexlo::play
