// The one log facade of the game over spdlog. Diagnostic lines keep their exact texts; the
// console shows lines from its level up (warnings and errors unless told otherwise), while
// captures (tests, the scenario runner's expect-log) see every line of every level.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::platform {

class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    // The fixed diagnostic lines of the game (the "XXXX ..." lines and the like).
    static void Debug(std::string_view line);
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Lines of this level and above go to stderr; Warning by default (--verbose: Debug).
    static void SetConsoleLevel(Level level);
    static Level ConsoleLevel();
    // Sends no line to stderr at all while set; captures still see every line.
    static void SetQuiet(bool quiet);

    // Collects every line logged while it exists (any thread). Nested captures each see all.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<std::string> Lines() const;
        bool Contains(std::string_view text) const;
        std::size_t Count(std::string_view text) const;
        void Clear();
        // Blocks until a captured line contains text (true) or `bound` passes (false).
        bool WaitFor(std::string_view text, std::chrono::milliseconds bound) const;

    private:
        friend class Log;
        void Add(std::string_view line);
        bool ContainsLocked(std::string_view text) const;

        mutable std::mutex mutex_;
        mutable std::condition_variable added_;
        std::vector<std::string> lines_;
    };

private:
    static void Write(Level level, std::string_view line);
};

}  // namespace vexlo::platform
