// The vexlo command line (CLI11): what AppOptions holds and how argv fills it. Options are
// registered on a CLI::App, so later ones sit beside these. Depends on CLI11, platform value
// types and the pack table of GameData.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"
#include "platform/online/ServiceSettings.h"

namespace CLI {
class App;
}

namespace vexlo::app {

// A level asked for on the command line: pack index and level index in the pack, from 0.
struct PlayLevel {
    int pack = 0;
    int level = 0;
    bool operator==(const PlayLevel&) const = default;
};

struct AppOptions {
    static constexpr double kDefaultFixedDt = 0.016;

    bool headless = false;
    std::optional<std::filesystem::path> script;  // scenario to run
    double fixedDt = kDefaultFixedDt;             // seconds per frame of the manual clock
    bool fixedDtGiven = false;                    // --fixed-dt on the command line
    std::filesystem::path dataDir;                // empty: the user data directory
    platform::Vector2 size{720, 1280};            // window points (headless: frame at scale 1)
    bool sizeGiven = false;                       // --size on the command line
    float scale = 0;                              // --scale, VEXLO_SCALE; 0: the desktop's
    std::filesystem::path assetsDir;              // empty: searched
    std::optional<PlayLevel> play;                // --play: open straight on this level
    bool demo = false;                            // --demo: the demo scene instead of the game
    bool editor = false;                          // --editor: the level editor instead
    bool verbose = false;                         // --verbose: every log line on the console
    double hintDelay = 0;      // --hint-delay: real seconds each hint search waits before it starts
    bool checkFrames = false;  // --check-frames: every frame drawn in part is checked whole
    platform::online::ServiceSettings services;  // given fields override the settings file

    // The manual clock runs headless, and in the window when --fixed-dt was given (so a
    // scenario replays frame for frame); otherwise the window runs in real time.
    bool UsesManualClock() const { return headless || fixedDtGiven; }
};

// "vexlo 0.1.0": what --version prints.
std::string VersionText();

// Adds vexlo's options to app, writing into options when parsed.
void AddOptions(CLI::App& app, AppOptions& options);
// Parses argv; none to go on, or the exit status (0 for --help, 2 for a usage error) after
// printing the message.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options);
// "720x1280" as a size; none unless both sides are whole numbers from 64 to 4096.
std::optional<platform::Vector2> ParseSize(std::string_view text);
// "PACK:LEVEL" as a level; none unless both are whole numbers from 0 to kMaxPlayIndex.
std::optional<PlayLevel> ParsePlayLevel(std::string_view text);
inline constexpr int kMaxPlayIndex = 99999;
// Why the game has no such level (a pack outside 0 to 6, a level past the pack's count), or none.
std::optional<std::string> PlayLevelProblem(const PlayLevel& level);

}  // namespace vexlo::app
