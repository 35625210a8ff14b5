// The worker pattern: a search's end as a value (never an exception), a thread that holds its
// record and is never waited for, and what the work throws handed to the record.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/Block.h"
#include "solve/SearchOutcome.h"
#include "solve/Worker.h"

namespace vexlo::solve {
namespace {

using core::Block;
constexpr auto H = core::BlockOrientation::Horizontal;
constexpr auto V = core::BlockOrientation::Vertical;

// What a worker left, read by the test once the worker has let its record go.
struct Left {
    std::mutex mutex;
    std::string error = "(none)";
    bool ran = false;
};

// A worker's record: the stop source, and where the error goes.
struct Record {
    std::stop_source stop;
    std::shared_ptr<Left> left = std::make_shared<Left>();
    void Fail(std::string why) {
        const std::lock_guard lock(left->mutex);
        left->error = std::move(why);
    }
};

void WaitUntilGone(const std::weak_ptr<Record>& record) {
    for (long spins = 0; !record.expired(); ++spins) {
        ASSERT_LT(spins, 100'000'000) << "the worker never let its record go";
        std::this_thread::yield();
    }
}

TEST(SearchOutcome, TellsEachEndOfASearch) {
    const core::Board open = core::Board::FromBlocks(6, {Block(H, 2, 0, 2)});
    // A vertical 3 in each half of column 2 walls the main block in.
    const core::Board walled =
        core::Board::FromBlocks(6, {Block(H, 2, 0, 2), Block(V, 0, 2, 3), Block(V, 3, 2, 3)});
    const core::Board wide = core::Board::FromBlocks(
        6, {Block(H, 2, 0, 2), Block(V, 0, 3, 2), Block(V, 3, 4, 2), Block(H, 5, 0, 3)});
    core::SearchLimits limits;
    EXPECT_EQ(SearchOutcome::Run(open, limits).kind, SearchOutcome::Kind::Solved);
    EXPECT_EQ(SearchOutcome::Run(open, limits).search.solution->MoveCount, 1);
    EXPECT_EQ(SearchOutcome::Run(walled, limits).kind, SearchOutcome::Kind::Unsolvable);
    limits.maxBoards = 2;
    EXPECT_EQ(SearchOutcome::Run(wide, limits).kind, SearchOutcome::Kind::OverBudget);
    std::stop_source stop;
    stop.request_stop();
    limits.maxBoards = core::SearchLimits::kDefaultMaxBoards;
    limits.stop = stop.get_token();
    EXPECT_EQ(SearchOutcome::Run(wide, limits).kind, SearchOutcome::Kind::Stopped);
    const SearchOutcome failed = SearchOutcome::Failure(kOutOfMemory);
    EXPECT_EQ(failed.kind, SearchOutcome::Kind::Failed);
    EXPECT_TRUE(failed.OutOfMemory());
    EXPECT_FALSE(SearchOutcome::Failure("other").OutOfMemory());
}

TEST(Worker, HoldsItsRecordUntilItEndsAndHandsOnWhatItThrows) {
    struct Case {
        const char* name;
        void (*work)(Record&);
        const char* error;
    };
    for (const Case& c :
         {Case{"returns", [](Record& r) { r.left->ran = true; }, "(none)"},
          Case{"out of memory", [](Record&) { throw std::bad_alloc(); }, kOutOfMemory},
          Case{"throws", [](Record&) { throw std::runtime_error("broken"); }, "broken"},
          Case{"throws anything", [](Record&) { throw 42; }, "an unknown error"}}) {
        auto record = std::make_shared<Record>();
        const std::shared_ptr<Left> left = record->left;
        const std::weak_ptr<Record> watch = record;
        ASSERT_TRUE(Worker::Start(record, c.work)) << c.name;
        record.reset();  // the owner lets go at once; the thread keeps the record
        WaitUntilGone(watch);
        const std::lock_guard lock(left->mutex);
        EXPECT_EQ(left->error, c.error) << c.name;
        EXPECT_EQ(left->ran, std::string(c.name) == "returns") << c.name;
    }
}

}  // namespace
}  // namespace vexlo::solve
