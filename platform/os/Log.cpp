// Log facade: spdlog to stderr plus any live captures.
#include "platform/os/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace vexlo::platform {

namespace {

// Sends each log line first to the live captures and then, if the level and quiet settings let it
// through, to stderr. Captures register themselves in one shared list on construction and leave it
// on destruction, both under gCapturesMutex. Each capture guards its own lines with mutex_, which
// Write takes through Add while holding gCapturesMutex; code that needs both must lock in that
// order.
std::mutex gCapturesMutex;
std::vector<Log::Capture*>& Captures() {
    static std::vector<Log::Capture*> captures;
    return captures;
}
std::atomic<bool> gQuiet{false};
std::atomic<Log::Level> gConsoleLevel{Log::Level::Warning};

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>(
            "vexlo", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern("%v");
        l->set_level(spdlog::level::trace);  // the console level is ours to apply
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpdlog(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return spdlog::level::debug;
        case Log::Level::Info:
            return spdlog::level::info;
        case Log::Level::Warning:
            return spdlog::level::warn;
        case Log::Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

}  // namespace

void Log::Debug(std::string_view line) {
    Write(Level::Debug, line);
}
void Log::Info(std::string_view line) {
    Write(Level::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(Level::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(Level::Error, line);
}
void Log::SetQuiet(bool quiet) {
    gQuiet = quiet;
}
void Log::SetConsoleLevel(Level level) {
    gConsoleLevel = level;
}
Log::Level Log::ConsoleLevel() {
    return gConsoleLevel;
}

void Log::Write(Level level, std::string_view line) {
    {
        // Held across the Add calls, so a capture being destroyed on another thread waits in its
        // destructor until no line is being added to it.
        std::lock_guard lock(gCapturesMutex);
        for (Capture* c : Captures()) c->Add(line);
    }
    // Relies on Level being declared from least to most severe: with the console at Warning, Info
    // compares lower and stops here.
    if (gQuiet || level < gConsoleLevel) return;
    // The line goes in as an argument, not as the format, so braces in it are printed as they are.
    Logger().log(ToSpdlog(level), "{}", line);
}

Log::Capture::Capture(std::size_t maxBytes) : maxBytes_(maxBytes) {
    std::lock_guard lock(gCapturesMutex);
    Captures().push_back(this);
}

Log::Capture::~Capture() {
    std::lock_guard lock(gCapturesMutex);
    auto& all = Captures();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Log::Capture::Add(std::string_view line) {
    {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
        bytes_ += line.size();
        // With a bound of 10, a 6-byte line followed by a 5-byte one makes 11, so the first goes,
        // leaving 5 bytes and dropped_ at 1. The size test keeps the newest line even when it
        // alone exceeds the bound.
        while (bytes_ > maxBytes_ && lines_.size() > 1) {
            bytes_ -= lines_.front().size();
            lines_.pop_front();
            ++dropped_;
        }
    }
    added_.notify_all();
}

bool Log::Capture::WaitFor(std::string_view text, std::chrono::milliseconds bound) const {
    std::uint64_t next = 0;
    return WaitFor(text, bound, next);
}

bool Log::Capture::WaitFor(std::string_view text, std::chrono::milliseconds bound,
                           std::uint64_t& next) const {
    std::unique_lock lock(mutex_);
    // Each wake looks only at the lines that came since the last look.
    const auto seen = [&] {
        // Line numbers are dropped_ plus the index in lines_. With next at 2, dropped_ at 5 and
        // three lines held, the search starts at number 5; a match at 6 leaves next at 7.
        next = std::max(next, dropped_);
        for (; next < dropped_ + lines_.size(); ++next) {
            if (lines_[static_cast<std::size_t>(next - dropped_)].find(text) != std::string::npos) {
                ++next;
                return true;
            }
        }
        return false;
    };
    // The predicate runs once before any waiting, so a line captured earlier is found at once, and
    // it runs with mutex_ held, which makes reading lines_ and dropped_ sound.
    return added_.wait_for(lock, bound, seen);
}

std::uint64_t Log::Capture::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

std::vector<std::string> Log::Capture::Lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

bool Log::Capture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::size_t Log::Capture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

void Log::Capture::Clear() {
    std::lock_guard lock(mutex_);
    // Cleared lines count as dropped so that numbering continues; a caller's saved next then still
    // points at lines yet to come.
    dropped_ += lines_.size();
    lines_.clear();
    bytes_ = 0;
}

}  // namespace vexlo::platform
