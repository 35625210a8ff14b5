// The one log facade of the game over spdlog. Diagnostic lines keep their exact texts; the
// console shows lines from its level up (warnings and errors unless told otherwise), while
// captures (tests, the scenario runner's expect-log) see every line of every level.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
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

    // Collects the lines logged while it exists (any thread). Nested captures each see all. A
    // capture made with a bound keeps only the newest lines within that many bytes (the newest
    // line always), so a flood of lines costs bounded memory.
    class Capture {
      public:
        static constexpr std::size_t kUnbounded = static_cast<std::size_t>(-1);

        explicit Capture(std::size_t maxBytes = kUnbounded);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<std::string> Lines() const;
        bool Contains(std::string_view text) const;
        std::size_t Count(std::string_view text) const;
        void Clear();
        // Blocks until a captured line contains text (true) or `bound` passes (false).
        bool WaitFor(std::string_view text, std::chrono::milliseconds bound) const;
        // The same over the lines from number `next` on (lines are numbered from 0 as they
        // come; those gone from the window are passed over), moving `next` past every line it
        // looks at: a caller that waits again and again looks at each line once.
        bool WaitFor(std::string_view text, std::chrono::milliseconds bound,
                     std::uint64_t& next) const;
        // Lines dropped from the front to keep within the bound.
        std::uint64_t Dropped() const;

      private:
        friend class Log;
        void Add(std::string_view line);

        mutable std::mutex mutex_;
        mutable std::condition_variable added_;
        std::deque<std::string> lines_;
        const std::size_t maxBytes_;
        std::size_t bytes_ = 0;
        std::uint64_t dropped_ = 0;  // the number of lines_.front()
    };

  private:
    static void Write(Level level, std::string_view line);
};

}  // namespace vexlo::platform
