// A name lookup for the database client that tests control: it answers given addresses, and can
// be held (a resolver that takes as long as the test likes) and counted. Its state is shared
// with the lookup's threads, so it outlives the client that was given it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexlo::testing {

class FakeLookup {
  public:
    explicit FakeLookup(std::vector<std::string> answer = {"127.0.0.1"}) {
        state_->answer = std::move(answer);
    }

    std::function<std::vector<std::string>(const std::string&)> lookup() const {
        return [s = state_](const std::string&) {
            std::unique_lock lock(s->mutex);
            ++s->calls;
            s->changed.notify_all();
            s->changed.wait(lock, [&] { return !s->held; });
            ++s->returned;
            s->changed.notify_all();
            return s->answer;
        };
    }

    void Hold() { Set(true); }
    void Release() { Set(false); }
    int calls() const {
        std::lock_guard lock(state_->mutex);
        return state_->calls;
    }
    bool WaitForCalls(int n, std::chrono::milliseconds bound = std::chrono::seconds(10)) const {
        std::unique_lock lock(state_->mutex);
        return state_->changed.wait_for(lock, bound, [&] { return state_->calls >= n; });
    }
    bool WaitForReturned(int n, std::chrono::milliseconds bound = std::chrono::seconds(10)) const {
        std::unique_lock lock(state_->mutex);
        return state_->changed.wait_for(lock, bound, [&] { return state_->returned >= n; });
    }

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        int calls = 0;
        int returned = 0;
        std::vector<std::string> answer;
    };
    void Set(bool held) {
        std::lock_guard lock(state_->mutex);
        state_->held = held;
        state_->changed.notify_all();
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vexlo::testing
