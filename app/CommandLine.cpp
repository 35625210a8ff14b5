// CLI11 options of vexlo and the frame-size parser.
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string>

namespace vexlo::app {

namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 4096;

std::optional<int> ParseSide(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < kMinSide || v > kMaxSide) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<platform::Vector2> ParseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = ParseSide(text.substr(0, x));
    const auto h = ParseSide(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return platform::Vector2{static_cast<float>(*w), static_cast<float>(*h)};
}

void AddOptions(CLI::App& app, AppOptions& options) {
    app.add_flag("--headless", options.headless,
                 "Run without a display or sound card (manual clock, fixed frame time)");
    app.add_option_function<std::string>(
           "--script", [&options](const std::string& s) { options.script = s; },
           "Run a scenario file and exit with 0 only when every expectation held")
        ->type_name("FILE");
    app.add_option_function<double>(
           "--fixed-dt",
           [&options](double dt) {
               options.fixedDt = dt;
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
           },
           "Frame size in pixels, WIDTHxHEIGHT (default 720x1280)")
        ->check(
            [](const std::string& s) {
                return ParseSize(s) ? std::string()
                                    : std::string("expected WIDTHxHEIGHT, each 64 to 4096");
            },
            "WIDTHxHEIGHT")
        ->type_name("WxH");
    app.add_option("--assets", options.assetsDir, "Assets folder (default: searched)")
        ->type_name("DIR");
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options) {
    CLI::App app{"vexlo: a sliding-block puzzle game"};
    AddOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace vexlo::app
