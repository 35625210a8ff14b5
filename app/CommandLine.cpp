// CLI11 options of vexlo and the frame-size parser.
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <string>

#include "state/GameData.h"

namespace vexlo::app {

namespace {

// Turns argv into an AppOptions. AddOptions registers each flag, and the size and level parsers
// serve twice there: in a check that words the refusal, then in the callback that stores the
// value. ParseCommandLine runs the parse, reduces CLI11's outcome to an exit status and then
// applies the one rule that spans two options. The callbacks and bound fields refer to the
// caller's AppOptions, which must therefore outlive the parse.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 4096;
constexpr float kMinScale = 0.5f;
constexpr float kMaxScale = 4;

// A whole decimal number from lo to hi, nothing else in the text.
std::optional<int> ParseWhole(std::string_view s, int lo, int hi) {
    int v = 0;
    // from_chars skips no spaces and takes no plus sign. It reports empty text and overflow
    // through ec, and for "12a" it stops at the a, which the end test then refuses. A minus sign
    // does parse, so negative numbers fall to the lo bound.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<int> ParseSide(std::string_view s) {
    return ParseWhole(s, kMinSide, kMaxSide);
}

}  // namespace

std::optional<platform::Vector2> ParseSize(std::string_view text) {
    // "720x1280" splits at index 3 into 720 and 1280. A second x stays in the height part and
    // fails there as not a whole number.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = ParseSide(text.substr(0, x));
    const auto h = ParseSide(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return platform::Vector2{static_cast<float>(*w), static_cast<float>(*h)};
}

std::optional<PlayLevel> ParsePlayLevel(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // kMaxPlayIndex bounds the notation only: "5:12" gives pack 5 and level 12 whether or not the
    // game has them. PlayLevelProblem judges that.
    const auto pack = ParseWhole(text.substr(0, colon), 0, kMaxPlayIndex);
    const auto level = ParseWhole(text.substr(colon + 1), 0, kMaxPlayIndex);
    if (!pack || !level) return std::nullopt;
    return PlayLevel{*pack, *level};
}

std::optional<std::string> PlayLevelProblem(const PlayLevel& level) {
    const auto& counts = state::GameData::totalLevel;
    const int packs = static_cast<int>(counts.size());
    // The pack must pass this test before it indexes counts: a negative one would turn into a huge
    // index in the cast below.
    if (level.pack < 0 || level.pack >= packs) {
        return "there is no pack " + std::to_string(level.pack) + ": packs are 0 to " +
               std::to_string(packs - 1);
    }
    const int levels = counts[static_cast<std::size_t>(level.pack)];
    // Levels count from 0, so in a pack of 100 levels 99 is the last and 100 is refused.
    if (level.level < 0 || level.level >= levels) {
        return "pack " + std::to_string(level.pack) + " has " + std::to_string(levels) +
               " levels, 0 to " + std::to_string(levels - 1);
    }
    return std::nullopt;
}

namespace {

// The online-service settings; each overrides the same field of settings.json.
void AddServiceOptions(CLI::App& app, platform::online::ServiceSettings& s) {
    using Settings = platform::online::ServiceSettings;
    // One row per setting. The pointer to member names the field to fill, so a new setting needs a
    // row here and no code of its own.
    struct Option {
        const char* flag;
        std::string Settings::*field;
        const char* type;
        const char* help;
    };
    static const Option options[] = {
        {"--db-url", &Settings::databaseUrl, "URL",
         "Realtime database root, https (plain http only for loopback)"},
        {"--push-path", &Settings::pushPath, "PATH",
         "Database child of the push messages (default messages)"},
        {"--ads-app-id", &Settings::adsAppId, "ID", "Application identifier at the ads service"},
        {"--ads-banner-id", &Settings::adsBannerId, "ID", "Banner ad unit"},
        {"--ads-interstitial-id", &Settings::adsInterstitialId, "ID", "Interstitial ad unit"},
        {"--ads-rewarded-id", &Settings::adsRewardedId, "ID", "Rewarded-video ad unit"},
        {"--leaderboard-id", &Settings::leaderboardId, "ID",
         "Leaderboard of the solved-level count"},
    };
    for (const Option& o : options) {
        // Binds the flag straight to the field in s. A flag that is not given leaves its field as
        // it was, which lets the settings file keep its value later.
        app.add_option(o.flag, s.*(o.field), o.help)
            ->type_name(o.type)
            ->group("Online services (override settings.json beside the preferences)");
    }
}

}  // namespace

std::string VersionText() {
    return std::string("vexlo ") + VEXLO_VERSION;
}

void AddOptions(CLI::App& app, AppOptions& options) {
    app.set_version_flag("--version", VersionText(), "Print the version and exit");
    app.add_flag("--headless", options.headless,
                 "Run without a display or sound card (manual clock, fixed frame time)");
    // Stored through a callback because script is optional: its being unset is what tells a normal
    // run from a scenario.
    app.add_option_function<std::string>(
           "--script", [&options](const std::string& s) { options.script = s; },
           "Run a scenario file and exit with 0 only when every expectation held")
        ->type_name("FILE");
    app.add_option_function<double>(
           "--fixed-dt",
           [&options](double dt) {
               options.fixedDt = dt;
               // Tells an explicit 0.016 from the default of the same value: given in a window
               // run, it switches that run to the manual clock.
               options.fixedDtGiven = true;
           },
           "Seconds per frame of the manual clock (default 0.016)")
        ->check(CLI::Range(0.0001, 1.0))
        ->type_name("SECONDS");
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the preference file (default: the user data directory)")
        ->type_name("DIR");
    app.add_option_function<std::string>(
           "--size",
           [&options](const std::string& s) {
               if (auto size = ParseSize(s)) options.size = *size;
               // Makes Session::Start keep this size instead of the one remembered from the last
               // window.
               options.sizeGiven = true;
           },
           "Window size in points (default: as last closed, else 720x1280); headless, the "
           "frame size at scale 1")
        ->check(
            [](const std::string& s) {
                // A CLI11 check accepts with an empty string; other text becomes the error
                // message.
                return ParseSize(s) ? std::string()
                                    : std::string("expected WIDTHxHEIGHT, each 64 to 4096");
            },
            "WIDTHxHEIGHT")
        ->type_name("WxH");
    // The flag wins over the environment variable. The range starts above 0, so 0 in options.scale
    // can only mean that neither was given.
    app.add_option("--scale", options.scale,
                   "Device pixels per window point where the desktop does not scale windows "
                   "itself (X11; default GDK_SCALE, else 1), and of headless frames")
        ->envname("VEXLO_SCALE")
        ->check(CLI::Range(kMinScale, kMaxScale))
        ->type_name("FACTOR");
    app.add_option("--assets", options.assetsDir,
                   "Assets folder (default: VEXLO_ASSETS, else share/vexlo of the program's "
                   "prefix, else an assets folder beside or above the program)")
        ->type_name("DIR");
    // Kept so that the demo and editor flags below can exclude it.
    CLI::Option* play =
        app.add_option_function<std::string>(
               "--play", [&options](const std::string& s) { options.play = ParsePlayLevel(s); },
               "Open straight on a level: pack 0 to 6 and level from 0, e.g. 5:12")
            ->check(
                [](const std::string& s) {
                    // Two stages, so the message fits the mistake: "5:x" gets the notation, while
                    // "9:0" is well formed and gets the list of packs.
                    const auto level = ParsePlayLevel(s);
                    if (!level) {
                        return std::string(
                            "expected PACK:LEVEL, two whole numbers from 0 (e.g. 0:0 or 5:12)");
                    }
                    // No problem becomes the empty string, which accepts the value.
                    return PlayLevelProblem(*level).value_or("");
                },
                "")
            ->type_name("PACK:LEVEL");
    // With the exclusions on --editor, each pair of --play, --demo and --editor is a usage error,
    // so OpenFirstScene meets one of them at most.
    CLI::Option* demo =
        app.add_flag("--demo", options.demo, "Show the demo scene instead of the game")
            ->excludes(play);
    app.add_flag("--editor", options.editor, "Open the level editor instead of the game")
        ->excludes(play)
        ->excludes(demo);
    app.add_flag("--verbose", options.verbose,
                 "Show every log line on the console (default: warnings and errors)");
    app.add_option("--hint-delay", options.hintDelay,
                   "Each hint search waits this many real seconds before it starts (it can be "
                   "cancelled meanwhile): to try the wait popup on levels that solve at once")
        ->check(CLI::Range(0.0, 3600.0))
        ->type_name("SECONDS");
    app.add_flag("--check-frames", options.checkFrames,
                 "Draw every frame that was drawn only where it changed once more in whole, and "
                 "fail a scenario if the two ever differ (slow: for tests)");
    AddServiceOptions(app, options.services);
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options) {
    CLI::App app{"vexlo: a sliding-block puzzle game"};
    AddOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version. exit prints the text and gives 0 for those;
        // its various error codes are all folded into 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Tested after the parse because it depends on two options, whose order on the command line
    // must not matter.
    if (options.headless && !options.script) {
        // Headless there is no window to close and no player: the run would never end.
        std::cerr << "--headless needs --script FILE: a headless run plays a scenario and ends "
                     "with its result\nRun with --help for more information.\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace vexlo::app
