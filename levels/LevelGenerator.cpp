// Generator run: worker threads over chunks of placements, an in-order merge on the caller's
// thread, then the solver's check of every level.
#include "levels/LevelGenerator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <thread>
#include <tuple>

#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"
#include "levels/BoardPieces.h"
#include "levels/ClusterLevel.h"
#include "levels/LevelReader.h"
#include "levels/LevelValidator.h"
#include "levels/RandomPlacement.h"
#include "levels/SeededRandom.h"

namespace vexlo::levels {

namespace {

using Clock = std::chrono::steady_clock;

// Placements per unit of work: big enough to keep the lock cold, small enough to stop soon.
// A climb is long enough on its own.
std::uint64_t ChunkOf(const LevelGenerator::Options& o) {
    return o.climb != 0 ? 1 : 16;
}
// This is a lower bound on the gap between reports: the merge checks the clock only after a wait
// of up to 100 ms and after merging what was ready.
constexpr auto kProgressEvery = std::chrono::milliseconds(500);

struct Found {
    std::uint64_t task;
    ClusterLevel::Level level;
};

// Finished chunks by index, handed from the workers to the merge, and the first worker's error.
struct Shared {
    std::mutex mutex;
    std::condition_variable ready;
    // Keyed by chunk index because workers finish out of order. The merge takes index 0, 1, 2 and
    // so on, and later chunks wait here until their turn.
    std::map<std::uint64_t, std::vector<Found>> done;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> explored{0};
    std::atomic<bool> stop{false};
    // Why a worker ended early (the run then stops): memory ran out (said without allocating),
    // or under mutex the text of another exception.
    std::atomic<bool> outOfMemory{false};
    std::string failure;

    // A null e stands for exhausted memory and takes neither the lock nor a string, since building
    // one could throw again. Otherwise the first message is kept and later ones are dropped.
    void Fail(const std::exception* e) {
        if (e) {
            const std::lock_guard lock(mutex);
            if (failure.empty()) failure = std::string("a worker failed: ") + e->what();
        } else {
            outOfMemory = true;
        }
        stop = true;
        ready.notify_all();
    }
    // Under mutex.
    bool Failed() const { return outOfMemory || !failure.empty(); }
    std::string Failure() const { return outOfMemory ? "a worker ran out of memory" : failure; }
};

// Tells the workers to stop when it goes, however the merge is left (an exception included), so
// joining them never waits for a run that nobody merges.
struct StopOnExit {
    Shared& shared;
    ~StopOnExit() { shared.stop = true; }
};

// Body of one worker: claim a chunk index, explore its placements with no lock held, then publish
// the candidates under the mutex. It ends on stop or once the claimed chunk starts past the limit.
void Work(const LevelGenerator::Options& o, std::uint64_t taskLimit, Shared& shared) {
    const RandomPlacement::Options placement{o.edge, o.minBlocks, o.maxBlocks};
    // The cast of minBlocks to an unsigned type relies on Problem() having refused values below 1
    // before any worker starts.
    const ClusterLevel::Options cluster{.minMoves = o.minMoves,
                                        .maxMoves = o.maxMoves,
                                        .minBlocks = static_cast<std::size_t>(o.minBlocks),
                                        .prune = o.prune,
                                        .maxPositions = o.maxPositions};
    const std::uint64_t chunk = ChunkOf(o);
    ClusterLevel maker;
    std::uint64_t counted = 0;  // of maker.Explored(), already added to shared.explored
    // Relaxed order is enough because the flag only ends the loop; the candidates themselves are
    // handed over under the mutex.
    while (!shared.stop.load(std::memory_order_relaxed)) {
        const std::uint64_t c = shared.next.fetch_add(1);
        const std::uint64_t first = c * chunk;
        if (first >= taskLimit) break;
        // The last chunk may be short. With a limit of 40 and chunks of 16, index 2 covers tasks
        // 32 to 39, and index 3 would start at 48 and ends the worker.
        const std::uint64_t last = std::min(first + chunk, taskLimit);
        std::vector<Found> found;
        for (std::uint64_t t = first; t < last; ++t) {
            if (o.beforeTask) o.beforeTask(t);
            // Created anew for each task, so its draws do not depend on which worker runs it or on
            // what that worker ran before.
            SeededRandom random = SeededRandom::ForTask(o.seed, t);
            const core::Board start = RandomPlacement::Make(placement, random);
            if (o.climb != 0) {
                maker.Climb(start, o.climb, placement, cluster, random, shared.stop,
                            [&](ClusterLevel::Level&& level) {
                                found.push_back({t, std::move(level)});
                            });
            } else if (auto level = maker.FromPlacement(start, cluster)) {
                found.push_back({t, std::move(*level)});
            }
        }
        // The maker's count runs on across chunks, so only the growth is added: 100 counted before
        // and 116 now adds 16.
        shared.explored.fetch_add(maker.Explored() - counted, std::memory_order_relaxed);
        counted = maker.Explored();
        std::lock_guard lock(shared.mutex);
        // Published even when found is empty, because the merge waits for every index in turn and
        // would stall at a gap.
        shared.done.emplace(c, std::move(found));
        shared.ready.notify_one();
    }
}

// Takes candidates in task order while their move count still has room; one per cluster.
class Collector {
  public:
    // Seeding seen_ with the excluded ids lets the duplicate test in Offer turn those clusters
    // away too.
    Collector(std::map<std::int32_t, std::size_t> quotas, std::unordered_set<std::string> seen)
        : quotas_(std::move(quotas)), seen_(std::move(seen)) {
        for (const auto& [moves, n] : quotas_) wanted_ += n;
    }

    void Offer(Found& f) {
        // The id is recorded before the quota is looked at, so a cluster refused for its move
        // count is also refused when it turns up again.
        if (!seen_.insert(f.level.clusterId).second) return;
        const auto quota = quotas_.find(f.level.moves);
        if (quota == quotas_.end() || taken_[f.level.moves] >= quota->second) return;
        ++taken_[f.level.moves];
        chosen_.push_back({BoardPieces::Line(f.level.board), f.level.moves,
                           f.level.board.Blocks().size(), f.level.clusterSize, f.task});
    }

    // Offer never exceeds a quota, so the total reaches wanted_ only when every single quota is
    // filled.
    bool Full() const { return chosen_.size() == wanted_; }
    std::size_t Found() const { return chosen_.size(); }
    std::size_t Wanted() const { return wanted_; }
    std::vector<LevelGenerator::Level>& Chosen() { return chosen_; }

    // Lists the shortfalls in rising move order: quotas of two levels at 3 moves and one at 4,
    // with a single 3-move level taken, give "3:1 4:1".
    std::string Missing() const {
        std::string out;
        for (const auto& [moves, n] : quotas_) {
            const auto it = taken_.find(moves);
            const std::size_t have = it == taken_.end() ? 0 : it->second;
            if (have >= n) continue;
            if (!out.empty()) out += ' ';
            out += std::to_string(moves) + ":" + std::to_string(n - have);
        }
        return out;
    }

  private:
    std::map<std::int32_t, std::size_t> quotas_;
    std::map<std::int32_t, std::size_t> taken_;
    std::unordered_set<std::string> seen_;
    std::vector<LevelGenerator::Level> chosen_;
    std::size_t wanted_ = 0;
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The solver's count of a written line, or none when the line does not read back as a level.
std::optional<std::int32_t> SolvedMoves(const std::string& line) {
    // A line is validated before it reaches the solver, and SizeOneEdge must already hold the
    // level's edge when this is called.
    const auto parsed = LevelReader::Parse(line);
    if (!parsed || LevelValidator::Check(*parsed.level, {.requireMainBlock = true})) {
        return std::nullopt;
    }
    const auto solution =
        core::Puzzle::FindSolutionBFS(LevelReader::GetBoardPuzzle(*parsed.level).board);
    if (!solution) return std::nullopt;
    return solution->MoveCount;
}

}  // namespace

std::map<std::int32_t, std::size_t> LevelGenerator::Quotas(std::int32_t minMoves,
                                                           std::int32_t maxMoves,
                                                           std::size_t count) {
    std::map<std::int32_t, std::size_t> quotas;
    if (count == 0 || maxMoves < minMoves) return quotas;
    // Widened before subtracting, so a range spanning most of int32 cannot overflow.
    const std::int64_t values = static_cast<std::int64_t>(maxMoves) - minMoves + 1;
    const auto n = static_cast<std::int64_t>(count);
    for (std::int64_t i = 0; i < n; ++i) {
        // For 3 to 10 moves there are 8 values. A count of 10 gives offsets 0,0,1,2,3,4,4,5,6,7,
        // so 3 and 7 moves get two levels and the rest one. A count of 2 gives offsets 0 and 4, so
        // one level each at 3 and 7 moves.
        ++quotas[static_cast<std::int32_t>(minMoves + values * i / n)];
    }
    return quotas;
}

std::string LevelGenerator::Problem() const {
    const Options& o = options_;
    if (o.edge < 4 || o.edge > 8) return "--size must be 4 to 8";
    if (o.minMoves < 1 || o.maxMoves < o.minMoves) {
        return "--min-moves must be at least 1 and at most --max-moves";
    }
    if (o.minBlocks < 1 || o.maxBlocks < o.minBlocks || o.maxBlocks > 21) {
        return "--min-blocks must be at least 1 and at most --max-blocks, which is at most 21";
    }
    if (o.count == 0) return "--count must be at least 1";
    return {};
}

LevelGenerator::Result LevelGenerator::Run(
    const std::function<void(const Progress&)>& progress) const {
    // Stays incomplete and without levels; the handlers only fill in the message. When they run,
    // unwinding RunWorkers has already joined the threads.
    Result stopped;
    try {
        return RunWorkers(progress);
    } catch (const std::bad_alloc&) {
        stopped.message = "stopped: the run ran out of memory";
    } catch (const std::exception& e) {
        stopped.message = std::string("stopped: ") + e.what();
    }
    return stopped;
}

LevelGenerator::Result LevelGenerator::RunWorkers(
    const std::function<void(const Progress&)>& progress) const {
    Result result;
    if (result.message = Problem(); !result.message.empty()) return result;
    const Options& o = options_;
    const Clock::time_point start = Clock::now();
    // Half the range stands for no limit, which leaves room for the round-up below and for first +
    // chunk in Work without wrapping.
    const std::uint64_t taskLimit =
        o.maxPlacements != 0 ? o.maxPlacements : std::numeric_limits<std::uint64_t>::max() / 2;
    const std::uint64_t kChunk = ChunkOf(o);
    // Rounded up so a partial last chunk is merged too: 40 placements in chunks of 16 make 3
    // chunks.
    const std::uint64_t chunkLimit = (taskLimit + kChunk - 1) / kChunk;
    Collector collector(Quotas(o.minMoves, o.maxMoves, o.count), o.exclude);
    std::uint64_t merged = 0;  // chunks
    std::uint64_t placements = 0;
    std::uint64_t explored = 0;
    bool timedOut = false;
    std::string failure;
    {
        // Declared before the workers so that it outlives them; they hold references to it until
        // they are joined.
        Shared shared;
        // hardware_concurrency may return 0 when the count is unknown, hence the floor of one
        // thread.
        const unsigned threads =
            o.threads != 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::jthread> workers;
        for (unsigned i = 0; i < threads; ++i) {
            workers.emplace_back([&o, taskLimit, &shared] {
                // An exception must not leave a worker thread (that ends the process): the run
                // stops and says why.
                try {
                    Work(o, taskLimit, shared);
                } catch (const std::bad_alloc&) {
                    shared.Fail(nullptr);
                } catch (const std::exception& e) {
                    shared.Fail(&e);
                }
            });
        }
        const StopOnExit stopOnExit{shared};  // destroyed before the workers are joined
        Clock::time_point lastReport = start;
        auto report = [&] {
            if (progress) {
                progress({placements, shared.explored.load(), collector.Found(), collector.Wanted(),
                          Since(start), collector.Missing()});
            }
        };
        std::unique_lock lock(shared.mutex);
        while (!collector.Full() && merged < chunkLimit && !shared.Failed()) {
            // The timeout keeps the time limit and the progress reports going while a slow chunk
            // is awaited. It also bounds the delay if Fail, which notifies without the mutex, does
            // so just before this thread falls asleep.
            shared.ready.wait_for(lock, std::chrono::milliseconds(100),
                                  [&] { return shared.done.contains(merged) || shared.Failed(); });
            // Takes only the unbroken run of finished chunks: with 0, 1 and 3 done it merges 0 and
            // 1, then goes back to waiting for 2. This order is what makes the choice independent
            // of thread timing.
            while (!collector.Full() && shared.done.contains(merged)) {
                // Moved out and erased under the lock, then offered without it, so workers can
                // publish meanwhile.
                std::vector<Found> found = std::move(shared.done.at(merged));
                shared.done.erase(merged);
                lock.unlock();
                // Counts merged work only, not what workers have run ahead, so the figure does not
                // vary with the thread count.
                placements = std::min((merged + 1) * kChunk, taskLimit);
                for (Found& f : found) {
                    collector.Offer(f);
                    if (collector.Full()) {
                        // Narrowed to the task that filled the last quota; the rest of its chunk
                        // had no part in the choice.
                        placements = f.task + 1;
                        break;
                    }
                }
                ++merged;
                lock.lock();
            }
            // Checked after the ready chunks are merged, so a run that has just filled its quotas
            // counts as finished, not as timed out.
            if (o.maxSeconds > 0 && Since(start) >= o.maxSeconds && !collector.Full()) {
                timedOut = true;
                break;
            }
            if (Clock::now() - lastReport >= kProgressEvery) {
                lastReport = Clock::now();
                // Released because progress is the caller's code and may be slow; workers would
                // otherwise block when publishing.
                lock.unlock();
                report();
                lock.lock();
            }
        }
        if (shared.Failed()) failure = shared.Failure();
        // Stop is set first so the workers end, and the lock is released before the join because a
        // worker needs it to publish its last chunk. Joining with it held would deadlock.
        shared.stop = true;
        lock.unlock();
        workers.clear();  // joins them
        // Read after the join, so it is final and includes chunks that were never merged.
        explored = shared.explored.load();
        report();
    }
    // A failure outranks everything else: even a full collection is discarded.
    if (!failure.empty()) {
        result.message = "stopped: " + failure;
        return result;
    }
    result.placements = placements;
    result.explored = explored;
    result.seconds = Since(start);
    // Without a failure the merge ends short only at the time limit or the last chunk, so the
    // message needs just these two causes. Levels already found are counted in it but not
    // returned.
    if (!collector.Full()) {
        result.message = "found " + std::to_string(collector.Found()) + " of " +
                         std::to_string(collector.Wanted()) + " levels with " +
                         std::to_string(o.minMoves) + " to " + std::to_string(o.maxMoves) +
                         " moves after " + std::to_string(placements) + " placements (" +
                         std::to_string(explored) + " clusters) in " +
                         std::to_string(static_cast<long long>(result.seconds)) + " s (" +
                         (timedOut ? "time limit" : "placement limit") +
                         " reached); still short (moves:levels): " + collector.Missing() +
                         ". Widen the move or block range, or allow more " +
                         (timedOut ? "time (--max-seconds)" : "placements (--max-placements)");
        return result;
    }
    // Must come before SolvedMoves, as the solver reads this process-wide value. The workers are
    // gone by now.
    core::SizeOneEdge.store(o.edge);
    for (const Level& level : collector.Chosen()) {
        const auto moves = SolvedMoves(level.line);
        // An empty optional never equals a number, so a line that fails to read back or has no
        // solution is caught here as well.
        if (moves != level.moves) {
            result.message = "the solver disagrees with the cluster distance (" +
                             std::to_string(level.moves) + " moves) on " + level.line;
            return result;
        }
    }
    result.levels = std::move(collector.Chosen());
    // Being stable, the sort keeps candidates of one task with equal moves and cluster size in the
    // order they were accepted.
    std::stable_sort(result.levels.begin(), result.levels.end(),
                     [](const Level& a, const Level& b) {
                         return std::tie(a.moves, a.clusterSize, a.task) <
                                std::tie(b.moves, b.clusterSize, b.task);
                     });
    result.complete = true;
    return result;
}

}  // namespace vexlo::levels
