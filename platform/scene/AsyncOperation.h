// Progress of an asynchronous scene load: progress runs from 0 to 1 over a few frames, the
// scene is built at the end of its last frame, then isDone turns true and `completed` is
// called once. Shared between the SceneManager and whoever asked for the load. A single load
// has freed the old scenes before `completed` runs: capture nothing of theirs in it.
#pragma once

#include <functional>
#include <string>

namespace vexlo::platform {

struct AsyncOperation {
    std::string scene{};  // name of the scene being loaded
    float progress = 0;
    bool isDone = false;
    std::function<void(AsyncOperation&)> completed{};
};

}  // namespace vexlo::platform
