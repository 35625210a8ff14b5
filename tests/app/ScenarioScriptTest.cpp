// Scenario files: words, quotes and comments; every bad line is refused with its number
// before anything runs.
#include <gtest/gtest.h>

#include "app/ScenarioScript.h"

namespace vexlo::app {
namespace {

// Hands scenario text to Parse as in-memory strings and reads back one result, which holds either
// the commands, with their line, verb, args and text, or an error with its line, why and text.
// Refused lines, keys and bad bytes are walked as tables, and a failing case is streamed into the
// message. ParseKey is also called directly to see the name and modifiers it makes of a word. Load
// is tried on a path that does not exist, and FirstNonText is run over the error messages
// themselves.
TEST(ScenarioScript, ReadsCommandsSkippingBlankLinesAndComments) {
    const auto p = ScenarioScript::Parse(
        "# a scenario\n"
        "\n"
        "  wait 0.5   \n"
        "expect-text lb_hello \"Xin chào\"   # after the tap\n"
        "expect-log \"say \\\"hi\\\" \\\\ now\"\r\n"
        "tap btn#2\n");
    // Both checks are fatal because the lines below index into commands. The streamed why is read
    // only when the check fails, and then error holds a value.
    ASSERT_FALSE(p.error) << p.error->why;
    ASSERT_EQ(p.commands.size(), 4u);
    EXPECT_EQ(p.commands[0].line, 3);
    EXPECT_EQ(p.commands[0].text, "wait 0.5");
    EXPECT_EQ(p.commands[1].line, 4);
    EXPECT_EQ(p.commands[1].verb, "expect-text");
    EXPECT_EQ(p.commands[1].args, (std::vector<std::string>{"lb_hello", "Xin chào"}));
    // text keeps the quotes as written but loses the outer blanks and the trailing comment, while
    // args hold the words with their quotes removed.
    EXPECT_EQ(p.commands[1].text, "expect-text lb_hello \"Xin chào\"");
    EXPECT_EQ(p.commands[2].args[0], "say \"hi\" \\ now");
    EXPECT_EQ(p.commands[3].args[0], "btn#2");  // '#' inside a word is no comment
}

TEST(ScenarioScript, RefusesBadLinesWithTheirNumber) {
    struct Case {
        const char* line;
        const char* why;  // part of the reason
    };
    // Number checks tell a bad number from an excessive one: 1e16 parses and is refused with the
    // limit of 3600 seconds, while inf and nan count as no number. The lower bound differs by
    // command: wait asks for 0 or more, but wait-log refuses 0.
    const Case cases[] = {
        {"tapp btnStart", "unknown command \"tapp\""},
        {"tap", "takes 1 argument(s), not 0"},
        {"tap a b", "takes 1 argument(s), not 2"},
        {"wait soon", "\"soon\" is not a number of 0 or more"},
        {"wait -1", "is not a number of 0 or more"},
        {"wait nan", "is not a number"},
        {"frames 2.5", "not a whole number of frames"},
        {"tapat 10 x", "\"x\" is not a number"},
        {"swipe-block 0 sideways 1", "is not left, right, up or down"},
        {"swipe-block 0 left 0", "is not a number above 0"},
        {"key homepage", "unknown key \"homepage\""},
        {"key ctrl+", "unknown key \"ctrl+\""},
        {"key shift+shift+Tab", "unknown key"},
        {"key back now", "takes 1 argument(s), not 2"},
        {"pad A", "unknown gamepad button \"A\""},
        {"pad trigger", "unknown gamepad button"},
        {"pad-stick 0 2", "\"2\" is not a stick position from -1 to 1"},
        {"pad-stick left 0", "is not a stick position"},
        {"pad-stick 1", "takes 2 argument(s), not 1"},
        {"shot frame.jpg", "does not end in .png"},
        {"expect-text lb \"open", "a quoted word is not closed"},
        {"expect-text lb a\"b\"", "a quote inside a word"},
        {"drag 1 2 3 4", "takes 5 argument(s), not 4"},
        {"drag-object blocks1 1 2", "takes 4 argument(s), not 3"},
        {"drag-object blocks1 1 2 -1", "is not a number of 0 or more"},
        {"expect-onscreen", "takes 1 argument(s), not 0"},
        {"expect-apart bar", "takes 2 argument(s), not 1"},
        {"expect-no-text", "takes 1 argument(s), not 0"},
        {"expect-no-pref a b", "takes 1 argument(s), not 2"},
        {"quit now", "takes 0 argument(s), not 1"},
        {"press 10", "takes 2 argument(s), not 1"},
        {"move-by 1 2", "takes 3 argument(s), not 2"},
        {"release now", "takes 0 argument(s), not 1"},
        {"expect-quit soon", "takes 0 argument(s), not 1"},
        // Numbers the runner could not honour: refused with why, before anything runs.
        {"wait 1e16", "\"1e16\" is out of range: at most 3600 seconds"},
        {"wait inf", "\"inf\" is not a number of 0 or more"},
        {"drag 1 2 3 4 1e308", "\"1e308\" is out of range: at most 3600 seconds"},
        {"drag 1e308 2 3 4 1", "\"1e308\" is out of range: points and offsets lie within"},
        {"tapat 5e9 1", "is out of range"},
        {"move-by 1 -2e7 0.1", "is out of range"},
        {"press nan 1", "\"nan\" is not a number"},
        {"frames 1e12", "\"1e12\" is out of range: at most 216000 frames"},
        {"swipe-block 0 left 1e9", "is out of range: at most 100 cells"},
        {"wait-log \"x\" 1e300", "is out of range"},
        {"wait-log \"x\" 0", "is not a number above 0"},
    };
    for (const Case& c : cases) {
        const auto p = ScenarioScript::Parse(std::string("wait 1\n# note\n") + c.line + "\n");
        ASSERT_TRUE(p.error) << c.line;
        EXPECT_EQ(p.error->line, 3) << c.line;
        EXPECT_NE(p.error->why.find(c.why), std::string::npos) << c.line << ": " << p.error->why;
        // The leading wait 1 is valid, yet it is dropped as well: one bad line leaves no commands
        // to run.
        EXPECT_TRUE(p.commands.empty());
    }
}

TEST(ScenarioScript, KeysGoBySdlsNamesWithCtrlAndShiftBeforeThem) {
    struct Case {
        const char* word;
        // The spelling ParseKey gives back, which can differ in case from the word: z becomes Z
        // and return becomes Return.
        const char* name;
        bool ctrl;
        bool shift;
    };
    // Modifiers may come in either order and with a capital, so Shift+Ctrl+Z sets both flags and
    // leaves Z as the name.
    const Case cases[] = {
        {"Tab", "Tab", false, false},
        {"shift+Tab", "Tab", false, true},
        {"ctrl+z", "Z", true, false},
        {"Shift+Ctrl+Z", "Z", true, true},
        {"return", "Return", false, false},
        {"ctrl+shift+F5", "F5", true, true},
        {"Keypad Enter", "Keypad Enter", false, false},
    };
    for (const Case& c : cases) {
        const auto key = ScenarioScript::ParseKey(c.word);
        ASSERT_TRUE(key) << c.word;
        EXPECT_EQ(key->name, c.name) << c.word;
        EXPECT_EQ(key->ctrl, c.ctrl) << c.word;
        EXPECT_EQ(key->shift, c.shift) << c.word;
    }
    // Keypad Enter holds a space, so a scenario must quote it to keep it one argument; ParseKey
    // above takes the bare word.
    const auto p = ScenarioScript::Parse("key back\nkey copy\nkey \"Keypad Enter\"\npad dpup\n");
    EXPECT_FALSE(p.error) << p.error->why;
}

// A binary file or a stray control byte is refused at its line, and the message shows the bad
// bytes escaped: a terminal never receives them raw.
TEST(ScenarioScript, BytesThatAreNotTextAreReportedEscaped) {
    struct Case {
        // A std::string and not a pointer, because one case holds a zero byte, which would end a C
        // string early.
        std::string line;
        const char* why;
        const char* shown;  // the line as the error quotes it
    };
    // Columns count bytes from 1: in "tap a\x1b" the escape byte is the sixth. The first case
    // joins two literals because E is a hex digit and would be read as part of \x7f. The last
    // gives the length 7 so that the zero byte and the b after it are kept.
    const Case cases[] = {
        {std::string("\x7f") + "ELF\x02\x01", "byte \\x7f at column 1 is not text",
         "\\x7fELF\\x02\\x01"},
        {std::string("tap a\x1b[2Jb"), "byte \\x1b at column 6", "tap a\\x1b[2Jb"},
        {std::string("tap \xff\xfe"), "byte \\xff at column 5", "tap \\xff\\xfe"},
        {std::string("tap \xc3"), "byte \\xc3 at column 5", "tap \\xc3"},  // cut sequence
        {std::string("tap \xed\xa0\x80"), "byte \\xed at column 5",
         "tap \\xed\\xa0\\x80"},  // surrogate
        {std::string("tap a\0b", 7), "byte \\x00 at column 6", "tap a\\x00b"},
    };
    for (const Case& c : cases) {
        const auto p = ScenarioScript::Parse("wait 1\n" + c.line + "\nwait 1\n");
        ASSERT_TRUE(p.error) << c.shown;
        EXPECT_EQ(p.error->line, 2) << c.shown;
        EXPECT_NE(p.error->why.find(c.why), std::string::npos) << p.error->why;
        EXPECT_EQ(p.error->text, c.shown);
        // The escaped line and its reason go back through the byte check, which must find nothing
        // left to escape.
        EXPECT_FALSE(ScenarioScript::FirstNonText(p.error->text + p.error->why));
    }
    // Text in any language, tabs and Windows line ends are text.
    EXPECT_FALSE(ScenarioScript::Parse("expect-text lb \"Tiếng Việt ✓ 😀\"\t\r\n").error);
}

TEST(ScenarioScript, AMissingFileIsAnError) {
    const auto p = ScenarioScript::Load("/nonexistent/vexlo/none.scenario");
    ASSERT_TRUE(p.error);
    // Script lines count from 1, so 0 marks an error that belongs to no line.
    EXPECT_EQ(p.error->line, 0);
}

}  // namespace
}  // namespace vexlo::app
