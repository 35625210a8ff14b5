// Pars from the solver, computed on the worker: values, unreadable and unsolvable lines, the
// cache for an unchanged pack and a fresh start for a changed one.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <optional>

#include "flow/ParTable.h"
#include "play/BoardRig.h"
#include "support/Gate.h"

namespace vexlo::flow {
namespace {

using Status = ParTable::Status;

// Main block alone: one move. A vertical block across the exit row that fills its column:
// never solvable.
const std::string kOpen = R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";
const std::string kStuck =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":3,"w":1,"h":3},{"x":4,"y":0,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})";

TEST(ParTable, SolvesEachLineOnTheWorker) {
    ParTable table;
    table.Request(0, {kOpen, play::testing::lines::kExample, R"({"b":)", kStuck});
    EXPECT_EQ(table.Get(9, 0).status, Status::Unknown);
    ASSERT_TRUE(table.WaitForPack(0, std::chrono::seconds(20)));
    EXPECT_EQ(table.Get(0, 0).status, Status::Ready);
    EXPECT_EQ(table.Get(0, 0).moves, 1);
    EXPECT_EQ(table.Get(0, 1).moves, ParTable::Solve(play::testing::lines::kExample).moves);
    EXPECT_EQ(table.Get(0, 2).status, Status::Unreadable);
    EXPECT_EQ(table.Get(0, 3).status, Status::Unsolvable);
    EXPECT_EQ(table.Get(0, 4).status, Status::Unknown);
}

TEST(ParTable, KeepsAnUnchangedPackAndRecomputesAChangedOne) {
    ParTable table;
    table.Request(1, {kOpen});
    ASSERT_TRUE(table.WaitForPack(1, std::chrono::seconds(20)));
    const auto version = table.Version(1);
    table.Request(1, {kOpen});
    EXPECT_EQ(table.Version(1), version);
    table.Request(1, {kStuck, kOpen});
    ASSERT_TRUE(table.WaitForPack(1, std::chrono::seconds(20)));
    EXPECT_EQ(table.Get(1, 0).status, Status::Unsolvable);
    EXPECT_EQ(table.Get(1, 1).moves, 1);
}

TEST(ParTable, A7x7PackIsSolvedAtItsOwnSizeWhateverTheBoardOnScreen) {
    ParTable table;
    core::SizeOneEdge = 6;  // the game shows a 6x6 level meanwhile
    table.Request(5, {play::testing::lines::kSeven});
    ASSERT_TRUE(table.WaitForPack(5, std::chrono::seconds(20)));
    core::SizeOneEdge = 7;
    const auto alone = ParTable::Solve(play::testing::lines::kSeven);
    core::SizeOneEdge = 6;
    EXPECT_EQ(table.Get(5, 0).status, Status::Ready);
    EXPECT_EQ(table.Get(5, 0).moves, alone.moves);
}

// The table goes (the process ends) while its worker is busy: it asks the worker to stop and
// returns without waiting for it.
TEST(ParTable, IsDestroyedWithoutWaitingForItsWorker) {
    test::Gate gate;
    std::optional<ParTable> table(std::in_place, [&](int, std::size_t) { gate.Pass(); });
    table->Request(0, {kOpen});
    gate.WaitUntilReached();
    table.reset();
    gate.Open();
    EXPECT_EQ(gate.WaitUntilPassed(), test::Gate::Passage::Opened);
}

// A worker that fails outside a search marks what it had not solved and ends; the next request
// gets a worker again.
TEST(ParTable, AFailingWorkerMarksWhatItLeftAndTheNextRequestIsSolved) {
    std::atomic<int> solves{0};
    ParTable table([&](int, std::size_t) {
        if (solves++ == 1) throw std::bad_alloc();
    });
    table.Request(2, {kOpen, kOpen, kStuck});
    ASSERT_TRUE(table.WaitForPack(2, std::chrono::seconds(20)));
    EXPECT_EQ(table.Get(2, 0).status, Status::Ready);
    EXPECT_EQ(table.Get(2, 1).status, Status::Failed);
    EXPECT_EQ(table.Get(2, 2).status, Status::Failed);
    table.Request(3, {kStuck});
    ASSERT_TRUE(table.WaitForPack(3, std::chrono::seconds(20)));
    EXPECT_EQ(table.Get(3, 0).status, Status::Unsolvable);
}

}  // namespace
}  // namespace vexlo::flow
