// One hint request, shared by the main loop and the worker thread that solves it (the record of
// solve::Worker): a deep copy of the board the hint was asked on, the edge size at that time,
// the stop source that cancels it, and, under the request's own lock, the done flag and the
// search's outcome. The worker touches nothing else, so a cancelled worker is let go and
// finishes on its own (it keeps the record alive). A stopped search publishes nothing; one that
// fails (out of memory, an exception) publishes its error. Depends on core/, solve/ and the
// standard library.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "core/Board.h"
#include "solve/SearchOutcome.h"

namespace vexlo::play {

class HintRequest {
  public:
    // What the worker publishes when its search ends without a stop.
    using Outcome = solve::SearchOutcome;

    // Copies the blocks of `live` into an array of its own: the live array may change once the
    // game is unlocked, the copy never does.
    HintRequest(const core::Board& live, std::int32_t edgeAtRequest,
                std::chrono::duration<double> hold = {});

    const core::Board board;
    const std::int32_t edge;  // SizeOneEdge when the hint was asked for
    // Real time the worker waits (cancellable) before it searches; zero in play. It lets the
    // wait popup and its cancel be tried on levels that solve at once.
    const std::chrono::duration<double> hold;
    std::stop_source stop;

    // The worker's body: waits `hold`, searches, and unless stopped sets done with the outcome.
    // It reads nothing but the record, so it may outlive the game that asked.
    static void Run(HintRequest& request);
    // The worker's error (publishes a Failed outcome unless stopped).
    void Fail(std::string why);

    // Main loop: whether the worker has published, read under the lock.
    bool IsDone();
    // Main loop: the outcome once done (taken out, so it is read once); none before.
    std::optional<Outcome> TakeOutcome();
    bool Cancelled() const { return stop.stop_requested(); }

  private:
    void Publish(Outcome outcome);

    std::mutex lockHandle;  // held only for one read or write of done and outcome
    bool done = false;
    std::optional<Outcome> outcome;
};

}  // namespace vexlo::play
