// Searches that run a slice at a time between frames, where the build has no threads to run them
// on (the web page without threads). After each frame the frame loop gives the waiting jobs a
// share of kExpansionsPerFrame board expansions, one job after another, so no frame waits long
// and a long search (a pack's pars) does not hold up a short one (a hint). A job is a step that
// expands at most the boards it is given and says whether it is done; it owns what it needs
// through its captures, and its owner ends it by making the step answer done. Counting boards,
// not time, keeps runs on the manual clock the same from one machine to the next. Main thread
// only; the jobs go when the engine does. Standard library only.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace vexlo::platform {

class SliceQueue {
  public:
    // About 5 ms of packed search on a phone's browser.
    static constexpr std::size_t kExpansionsPerFrame = 32768;
    // One slice: expands at most `expansions` boards; true once the job is done.
    using Step = std::function<bool(std::size_t expansions)>;

    // Whether searches run here instead of on threads: in a build without threads, and where a
    // test asks for it (ForceForTests).
    static bool Needed();
    static void ForceForTests(bool on);
    static SliceQueue& Shared();

    void Add(Step step);
    // One frame's share: each job in turn gets an equal part of the budget until the budget is
    // spent or no job is left; finished jobs leave the queue.
    void RunFrame(std::size_t budget = kExpansionsPerFrame);
    std::size_t Jobs() const { return jobs_.size(); }
    void Clear() { jobs_.clear(); }

  private:
    std::vector<Step> jobs_;
};

}  // namespace vexlo::platform
