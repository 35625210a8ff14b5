// The par worker.
#include "flow/ParTable.h"

#include <algorithm>
#include <functional>

#include "core/Puzzle.h"
#include "core/StoppableWait.h"
#include "levels/LevelReader.h"
#include "levels/LevelValidator.h"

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
    levels::LevelReader::Parsed parsed = levels::LevelReader::Parse(line);
    if (!parsed || levels::LevelValidator::Check(*parsed.level)) return {Status::Unreadable, 0};
    const core::Board board = levels::LevelReader::GetBoardPuzzle(*parsed.level).board;
    const auto solution = core::Puzzle::FindSolutionBFS(board, std::move(stop));
    if (!solution) return {Status::Unsolvable, 0};
    return {Status::Ready, solution->MoveCount};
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
    if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token s) { Work(s); });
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
        const int pack = order_.front();
        Pack& p = packs_[pack];
        if (p.next >= p.lines.size()) {
            order_.pop_front();
            continue;
        }
        const std::size_t level = p.next++;
        const std::uint64_t generation = p.generation;
        const std::string line = p.lines[level];
        lock.unlock();
        const Entry result = Solve(line, stop);
        lock.lock();
        const auto it = packs_.find(pack);
        if (it == packs_.end() || it->second.generation != generation) continue;
        it->second.entries[level] = result;
        ++it->second.version;
        changed_.notify_all();
    }
}

}  // namespace vexlo::flow
