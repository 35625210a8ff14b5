// The label follows the solver's newest verdict.
#include "editor/LiveSolveLabel.h"

#include <string>

#include "frontend/Localization.h"

namespace vexlo::editor {

// Ties a LiveSolver to the component's life and mirrors its latest verdict in a text, at once on a
// request and by polling in Update for the worker's answer.
void LiveSolveLabel::Awake() {
    solver_ = std::make_shared<LiveSolver>();
    if (!label) label = GetComponent<platform::Text>();
}

void LiveSolveLabel::OnDestroy() {
    solver_.reset();  // stops the search and joins the worker
}

void LiveSolveLabel::Check(const core::Board& board) {
    if (!solver_) return;
    solver_->Check(board);
    Show(solver_->Latest());
}

void LiveSolveLabel::Clear() {
    if (!solver_) return;
    solver_->Clear();
    Show(solver_->Latest());
}

void LiveSolveLabel::Update() {
    if (!solver_) return;
    // The comparison includes the generation, so the text is rewritten only when a request or an
    // answer has changed the verdict.
    if (const LiveSolver::Verdict now = solver_->Latest(); now != shown_) Show(now);
}

void LiveSolveLabel::Show(const LiveSolver::Verdict& verdict) {
    // Recorded even without a label, or Update would call Show again every frame.
    shown_ = verdict;
    platform::Text* t = label.get();
    if (!t) return;
    const std::string key = verdict.Key();
    t->text = key.empty() ? std::string()
                          : frontend::Localization::Get(key, std::to_string(verdict.moves));
}

}  // namespace vexlo::editor
