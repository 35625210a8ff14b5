// The live solving text under the editor's board: Check() hands each exported level to a
// LiveSolver and shows "checking..."; Update shows the answer once the worker has it ("solvable
// in 17 moves", "no solution", "too large to check"); Clear() empties it. No frame waits on a
// search, and the worker stops with the component. Depends on platform/ Text and LiveSolver.
#pragma once

#include <memory>

#include "core/Board.h"
#include "editor/LiveSolver.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

namespace vexlo::editor {

class LiveSolveLabel : public platform::Clonable<LiveSolveLabel> {
  public:
    platform::Handle<platform::Text> label;  // its own text when unset

    void Check(const core::Board& board);
    void Clear();
    // What the label shows now.
    const LiveSolver::Verdict& Shown() const { return shown_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Show(const LiveSolver::Verdict& verdict);

    std::shared_ptr<LiveSolver> solver_;  // a clone makes its own when it wakes
    LiveSolver::Verdict shown_;
};

}  // namespace vexlo::editor
