// The par worker.
#include "flow/ParTable.h"

#include <algorithm>
#include <functional>

#include "core/Puzzle.h"
#include "core/SlicedSearch.h"
#include "core/StoppableWait.h"
#include "levels/LevelReader.h"
#include "levels/LevelValidator.h"
#include "platform/runtime/SliceQueue.h"

namespace vexlo::flow {

namespace {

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

ParTable::~ParTable() {
    if (worker_.joinable()) {
        worker_.request_stop();
        changed_.notify_all();
        worker_.join();
    }
}

ParTable::Entry ParTable::Solve(const std::string& line, std::stop_token stop) {
    const std::optional<core::Board> board = BoardOf(line);
    if (!board) return {Status::Unreadable, 0};
    core::SearchLimits limits;
    limits.stop = std::move(stop);
    return EntryOf(core::Puzzle::Search(*board, limits));
}

std::optional<core::Board> ParTable::BoardOf(const std::string& line) {
    levels::LevelReader::Parsed parsed = levels::LevelReader::Parse(line);
    if (!parsed || levels::LevelValidator::Check(*parsed.level)) return std::nullopt;
    return levels::LevelReader::GetBoardPuzzle(*parsed.level).board;
}

ParTable::Entry ParTable::EntryOf(const core::SearchResult& search) {
    if (!search.solution) return {Status::Unsolvable, 0};
    return {Status::Ready, search.solution->MoveCount};
}

bool ParTable::PendingIn(const Pack& p) const {
    return std::any_of(p.entries.begin(), p.entries.end(),
                       [](const Entry& e) { return e.status == Status::Pending; });
}

void ParTable::Request(int pack, const std::vector<std::string>& lines) {
    const std::size_t hash = HashOf(lines);
    std::lock_guard lock(mutex_);
    Pack& p = packs_[pack];
    if (p.generation != 0 && p.textHash == hash) {
        // Known or on its way: only move it to the front of the queue.
        if (std::find(order_.begin(), order_.end(), pack) != order_.end()) {
            std::erase(order_, pack);
            order_.push_front(pack);
        }
        return;
    }
    p.textHash = hash;
    p.lines = lines;
    p.entries.assign(lines.size(), Entry{Status::Pending, 0});
    p.next = 0;
    p.generation = ++generations_;
    ++p.version;
    std::erase(order_, pack);
    if (!lines.empty()) order_.push_front(pack);
    if (platform::SliceQueue::Needed()) {
        SliceWhilePending();
    } else if (!worker_.joinable()) {
        worker_ = std::jthread([this](std::stop_token s) { Work(s); });
    }
    changed_.notify_all();
}

ParTable::Entry ParTable::Get(int pack, int level) const {
    std::lock_guard lock(mutex_);
    const auto it = packs_.find(pack);
    if (it == packs_.end() || level < 0 ||
        static_cast<std::size_t>(level) >= it->second.entries.size())
        return {};
    return it->second.entries[static_cast<std::size_t>(level)];
}

std::uint64_t ParTable::Version(int pack) const {
    std::lock_guard lock(mutex_);
    const auto it = packs_.find(pack);
    return it == packs_.end() ? 0 : it->second.version;
}

bool ParTable::WaitForPack(int pack, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        const auto it = packs_.find(pack);
        return it != packs_.end() && !PendingIn(it->second);
    });
}

void ParTable::Clear() {
    std::lock_guard lock(mutex_);
    packs_.clear();
    order_.clear();
}

void ParTable::Work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (order_.empty()) {
            core::WaitUnlessStopped(changed_, lock, stop, [&] { return !order_.empty(); });
            continue;
        }
        const std::optional<Level> next = TakeNext();
        if (!next) continue;
        lock.unlock();
        const Entry result = Solve(next->line, stop);
        lock.lock();
        Store(*next, result);
    }
}

std::optional<ParTable::Level> ParTable::TakeNext() {
    while (!order_.empty()) {
        const int pack = order_.front();
        Pack& p = packs_[pack];
        if (p.next >= p.lines.size()) {
            order_.pop_front();
            continue;
        }
        const std::size_t level = p.next++;
        return Level{pack, level, p.generation, p.lines[level]};
    }
    return std::nullopt;
}

void ParTable::Store(const Level& level, const Entry& result) {
    const auto it = packs_.find(level.pack);
    if (it == packs_.end() || it->second.generation != level.generation) return;
    it->second.entries[level.level] = result;
    ++it->second.version;
    changed_.notify_all();
}

// Without threads: one job between frames while levels are waiting, each level's search a
// slice at a time.
void ParTable::SliceWhilePending() {
    if (!sliceJob_.expired()) return;
    struct Current {
        Level level;
        core::SlicedSearch search;
    };
    auto alive = std::make_shared<int>();
    sliceJob_ = alive;
    auto current = std::make_shared<std::optional<Current>>();
    platform::SliceQueue::Shared().Add([this, alive, current](std::size_t expansions) {
        const std::lock_guard lock(mutex_);
        while (!*current) {
            const std::optional<Level> next = TakeNext();
            if (!next) return true;
            const std::optional<core::Board> board = BoardOf(next->line);
            if (!board) {
                Store(*next, {Status::Unreadable, 0});
                continue;
            }
            current->emplace(Current{*next, core::SlicedSearch(*board, core::SearchLimits{})});
        }
        if (std::optional<core::SearchResult> result = (*current)->search.Continue(expansions)) {
            Store((*current)->level, EntryOf(*result));
            current->reset();
        }
        return false;
    });
}

}  // namespace vexlo::flow
