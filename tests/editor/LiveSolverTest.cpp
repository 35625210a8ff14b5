// The live solver answers off the calling thread: solvable with the optimal count, no solution,
// too large for its budget, nothing after Clear; a newer board stops the search of the one
// before, whose answer never shows; and it stops a long search when destroyed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>

#include "core/Block.h"
#include "editor/LiveSolver.h"
#include "support/Gate.h"
#include "support/HardBoards.h"

namespace vexlo::editor {
namespace {

using core::Block;
using Kind = LiveSolver::Verdict::Kind;
constexpr auto H = core::BlockOrientation::Horizontal;
constexpr auto V = core::BlockOrientation::Vertical;

// The verdict once the worker has answered; it waits on the worker, not on a timer, but gives
// up after a minute so a fault cannot hang the suite.
LiveSolver::Verdict Answer(const LiveSolver& solver) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    LiveSolver::Verdict v = solver.Latest();
    while (v.kind == Kind::Checking && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
        v = solver.Latest();
    }
    return v;
}

// The main block walled in behind column 19, with ten free blocks to shuffle: a search that
// never ends within any budget a test can wait for.
core::Board Endless() {
    std::vector<Block> blocks{Block(H, 10, 0, 2)};
    for (int row = 0; row < 18; row += 3) blocks.emplace_back(V, row, 19, 3);
    blocks.emplace_back(V, 18, 19, 2);
    for (int row = 0; row < 10; ++row) blocks.emplace_back(H, row, 0, 2);
    return core::Board::FromBlocks(20, std::move(blocks));
}

TEST(LiveSolver, AnswersEachKindOfBoard) {
    LiveSolver solver;
    EXPECT_EQ(solver.Latest().kind, Kind::Nothing);
    // At once, before the worker answers: a board whose search runs long, so a busy machine
    // that holds this thread back cannot let the answer come first.
    solver.Check(Endless());
    EXPECT_EQ(solver.Latest().kind, Kind::Checking);
    solver.Check(::vexlo::testing::Hardest6x6());
    const LiveSolver::Verdict solved = Answer(solver);
    EXPECT_EQ(solved.kind, Kind::Solvable);
    EXPECT_EQ(solved.moves, 51);
    EXPECT_EQ(solved.Key(), "editorSolvable");

    // A vertical 3 in each half of column 2 walls the main block in.
    solver.Check(
        core::Board::FromBlocks(6, {Block(H, 2, 0, 2), Block(V, 0, 2, 3), Block(V, 3, 2, 3)}));
    EXPECT_EQ(Answer(solver).Key(), "editorNoSolution");
    solver.Clear();
    EXPECT_EQ(solver.Latest().kind, Kind::Nothing);
    EXPECT_EQ(solver.Latest().Key(), "");

    LiveSolver small(50);
    small.Check(::vexlo::testing::Hardest6x6());
    EXPECT_EQ(Answer(small).Key(), "editorTooLarge");
}

TEST(LiveSolver, ANewerBoardStopsTheSearchBeforeIt) {
    LiveSolver solver;
    solver.Check(Endless());
    solver.Check(core::Board::FromBlocks(6, {Block(H, 2, 0, 2)}));
    const LiveSolver::Verdict v = Answer(solver);
    EXPECT_EQ(v.generation, 2u);
    EXPECT_EQ(v.Key(), "editorSolvableOne");
    EXPECT_EQ(v.moves, 1);
    solver.Check(Endless());
    solver.Clear();
    EXPECT_EQ(solver.Latest().kind, Kind::Nothing);
}

// Were the destructor to wait for the search, it would wait minutes: it runs on a thread of its
// own here, and the test fails (instead of hanging) when it has not returned within a minute.
// How soon the let-go worker ends is the benchmark's to measure.
TEST(LiveSolver, StopsALongSearchWhenDestroyed) {
    auto solver = std::make_unique<LiveSolver>();
    solver->Check(Endless());
    ASSERT_EQ(solver->Latest().kind, Kind::Checking);  // the search is under way
    std::promise<void> destroyed;
    std::future<void> done = destroyed.get_future();
    std::thread([s = std::move(solver), p = std::move(destroyed)]() mutable {
        s.reset();
        p.set_value();
    }).detach();
    EXPECT_EQ(done.wait_for(std::chrono::minutes(1)), std::future_status::ready)
        << "the destructor is still waiting for the search";
}

// Leaving the editor destroys its solver while the worker is busy: the destructor asks it to
// stop and returns without waiting for it.
TEST(LiveSolver, IsDestroyedWithoutWaitingForItsWorker) {
    test::Gate gate;
    std::optional<LiveSolver> solver(std::in_place, LiveSolver::kBoardBudget,
                                     [&](const core::Board&) { gate.Pass(); });
    solver->Check(::vexlo::testing::Hardest6x6());
    gate.WaitUntilReached();
    solver.reset();  // the worker still waits at the gate
    gate.Open();
    EXPECT_EQ(gate.WaitUntilPassed(), test::Gate::Passage::Opened);
}

// What the worker throws outside its search is an answer, not the end of the process, and the
// next board gets a worker again.
TEST(LiveSolver, AFailingWorkerAnswersAndTheNextBoardIsCheckedAgain) {
    std::atomic<int> searches{0};
    LiveSolver solver(LiveSolver::kBoardBudget, [&](const core::Board&) {
        const int n = searches++;
        if (n == 0) throw std::bad_alloc();
        if (n == 1) throw std::runtime_error("broken");
    });
    const core::Board one = core::Board::FromBlocks(6, {Block(H, 2, 0, 2)});
    solver.Check(one);
    EXPECT_EQ(Answer(solver).Key(), "editorTooLarge");  // memory ran out
    solver.Check(one);
    EXPECT_EQ(Answer(solver).Key(), "editorCheckFailed");
    solver.Check(one);
    EXPECT_EQ(Answer(solver).Key(), "editorSolvableOne");
}

}  // namespace
}  // namespace vexlo::editor
