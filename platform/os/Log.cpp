// Log facade: spdlog to stderr plus any live captures.
#include "platform/os/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace vexlo::platform {

namespace {

std::mutex gCapturesMutex;
std::vector<Log::Capture*>& Captures() {
    static std::vector<Log::Capture*> captures;
    return captures;
}
std::atomic<bool> gQuiet{false};

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>(
            "vexlo", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern("%v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::Info(std::string_view line) { Write(spdlog::level::info, line); }
void Log::Warning(std::string_view line) { Write(spdlog::level::warn, line); }
void Log::Error(std::string_view line) { Write(spdlog::level::err, line); }
void Log::SetQuiet(bool quiet) { gQuiet = quiet; }

void Log::Write(int level, std::string_view line) {
    {
        std::lock_guard lock(gCapturesMutex);
        for (Capture* c : Captures()) c->Add(line);
    }
    if (!gQuiet) Logger().log(static_cast<spdlog::level::level_enum>(level), "{}", line);
}

Log::Capture::Capture() {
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
    }
    added_.notify_all();
}

bool Log::Capture::ContainsLocked(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

bool Log::Capture::WaitFor(std::string_view text, std::chrono::milliseconds bound) const {
    std::unique_lock lock(mutex_);
    return added_.wait_for(lock, bound, [&] { return ContainsLocked(text); });
}

std::vector<std::string> Log::Capture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool Log::Capture::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t Log::Capture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

void Log::Capture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace vexlo::platform
