// The vexlo command line: options land in AppOptions, bad values are usage errors.
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"
#include "support/ScopedEnv.h"

namespace vexlo::app {
namespace {

// Feeds argument lists to ParseCommandLine and checks the options it fills in and the status it
// returns. Parse puts the program name in front, as argv has it, and passes the result on: no
// value means the options were accepted, 2 is a usage error, and 0 answers help or version. Later
// tests call ParseSize, ParsePlayLevel and PlayLevelProblem directly to pin their limits.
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
    EXPECT_FALSE(o.verbose);
    // A fresh AppOptions is needed because Parse writes into the one it is given, and the checks
    // above rely on verbose being unset.
    AppOptions v;
    ASSERT_FALSE(Parse({"--verbose"}, v));
    EXPECT_TRUE(v.verbose);
}

// Leaves out --headless, so the manual clock seen here can come only from --fixed-dt, even though
// the plain run already holds the default step in fixedDt.
TEST(CommandLine, TheWindowRunsInRealTimeUnlessAFixedStepIsGiven) {
    AppOptions plain;
    ASSERT_FALSE(Parse({}, plain));
    EXPECT_FALSE(plain.UsesManualClock());
    EXPECT_DOUBLE_EQ(plain.fixedDt, AppOptions::kDefaultFixedDt);
    AppOptions fixed;
    ASSERT_FALSE(Parse({"--fixed-dt", "0.016"}, fixed));
    EXPECT_TRUE(fixed.UsesManualClock());
}

// Bad values, levels the game does not have and a headless run with nothing to run.
TEST(CommandLine, BadValuesAreUsageErrorsAndHelpIsNot) {
    // Some entries are bad only in combination or by range: --headless with --play still lacks a
    // script, --demo, --editor and --play exclude one another in pairs, and 5:50 is one past the
    // last level of a pack of 50.
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "720"},           {"--size", "10x10"}, {"--size", "720x1280x3"},
        {"--fixed-dt", "0"},         {"--fixed-dt", "x"}, {"--script"},
        {"--no-such-option"},        {"--play", "5"},     {"--play", "a:b"},
        {"--play", "-1:0"},          {"--play", "0:1:2"}, {"--play"},
        {"--demo", "--play", "0:0"}, {"--play", "9:999"}, {"--play", "7:0"},
        {"--play", "0:100"},         {"--play", "5:50"},  {"--headless"},
        {"--headless", "--play", "0:0"}, {"--editor", "--play", "0:0"},
        {"--editor", "--demo"},      {"--hint-delay", "-1"}, {"--hint-delay", "soon"}};
    for (const auto& args : bad) {
        // New options for each list keep a flag set by one bad line, such as --demo, from causing
        // the next one's error.
        AppOptions o;
        EXPECT_EQ(Parse(args, o), 2) << args[0];
    }
    AppOptions o;
    // Help and version do return a value, unlike an accepted command line, but it is 0 and not the
    // usage error's 2.
    EXPECT_EQ(Parse({"--help"}, o), 0);
    EXPECT_EQ(Parse({"--version"}, o), 0);
}

// The window's size is the player's unless --size gives one; the scale comes from --scale, else
// VEXLO_SCALE, else stays 0 for the desktop to say.
TEST(CommandLine, SizeGivenAndScaleFromTheOptionOrTheEnvironment) {
    // Unsets the variable first, so a scale set in the environment of whoever runs the tests
    // cannot change the plain result.
    platform::test::ScopedEnv env("VEXLO_SCALE", std::nullopt);
    AppOptions plain;
    ASSERT_FALSE(Parse({}, plain));
    EXPECT_FALSE(plain.sizeGiven);
    EXPECT_EQ(plain.scale, 0);
    AppOptions given;
    ASSERT_FALSE(Parse({"--size", "360x640", "--scale", "1.5"}, given));
    EXPECT_TRUE(given.sizeGiven);
    EXPECT_EQ(given.scale, 1.5f);
    platform::test::ScopedEnv two("VEXLO_SCALE", "2");
    AppOptions fromEnv;
    ASSERT_FALSE(Parse({}, fromEnv));
    EXPECT_EQ(fromEnv.scale, 2);
    // VEXLO_SCALE is still 2 here, so getting 3 proves that the option takes precedence.
    AppOptions optionWins;
    ASSERT_FALSE(Parse({"--scale", "3"}, optionWins));
    EXPECT_EQ(optionWins.scale, 3);
    for (const char* bad : {"0", "5", "big"}) {
        AppOptions refused;
        EXPECT_EQ(Parse({"--scale", bad}, refused), 2) << bad;
    }
    // The variable is held to a range as the option is: 9 is refused even with no arguments at
    // all.
    platform::test::ScopedEnv unsound("VEXLO_SCALE", "9");
    AppOptions refused;
    EXPECT_EQ(Parse({}, refused), 2);
}

TEST(CommandLine, SizesAreWholeSidesWithinBounds) {
    EXPECT_EQ(ParseSize("720x1280"), (platform::Vector2{720, 1280}));
    EXPECT_EQ(ParseSize("64x4096"), (platform::Vector2{64, 4096}));
    // 63 and 4097 lie one outside the accepted sides 64 and 4096; the others fail on form,
    // including a fraction and a leading space.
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
    // Separate options for each mode, so that a play level or demo flag from an earlier parse
    // cannot spoil the checks that it is unset.
    AppOptions d;
    ASSERT_FALSE(Parse({"--demo"}, d));
    EXPECT_TRUE(d.demo);
    EXPECT_FALSE(d.play);
    AppOptions e;
    ASSERT_FALSE(Parse({"--editor"}, e));
    EXPECT_TRUE(e.editor);
    EXPECT_FALSE(e.demo);
}

TEST(CommandLine, PlayLevelsMustExist) {
    // Covers both pack sizes at their last level: 99 where a pack has 100 levels, 49 where it has
    // 50.
    for (const PlayLevel ok : {PlayLevel{0, 0}, PlayLevel{0, 99}, PlayLevel{4, 99}, PlayLevel{6, 49}}) {
        EXPECT_FALSE(PlayLevelProblem(ok)) << ok.pack << ":" << ok.level;
    }
    // Both numbers are out of range here, and the message names the pack, so the pack is checked
    // before the level.
    EXPECT_EQ(PlayLevelProblem({9, 999}).value_or(""), "there is no pack 9: packs are 0 to 6");
    EXPECT_EQ(PlayLevelProblem({0, 100}).value_or(""), "pack 0 has 100 levels, 0 to 99");
    EXPECT_EQ(PlayLevelProblem({6, 50}).value_or(""), "pack 6 has 50 levels, 0 to 49");
    AppOptions o;
    ASSERT_FALSE(Parse({"--play", "6:49"}, o));
    EXPECT_EQ(o.play, (PlayLevel{6, 49}));
}

// ParsePlayLevel judges the form and leaves existence to PlayLevelProblem, yet it still has an
// upper bound: 0:100000 is refused although both parts are whole numbers.
TEST(CommandLine, PlayLevelsAreTwoWholeNumbers) {
    EXPECT_EQ(ParsePlayLevel("0:0"), (PlayLevel{0, 0}));
    EXPECT_EQ(ParsePlayLevel("9:150"), (PlayLevel{9, 150}));  // PlayLevelProblem refuses it
    for (const char* s :
         {"", ":", "0:", ":0", "0-0", "0:0:0", "1.5:0", "0:x", " 0:0", "0:100000"}) {
        EXPECT_FALSE(ParsePlayLevel(s)) << s;
    }
}

}  // namespace
}  // namespace vexlo::app
