// The par worker.
#include "flow/ParTable.h"

#include <algorithm>
#include <functional>

#include "levels/LevelReader.h"
#include "levels/LevelValidator.h"
#include "platform/os/Log.h"
#include "solve/SearchOutcome.h"
#include "solve/Worker.h"

namespace vexlo::flow {

namespace {

// Starts from the line count and multiplies before mixing in each line, so the order of the lines
// matters too. Request uses it to tell whether a pack's text has changed.
std::size_t HashOf(const std::vector<std::string>& lines) {
    std::size_t h = lines.size();
    for (const std::string& l : lines) h = h * 1000003u ^ std::hash<std::string>{}(l);
    return h;
}

}  // namespace

ParTable& ParTable::Shared() {
    static ParTable table;
    return table;
}

ParTable::ParTable(BeforeSolve beforeSolve)
    : record_(std::make_shared<Record>(std::move(beforeSolve))) {}

// Does not join the worker. The record is shared with it, so the worker can still finish its loop
// after the table is gone.
ParTable::~ParTable() {
    {
        const std::lock_guard lock(record_->mutex);
        record_->stop.request_stop();  // also stops the search under way, and wakes the wait
    }
    record_->changed.notify_all();
}

// Runs without the lock and touches no shared state. A level gets a par only from a found
// solution; running over budget counts as Failed, not Unsolvable, because it proves nothing about
// the level.
ParTable::Entry ParTable::Solve(const std::string& line, std::stop_token stop) {
    levels::LevelReader::Parsed parsed = levels::LevelReader::Parse(line);
    if (!parsed || levels::LevelValidator::Check(*parsed.level)) return {Status::Unreadable, 0};
    core::SearchLimits limits;
    limits.stop = std::move(stop);
    const solve::SearchOutcome outcome =
        solve::SearchOutcome::Run(levels::LevelReader::GetBoardPuzzle(*parsed.level).board, limits);
    switch (outcome.kind) {
        case solve::SearchOutcome::Kind::Solved:
            return {Status::Ready, outcome.search.solution->MoveCount};
        case solve::SearchOutcome::Kind::Unsolvable:
            return {Status::Unsolvable, 0};
        case solve::SearchOutcome::Kind::OverBudget:
        case solve::SearchOutcome::Kind::Failed:
            return {Status::Failed, 0};
        // A stopped search has no verdict, so it ends as Unknown.
        case solve::SearchOutcome::Kind::Stopped:
            break;
    }
    return {Status::Unknown, 0};
}

bool ParTable::PendingIn(const Pack& p) {
    return std::any_of(p.entries.begin(), p.entries.end(),
                       [](const Entry& e) { return e.status == Status::Pending; });
}

void ParTable::Request(int pack, const std::vector<std::string>& lines) {
    const std::size_t hash = HashOf(lines);
    Record& r = *record_;
    std::unique_lock lock(r.mutex);
    Pack& p = r.packs[pack];
    // Generation 0 means that the lookup above has just created the pack. A pack already finished
    // with the same text is not queued again.
    if (p.generation != 0 && p.textHash == hash) {
        // Known or on its way: only move it to the front of the queue.
        if (std::find(r.order.begin(), r.order.end(), pack) != r.order.end()) {
            std::erase(r.order, pack);
            r.order.push_front(pack);
        }
        return;
    }
    p.textHash = hash;
    p.lines = lines;
    p.entries.assign(lines.size(), Entry{Status::Pending, 0});
    p.next = 0;
    // A fresh number makes the worker discard a result still being computed for the old text.
    // Clear does not reset the counter, so a pack requested again after it also gets a new number.
    p.generation = ++r.generations;
    ++p.version;
    std::erase(r.order, pack);
    if (!lines.empty()) r.order.push_front(pack);
    // The flag is read and set under one lock, so two requests at the same time cannot both start
    // a worker.
    const bool start = !r.working;
    r.working = true;
    lock.unlock();
    r.changed.notify_all();
    if (start) solve::Worker::Start(record_, Work);
}

ParTable::Entry ParTable::Get(int pack, int level) const {
    std::lock_guard lock(record_->mutex);
    const auto it = record_->packs.find(pack);
    if (it == record_->packs.end() || level < 0 ||
        static_cast<std::size_t>(level) >= it->second.entries.size())
        return {};
    return it->second.entries[static_cast<std::size_t>(level)];
}

std::uint64_t ParTable::Version(int pack) const {
    std::lock_guard lock(record_->mutex);
    const auto it = record_->packs.find(pack);
    return it == record_->packs.end() ? 0 : it->second.version;
}

// A pack never requested counts as not done and waits out the timeout, returning false. One with
// no lines is done at once.
bool ParTable::WaitForPack(int pack, std::chrono::milliseconds timeout) const {
    const Record& r = *record_;
    std::unique_lock lock(r.mutex);
    return r.changed.wait_for(lock, timeout, [&] {
        const auto it = r.packs.find(pack);
        return it != r.packs.end() && !PendingIn(it->second);
    });
}

void ParTable::Clear() {
    std::lock_guard lock(record_->mutex);
    record_->packs.clear();
    record_->order.clear();
}

// Turns whatever is still pending into Failed, so that WaitForPack can return, and clears the
// working flag, so that the next new request starts another worker.
void ParTable::Record::Fail(std::string why) {
    platform::Log::Error("The par worker failed: " + why +
                         "; the pars it had not found are left out");
    {
        const std::lock_guard lock(mutex);
        working = false;
        for (auto& [number, p] : packs) {
            bool changedAny = false;
            for (Entry& e : p.entries) {
                if (e.status != Status::Pending) continue;
                e = {Status::Failed, 0};
                changedAny = true;
            }
            if (changedAny) ++p.version;
        }
        order.clear();
    }
    changed.notify_all();
}

// Takes one level per pass and looks at the front of the queue again each time, so a pack just
// requested goes ahead after at most the level under way.
void ParTable::Work(Record& r) {
    const std::stop_token stop = r.stop.get_token();
    std::unique_lock lock(r.mutex);
    while (!stop.stop_requested()) {
        if (r.order.empty()) {
            // Also returns when a stop is requested, with the queue still empty. The loop
            // condition therefore has to be checked again before front() is used.
            r.changed.wait(lock, stop, [&] { return !r.order.empty(); });
            continue;
        }
        const int pack = r.order.front();
        Pack& p = r.packs[pack];
        if (p.next >= p.lines.size()) {
            r.order.pop_front();
            continue;
        }
        // The index moves on and the line is copied while the lock is held. Once it is released,
        // Request may replace the lines and Clear may erase the pack, so p must not be used after
        // that.
        const std::size_t level = p.next++;
        const std::uint64_t generation = p.generation;
        const std::string line = p.lines[level];
        lock.unlock();
        if (r.beforeSolve) r.beforeSolve(pack, level);
        const Entry result = Solve(line, stop);
        lock.lock();
        const auto it = r.packs.find(pack);
        // If the pack was cleared or given new text during the search, the index may no longer fit
        // its entries, and the result is thrown away.
        if (it == r.packs.end() || it->second.generation != generation) continue;
        it->second.entries[level] = result;
        ++it->second.version;
        r.changed.notify_all();
    }
    // The lock is held again here, as on every way out of the loop.
    r.working = false;
}

}  // namespace vexlo::flow
