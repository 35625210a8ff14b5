// Hint requests: one worker thread per request over its own copy of the board (never joined),
// the wait popup and its cancel, and what the main loop does with the outcome.
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "play/GameController.h"
#include "play/HintListener.h"
#include "play/HintRequest.h"
#include "play/MoveUIController.h"
#include "state/GameData.h"

namespace vexlo::play {

using state::GameData;

namespace {

std::string WhyNone(const std::optional<HintRequest::Outcome>& outcome) {
    if (!outcome) return "the search ended without a result";
    switch (outcome->kind) {
        case HintRequest::Outcome::Kind::Unsolvable:
            return "the position has no solution";
        case HintRequest::Outcome::Kind::OverBudget:
            return "the search reached its board limit";
        case HintRequest::Outcome::Kind::Stopped:
            return "the search was stopped";
        case HintRequest::Outcome::Kind::Failed:
            return "the search failed (" + outcome->error + ")";
        case HintRequest::Outcome::Kind::Solved:
            break;
    }
    return "the search ended without a result";
}

std::string Milliseconds(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", seconds * 1000);
    return buf;
}

}  // namespace

bool GameController::CanStartHint() {
    if (HintMode()) return false;
    return !(IsInstance() && Instance()->HintPending());
}

void GameController::OnHintButonClick() {
    if (level.hintMode() || hintPending_) return;
    CommitKeyMove();  // the search starts from the board as it stands, every move counted
    if (level.won()) return;
    // The move count is the player's and stays; the search holds the input until it ends. The
    // back key cancels it once the wait popup offers its cancel.
    const platform::Handle<GameController> self(this);
    searchInput_ = flow::InputStack::Shared().Take(
        {.name = "hint search", .scope = flow::InputStack::Scope::Level, .onBack = [self] {
             HintListener* screen = HintListener::Main();
             GameController* c = self.get();
             if (c && screen && screen->HintWaitCancelShown()) c->OnCancleHintProcessing();
         }});
    hintPending_ = true;
    if (HintListener* screen = HintListener::Main()) {
        screen->ShowHintWait([self] {
            if (GameController* c = self.get()) c->OnCancleHintProcessing();
        });
    }
    solutionRoutine_ = StartCoroutine(GetSolution());
    if (!solutionRoutine_ && hintPending_) {
        platform::Log::Warning("The hint search could not start; the tip is given back");
        FinishRequest();
        RefundTip();
    }
}

platform::Routine GameController::GetSolution() {
    const auto request = std::make_shared<HintRequest>(
        level.board(), SizeOneEdge.load(), std::chrono::duration<double>(hintHoldSeconds));
    hintRequest = request;
    isCancelSolutionProcess = false;
    co_await platform::WaitForNextFrame{};
    // A cancel in the first frame has already released the input and restarted the level.
    if (request->Cancelled()) co_return;
    solutionThread.Start(request);
    co_await platform::WaitForNextFrame{};
    while (!request->IsDone()) {
        if (request->Cancelled()) co_return;
        co_await platform::WaitForNextFrame{};
    }
    solutionThread.Release();  // it has published and is returning on its own
    std::optional<HintRequest::Outcome> outcome = request->TakeOutcome();
    LogOutcome(outcome);
    const double showAt = engine().time.time + kHintShowDelay;
    while (engine().time.time < showAt) {
        if (request->Cancelled()) co_return;
        co_await platform::WaitForNextFrame{};
    }
    if (request->Cancelled()) co_return;
    ShowOutcome(*request, std::move(outcome));
}

// A search without a solution is told once, by the refund a second later.
void GameController::LogOutcome(const std::optional<HintRequest::Outcome>& outcome) {
    if (!outcome || !outcome->search.solution) return;
    platform::Log::Info("Hint search done: " + std::to_string(outcome->search.solution->MoveCount) +
                        " moves, " + std::to_string(outcome->search.states) + " boards, " +
                        Milliseconds(outcome->seconds) + " ms; the hint shows in 1 s");
}

void GameController::ShowOutcome(const HintRequest& request,
                                 std::optional<HintRequest::Outcome> outcome) {
    FinishRequest();
    // The held input kept the board still; a different board means the result is not for it.
    const bool sameBoard =
        request.edge == SizeOneEdge.load() && request.board.Equals(level.board());
    if (!outcome || !outcome->search.solution || !sameBoard) {
        platform::Log::Warning(
            "No hint: " +
            (sameBoard ? WhyNone(outcome) : std::string("the board changed meanwhile")) +
            "; the tip is given back");
        RefundTip();
        return;
    }
    level.BeginHint(
        std::make_shared<const core::BoardSolution>(std::move(*outcome->search.solution)));
    SetHint();
}

void GameController::OnCancleHintProcessing() {
    if (isCancelSolutionProcess || !hintPending_) return;
    isCancelSolutionProcess = true;
    StopWorker();
    StopCoroutine(solutionRoutine_);
    FinishRequest();
    platform::Log::Info("Hint cancelled: the level starts again and the tip is given back");
    if (HintListener* screen = HintListener::Main()) screen->OnRetryClick();
    RefundTip();
}

void GameController::FinishRequest() {
    if (!hintPending_) return;
    hintPending_ = false;
    solutionRoutine_ = {};
    searchInput_.Release();
    if (HintListener* screen = HintListener::Main()) screen->HideHintWait();
}

void GameController::RefundTip() {
    GameData::getInstance().AddTips(engine().prefs, 1);
}

void GameController::StopWorker() {
    if (hintRequest) hintRequest->stop.request_stop();
    solutionThread.Release();
}

void GameController::OnDisable() {
    if (!hintPending_) return;
    // The screen is going away (the game ends) with the search still pending: nothing is shown
    // any more, so the tip spent on it is given back before the preferences are saved.
    platform::Log::Info("Hint search let go: the game screen closed; the tip is given back");
    StopWorker();
    hintPending_ = false;
    solutionRoutine_ = {};
    searchInput_.Release();
    RefundTip();
}

void GameController::OnDestroy() {
    StopWorker();
}

}  // namespace vexlo::play
