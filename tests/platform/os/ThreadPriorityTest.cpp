// A worker lowers its own priority only: the thread that started it keeps its own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

#include "platform/os/ThreadPriority.h"

namespace vexlo::platform {
namespace {

int NiceOf(pid_t thread) {
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
}

TEST(ThreadPriority, LowersTheCallingThreadAlone) {
    const int before = NiceOf(::gettid());
    int worker = before;
    std::thread t([&] {
        EXPECT_TRUE(ThreadPriority::LowerCurrent());
        worker = NiceOf(::gettid());
    });
    t.join();
    EXPECT_GE(worker, 10);
    EXPECT_EQ(NiceOf(::gettid()), before);
}

}  // namespace
}  // namespace vexlo::platform
