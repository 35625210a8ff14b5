// The hint worker and its shared record on their own (no engine): the record's board is a copy
// that later changes to the live board do not reach, a finished worker publishes once, a
// stopped one publishes nothing, neither is ever joined (each keeps its record until it ends),
// a worker released before it starts its search never searches, and a failure is published as
// such. Small enough for the ThreadSanitizer run.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "core/Board.h"
#include "play/HintRequest.h"
#include "play/HintWorker.h"

namespace vexlo::play {
namespace {

using core::Block;
using core::BlockOrientation;
using core::Board;

// Main block at (2,0), a vertical block of 3 in its way at column 2: two moves.
Board TwoMoveBoard() {
    return Board::FromBlocks(6, {Block(BlockOrientation::Horizontal, 2, 0, 2),
                                 Block(BlockOrientation::Vertical, 1, 2, 3)});
}

void WaitUntil(const std::function<bool()>& done) {
    for (long spins = 0; !done(); ++spins) {
        ASSERT_LT(spins, 10'000'000) << "the worker never got there";
        std::this_thread::yield();
    }
}

TEST(HintWorker, PublishesOnceFromItsOwnCopyOfTheBoard) {
    Board live = TwoMoveBoard();
    auto request = std::make_shared<HintRequest>(live, 6);
    (*live.SharedBlocks())[1] = Block(BlockOrientation::Vertical, 3, 2, 3);  // moved meanwhile
    EXPECT_EQ(request->board.Blocks()[1].Row(), 1);
    EXPECT_FALSE(request->TakeOutcome());
    HintWorker worker;
    worker.Start(request);
    WaitUntil([&] { return request->IsDone(); });
    worker.Release();
    EXPECT_FALSE(worker.Started());
    std::optional<HintRequest::Outcome> outcome = request->TakeOutcome();
    ASSERT_TRUE(outcome && outcome->search.solution);
    EXPECT_EQ(outcome->search.solution->MoveCount, 2);
    EXPECT_FALSE(request->TakeOutcome());  // taken once
}

TEST(HintWorker, AStoppedWorkerPublishesNothingAndEndsOnItsOwn) {
    auto request = std::make_shared<HintRequest>(TwoMoveBoard(), 6, std::chrono::hours(1));
    std::weak_ptr<HintRequest> watch = request;
    {
        HintWorker worker;
        worker.Start(request);
        request->stop.request_stop();
        worker.Release();  // not done: let go
        EXPECT_FALSE(worker.Started());
    }
    EXPECT_TRUE(request->Cancelled());
    request.reset();
    WaitUntil([&] { return watch.expired(); });  // the worker dropped the record as it ended
}

TEST(HintWorker, ReleasingARunningWorkerStopsItAndAStartReplacesIt) {
    auto held = std::make_shared<HintRequest>(TwoMoveBoard(), 6, std::chrono::hours(1));
    auto next = std::make_shared<HintRequest>(TwoMoveBoard(), 6);
    HintWorker worker;
    worker.Start(held);
    worker.Start(next);  // the held one is stopped and let go first
    EXPECT_TRUE(held->Cancelled());
    WaitUntil([&] { return next->IsDone(); });
    EXPECT_FALSE(held->IsDone());
    worker.Release();
    EXPECT_TRUE(next->TakeOutcome());
}

TEST(HintWorker, AFailureIsPublishedUnlessStopped) {
    auto request = std::make_shared<HintRequest>(TwoMoveBoard(), 6);
    request->Fail("out of memory");
    ASSERT_TRUE(request->IsDone());
    const std::optional<HintRequest::Outcome> outcome = request->TakeOutcome();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->OutOfMemory());
    auto stopped = std::make_shared<HintRequest>(TwoMoveBoard(), 6);
    stopped->stop.request_stop();
    stopped->Fail("broken");
    EXPECT_FALSE(stopped->IsDone());
}

}  // namespace
}  // namespace vexlo::play
