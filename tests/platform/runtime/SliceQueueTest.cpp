// The slices of searches without threads: each frame the jobs share the budget in turn, a short
// job ends while a long one goes on, finished jobs leave, jobs added meanwhile wait a turn, and
// the jobs go with the engine.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/SliceQueue.h"

namespace vexlo::platform {
namespace {

// A job of `work` boards that notes every share it is given.
SliceQueue::Step Job(std::size_t work, std::vector<std::size_t>& shares) {
    auto left = std::make_shared<std::size_t>(work);
    return [left, &shares](std::size_t expansions) {
        shares.push_back(expansions);
        *left -= std::min(*left, expansions);
        return *left == 0;
    };
}

TEST(SliceQueue, JobsShareEachFrameInTurnAndLeaveWhenDone) {
    SliceQueue q;
    std::vector<std::size_t> shortShares;
    std::vector<std::size_t> longShares;
    q.Add(Job(1500, shortShares));
    q.Add(Job(100000, longShares));
    q.RunFrame(2000);
    EXPECT_EQ(shortShares, (std::vector<std::size_t>{1000}));
    EXPECT_EQ(longShares, (std::vector<std::size_t>{1000}));
    q.RunFrame(2000);
    EXPECT_EQ(q.Jobs(), 1u);  // the short one is done after its second share
    EXPECT_EQ(shortShares.size(), 2u);
    q.RunFrame(2000);  // the long one alone gets the whole budget
    EXPECT_EQ(longShares.back(), 2000u);
}

TEST(SliceQueue, AJobDoneBeforeTheBudgetIsSpentLeavesTheRestToTheOthers) {
    SliceQueue q;
    std::vector<std::size_t> a;
    std::vector<std::size_t> b;
    q.Add(Job(10, a));
    q.Add(Job(10, b));
    q.RunFrame(100);
    EXPECT_EQ(q.Jobs(), 0u);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
}

TEST(SliceQueue, AJobAddedByAStepWaitsForTheNextTurn) {
    SliceQueue q;
    std::vector<std::size_t> added;
    q.Add([&](std::size_t) {
        q.Add(Job(5, added));
        return true;
    });
    q.RunFrame(1);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(q.Jobs(), 1u);
    q.RunFrame(10);
    EXPECT_EQ(q.Jobs(), 0u);
}

TEST(SliceQueue, TheJobsGoWithTheEngine) {
    std::vector<std::size_t> shares;
    {
        Engine engine;
        SliceQueue::ForceForTests(true);
        EXPECT_TRUE(SliceQueue::Needed());
        SliceQueue::Shared().Add(Job(100, shares));
    }
    EXPECT_EQ(SliceQueue::Shared().Jobs(), 0u);
    EXPECT_FALSE(SliceQueue::Needed());
}

}  // namespace
}  // namespace vexlo::platform
