// The optimal move count ("par") of every level of a pack, found by the breadth-first solver on
// one worker thread so that no frame waits for it: a 7x7 expert level takes tens of
// milliseconds, a whole pack about a second. A pack's pars are kept for the life of the process
// and recomputed only when its text changes. The most recently asked pack goes first. Readers
// poll (Get, Version) on the main thread; results arrive under one mutex. A line that is not a
// valid level is marked Unreadable, one without a solution Unsolvable, one whose search failed
// (memory ran out) Failed. The worker (solve::Worker) shares its record with the table and is
// never joined: destruction stops it and lets it go. Depends on core/, solve/ and levels/.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

namespace vexlo::flow {

class ParTable {
  public:
    enum class Status { Unknown, Pending, Ready, Unsolvable, Unreadable, Failed };
    struct Entry {
        Status status = Status::Unknown;
        int moves = 0;  // the par, when Ready
    };
    // Test seam: runs on the worker before each level's search.
    using BeforeSolve = std::function<void(int pack, std::size_t level)>;

    // The game's table, made on first use; its worker is let go when the process ends.
    static ParTable& Shared();

    explicit ParTable(BeforeSolve beforeSolve = {});
    ~ParTable();
    ParTable(const ParTable&) = delete;
    ParTable& operator=(const ParTable&) = delete;

    // Queues the pack's levels (its pack text's lines) first, unless its pars for this very
    // text are known or on their way.
    void Request(int pack, const std::vector<std::string>& lines);
    // A level's entry; Unknown for a pack never asked for or a level beyond its lines.
    Entry Get(int pack, int level) const;
    // Grows whenever one of the pack's entries changes.
    std::uint64_t Version(int pack) const;
    // Waits until the pack has no pending level (tests and benchmarks); false on timeout.
    bool WaitForPack(int pack, std::chrono::milliseconds timeout) const;
    // Forgets every pack (tests); a level being solved finishes into nothing.
    void Clear();

    // The par of one level line: Ready with the move count, Unsolvable, Unreadable, or Failed
    // (Unknown when stopped).
    static Entry Solve(const std::string& line, std::stop_token stop = {});

  private:
    struct Pack {
        std::size_t textHash = 0;
        std::vector<std::string> lines;
        std::vector<Entry> entries;
        std::size_t next = 0;  // first level not yet taken by the worker
        std::uint64_t version = 0;
        std::uint64_t generation = 0;  // which request the entries belong to
    };
    // What the table and its worker share; the worker keeps it alive until it returns.
    struct Record {
        explicit Record(BeforeSolve before) : beforeSolve(std::move(before)) {}
        const BeforeSolve beforeSolve;
        std::stop_source stop;  // the table is gone: the worker returns
        mutable std::mutex mutex;
        mutable std::condition_variable_any changed;
        std::map<int, Pack> packs;
        std::deque<int> order;  // packs with levels left, most recent first
        std::uint64_t generations = 0;
        bool working = false;  // a worker runs

        // The worker's loop failed outside a search: what was pending cannot be solved.
        void Fail(std::string why);
    };
    static void Work(Record& record);
    static bool PendingIn(const Pack& p);

    std::shared_ptr<Record> record_;
};

}  // namespace vexlo::flow
