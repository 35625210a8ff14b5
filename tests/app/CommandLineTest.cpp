// The vexlo command line: options land in AppOptions, bad values are usage errors.
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace vexlo::app {
namespace {

std::optional<int> Parse(std::vector<const char*> args, AppOptions& options) {
    args.insert(args.begin(), "vexlo");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), options);
}

TEST(CommandLine, OptionsFillAppOptions) {
    AppOptions o;
    ASSERT_FALSE(Parse({"--headless", "--script", "a.scenario", "--fixed-dt", "0.02", "--data-dir",
                        "/tmp/d", "--size", "360x640", "--assets", "/tmp/a", "--hint-delay", "30"},
                       o));
    EXPECT_DOUBLE_EQ(o.hintDelay, 30);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, std::filesystem::path("a.scenario"));
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.size, (platform::Vector2{360, 640}));
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_TRUE(o.UsesManualClock());
}

TEST(CommandLine, TheWindowRunsInRealTimeUnlessAFixedStepIsGiven) {
    AppOptions plain;
    ASSERT_FALSE(Parse({}, plain));
    EXPECT_FALSE(plain.UsesManualClock());
    EXPECT_DOUBLE_EQ(plain.fixedDt, AppOptions::kDefaultFixedDt);
    AppOptions fixed;
    ASSERT_FALSE(Parse({"--fixed-dt", "0.016"}, fixed));
    EXPECT_TRUE(fixed.UsesManualClock());
}

TEST(CommandLine, BadValuesAreUsageErrorsAndHelpIsNot) {
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "720"},           {"--size", "10x10"}, {"--size", "720x1280x3"},
        {"--fixed-dt", "0"},         {"--fixed-dt", "x"}, {"--script"},
        {"--no-such-option"},        {"--play", "5"},     {"--play", "a:b"},
        {"--play", "-1:0"},          {"--play", "0:1:2"}, {"--play"},
        {"--demo", "--play", "0:0"}, {"--hint-delay", "-1"}, {"--hint-delay", "soon"},
    };
    for (const auto& args : bad) {
        AppOptions o;
        EXPECT_EQ(Parse(args, o), 2) << args[0];
    }
    AppOptions o;
    EXPECT_EQ(Parse({"--help"}, o), 0);
}

TEST(CommandLine, SizesAreWholeSidesWithinBounds) {
    EXPECT_EQ(ParseSize("720x1280"), (platform::Vector2{720, 1280}));
    EXPECT_EQ(ParseSize("64x4096"), (platform::Vector2{64, 4096}));
    for (const char* s :
         {"", "x", "720x", "x1280", "63x100", "100x4097", "7.5x100", "-1x100", " 720x1280"}) {
        EXPECT_FALSE(ParseSize(s)) << s;
    }
}

TEST(CommandLine, PlayTakesPackAndLevelAndDemoIsAFlag) {
    AppOptions o;
    ASSERT_FALSE(Parse({"--play", "5:12"}, o));
    EXPECT_EQ(o.play, (PlayLevel{5, 12}));
    EXPECT_FALSE(o.demo);
    AppOptions d;
    ASSERT_FALSE(Parse({"--demo"}, d));
    EXPECT_TRUE(d.demo);
    EXPECT_FALSE(d.play);
}

TEST(CommandLine, PlayLevelsAreTwoWholeNumbers) {
    EXPECT_EQ(ParsePlayLevel("0:0"), (PlayLevel{0, 0}));
    // A pack or level the game does not ship is the game's to refuse, not the parser's.
    EXPECT_EQ(ParsePlayLevel("9:150"), (PlayLevel{9, 150}));
    for (const char* s :
         {"", ":", "0:", ":0", "0-0", "0:0:0", "1.5:0", "0:x", " 0:0", "0:100000"}) {
        EXPECT_FALSE(ParsePlayLevel(s)) << s;
    }
}

}  // namespace
}  // namespace vexlo::app
