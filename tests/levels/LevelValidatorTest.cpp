// The strict check: every kind of bad line is refused with a one-line message naming its
// problem, and sound lines pass.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "levels/BlockType.h"
#include "levels/LevelValidator.h"

namespace vexlo::levels {
namespace {

// A level line on an n x n grid with exit row ey and the given pieces text.
std::string Line(const std::string& pieces, int n = 6, int ey = 3) {
    // Pieces are pasted in as raw text, so a test can pass broken ones. The exit x is always n,
    // the column past the right edge, so with the defaults a line ends in
    // "e":{"x":6,"y":3},"w":6,"h":6}.
    return R"({"b":[)" + pieces + R"(],"e":{"x":)" + std::to_string(n) + R"(,"y":)" +
           std::to_string(ey) + R"(},"w":)" + std::to_string(n) + R"(,"h":)" + std::to_string(n) +
           "}";
}
// A sound main block covering cells (0,3) and (1,3), in the default exit row. Putting it first
// makes the piece under test number 1 in the messages.
const std::string kMain = R"({"x":0,"y":3,"w":2,"h":1})";

struct BadLine {
    std::string line;
    std::string problem;  // the whole message
    // Off by default, so the cases about grids and shapes need no main block or exit. The cases
    // about those two turn it on.
    bool mainRequired = false;
};

class BadLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, IsRefusedWithItsProblem) {
    const BadLine& c = GetParam();
    // The message is the result, and an empty optional means the line is sound.
    const auto problem = LevelValidator::CheckLine(c.line, {.requireMainBlock = c.mainRequired});
    ASSERT_TRUE(problem) << c.line;
    EXPECT_EQ(*problem, c.problem);
}

// Unlike the lenient reader, this check converts nothing: "6", 6.5 and even 1e10, which parses as
// a float, are refused as whole numbers. Bounds use the far edge, so x=5 with w=2 reaches 7 on a
// grid of 6. In the first overlap, pieces 0 and 1 share cell (1,3). In the second, piece 1 covers
// (3,0) to (3,2) and piece 3 covers (2,1) to (4,1), so they meet at (3,1), while piece 2 between
// them in the list is clear of both.
INSTANTIATE_TEST_SUITE_P(
    Problems, BadLineTest,
    testing::Values(
        BadLine{"[1]", "level is not a JSON object: an array of 1 value"},
        BadLine{"[[1,2],{}]", "level is not a JSON object: an array of 2 values"},
        BadLine{R"({"h":6,"b":[]})", R"(level has no "w")"},
        BadLine{R"({"w":"6","h":6,"b":[]})", R"(level "w" is not a whole number: "6")"},
        BadLine{R"({"w":6.5,"h":6,"b":[]})", R"(level "w" is not a whole number: 6.5)"},
        BadLine{R"({"w":6,"h":7,"b":[]})", "grid is 6 wide but 7 high"},
        BadLine{R"({"w":2,"h":2,"b":[]})", "grid edge 2 is outside 3 to 20"},
        BadLine{R"({"w":21,"h":21,"b":[]})", "grid edge 21 is outside 3 to 20"},
        BadLine{R"({"w":6,"h":6})", R"(level has no "b")"},
        BadLine{R"({"w":6,"h":6,"b":{}})", R"("b" is not an array: an object of 0 keys)"},
        BadLine{Line(""), "level has no pieces"},
        BadLine{Line(kMain + ",7"), "piece 1 is not an object: 7"},
        BadLine{Line(kMain + R"(,{"x":1,"y":1,"w":2})"), R"(piece 1 has no "h")"},
        BadLine{Line(kMain + R"(,{"x":1,"y":"1","w":2,"h":1})"),
                R"(piece 1 "y" is not a whole number: "1")"},
        BadLine{Line(kMain + R"(,{"x":1e10,"y":1,"w":2,"h":1})"),
                R"(piece 1 "x" is not a whole number: 10000000000.0)"},
        BadLine{Line(kMain + R"(,{"x":1,"y":1,"w":0,"h":1})"),
                "piece 1 (x=1,y=1,w=0,h=1) is not a 2x1, 1x2, 3x1 or 1x3 block"},
        // Read as a horizontal block of 4, drawn as two cells: refused, not guessed at.
        BadLine{Line(kMain + R"(,{"x":2,"y":1,"w":1,"h":4})"),
                "piece 1 (x=2,y=1,w=1,h=4) is not a 2x1, 1x2, 3x1 or 1x3 block"},
        BadLine{Line(kMain + R"(,{"x":2,"y":0,"w":4,"h":1})"),
                "piece 1 (x=2,y=0,w=4,h=1) is not a 2x1, 1x2, 3x1 or 1x3 block"},
        BadLine{Line(kMain + R"(,{"x":2,"y":0,"w":2,"h":2})"),
                "piece 1 (x=2,y=0,w=2,h=2) is not a 2x1, 1x2, 3x1 or 1x3 block"},
        BadLine{Line(kMain + R"(,{"x":2,"y":0,"w":1,"h":1})"),
                "piece 1 (x=2,y=0,w=1,h=1) is not a 2x1, 1x2, 3x1 or 1x3 block"},
        BadLine{Line(kMain + R"(,{"x":5,"y":0,"w":2,"h":1})"),
                "piece 1 (x=5,y=0,w=2,h=1) lies outside the 6x6 grid"},
        BadLine{Line(kMain + R"(,{"x":0,"y":4,"w":1,"h":3})"),
                "piece 1 (x=0,y=4,w=1,h=3) lies outside the 6x6 grid"},
        BadLine{Line(kMain + R"(,{"x":-1,"y":0,"w":1,"h":2})"),
                "piece 1 (x=-1,y=0,w=1,h=2) lies outside the 6x6 grid"},
        BadLine{Line(kMain + R"(,{"x":0,"y":-1,"w":1,"h":2})"),
                "piece 1 (x=0,y=-1,w=1,h=2) lies outside the 6x6 grid"},
        BadLine{Line(kMain + R"(,{"x":1,"y":2,"w":1,"h":2})"), "pieces 0 and 1 overlap"},
        BadLine{Line(kMain + R"(,{"x":3,"y":0,"w":1,"h":3},{"x":4,"y":5,"w":2,"h":1},)"
                             R"({"x":2,"y":1,"w":3,"h":1})"),
                "pieces 1 and 3 overlap"},
        BadLine{Line(R"({"x":0,"y":3,"w":3,"h":1})"),
                "piece 0 (x=0,y=3,w=3,h=1) is not a horizontal 2x1 main block", true},
        BadLine{Line(R"({"x":0,"y":3,"w":1,"h":2})"),
                "piece 0 (x=0,y=3,w=1,h=2) is not a horizontal 2x1 main block", true},
        BadLine{Line(R"({"x":0,"y":2,"w":2,"h":1})"), "main block row y=2 is not the exit row y=3",
                true},
        BadLine{R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":5,"y":3},"w":6,"h":6})",
                "exit x=5 is not the column past the right edge, 6", true},
        BadLine{R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"w":6,"h":6})", R"(level has no "e")", true},
        BadLine{R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6},"w":6,"h":6})",
                R"(exit has no "y")", true}));

TEST(LevelValidator, LinesThatAreNotJsonSaySo) {
    // The line has both a byte that is not UTF-8 and a missing closing brace, so only the prefix
    // is compared, not the parser's own wording.
    const auto problem = LevelValidator::CheckLine("{\"b\":[\"\xff\"],\"w\":6", {});
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->rfind("line is not valid JSON: ", 0), 0u) << *problem;
}

// Nesting beyond the parse limit is refused before a value is built; within it, a deep value
// is named by its size, never written out.
TEST(LevelValidator, DeepNestingIsRefusedAndNeverDumped) {
    const std::size_t deep = 100000;
    const std::string arrays = std::string(deep, '[') + std::string(deep, ']');
    const auto tooDeep = LevelValidator::CheckLine(arrays, {});
    ASSERT_TRUE(tooDeep);
    // Bytes count from 0, so the 33rd bracket, the first beyond the limit, is at byte 32.
    EXPECT_EQ(*tooDeep, "line is not valid JSON: nested deeper than 32 levels (at byte 32)");
    // Each opening {"b": takes 5 bytes, so the 33rd brace is at 32 * 5 = 160. Objects must count
    // toward the depth just as arrays do.
    const std::string objects = [] {
        std::string s;
        for (int i = 0; i < 40; ++i) s += R"({"b":)";
        return s + "1" + std::string(40, '}');
    }();
    // value_or turns a missing message into an empty text, so a line wrongly accepted fails the
    // comparison instead of dereferencing nothing.
    EXPECT_EQ(LevelValidator::CheckLine(objects, {}).value_or(""),
              "line is not valid JSON: nested deeper than 32 levels (at byte 160)");
    // Brackets inside strings do not count.
    const std::string quoted = R"({"w":6,"h":6,"b":")" + std::string(100, '[') + R"("})";
    // A long value is quoted only up to its first 40 characters, followed by dots, so the 100
    // brackets are not written out in full.
    EXPECT_EQ(LevelValidator::CheckLine(quoted, {}).value_or(""),
              R"("b" is not an array: ")" + std::string(40, '[') + R"("...)");
    // The outer object and 30 arrays make 31 levels, just inside the limit of 32. The outermost
    // array is "b" itself, so piece 0 is the second one, and it holds one value.
    const std::string within =
        R"({"w":6,"h":6,"b":)" + std::string(30, '[') + std::string(30, ']') + "}";
    EXPECT_EQ(LevelValidator::CheckLine(within, {}).value_or(""),
              "piece 0 is not an object: an array of 1 value");
}

TEST(LevelValidator, MessagesAreOneLine) {
    // Two ways for a line break to get into a message. The first has an escaped one, which becomes
    // real once parsed and must be escaped again when the piece is quoted. The second has a raw
    // one inside a string, which JSON forbids, so it is the parse error that must not repeat it.
    for (const auto& c :
         {Line(kMain + ",\"a\\nb\""), std::string("{\"w\":6,\"h\":6,\"b\":\"\n\"}")}) {
        const auto problem = LevelValidator::CheckLine(c, {});
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
    }
}

TEST(LevelValidator, MainBlockRulesApplyOnlyWhenAsked) {
    // An upright 1x2 piece is a sound block, but it cannot be the main block, which has to be a
    // horizontal 2x1. The same line therefore passes or fails by the option alone.
    const std::string line = Line(R"({"x":0,"y":1,"w":1,"h":2})");
    EXPECT_FALSE(LevelValidator::CheckLine(line, {}));
    EXPECT_TRUE(LevelValidator::CheckLine(line, {.requireMainBlock = true}));
}

TEST(LevelValidator, SoundLinesPass) {
    const LevelValidator::Options strict{.requireMainBlock = true};
    // Pieces touching each other and every edge of the grid, smallest and largest grids.
    EXPECT_FALSE(LevelValidator::CheckLine(
        Line(R"({"x":0,"y":3,"w":2,"h":1},{"x":2,"y":3,"w":1,"h":3},{"x":3,"y":5,"w":3,"h":1},)"
             R"({"x":5,"y":0,"w":1,"h":3},{"x":0,"y":0,"w":3,"h":1})"),
        strict));
    // On the smallest grid the piece fills columns 1 and 2 of row 1. The next line does the same
    // at the far corner of the largest one, where 18 + 2 = 20 just reaches the edge.
    EXPECT_FALSE(LevelValidator::CheckLine(Line(R"({"x":1,"y":1,"w":2,"h":1})", 3, 1), strict));
    EXPECT_FALSE(LevelValidator::CheckLine(Line(R"({"x":18,"y":19,"w":2,"h":1})", 20, 19), strict));
    // The macro must expand to a string literal, since it is joined to the path by literal
    // concatenation.
    std::ifstream in(VEXLO_SOURCE_DIR "/assets/sample-levels.txt");
    for (std::string line; std::getline(in, line);) {
        const auto problem = LevelValidator::CheckLine(line, strict);
        // The streamed text is evaluated only when the check fails, so the message is dereferenced
        // only when there is one.
        EXPECT_FALSE(problem) << *problem;
    }
}

// Type 1 needs both the 2x1 shape and index 0: the same piece at index 1 is type 2. The other
// listed shapes keep their type at any index, and an unlisted 2x2 falls back to 2 even when first.
TEST(BlockType, MainBlockTypeOnlyForAFirstTwoByOne) {
    EXPECT_EQ(BlockType::Of({0, 0, 2, 1}, 0), 1);
    EXPECT_EQ(BlockType::Of({0, 0, 2, 1}, 1), 2);
    EXPECT_EQ(BlockType::Of({0, 0, 1, 2}, 0), 3);
    EXPECT_EQ(BlockType::Of({0, 0, 3, 1}, 0), 4);
    EXPECT_EQ(BlockType::Of({0, 0, 1, 3}, 2), 5);
    EXPECT_EQ(BlockType::Of({0, 0, 2, 2}, 0), 2);
    using Cells = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // Cells run from the given corner, upward for type 5 and to the right for type 4. An unknown
    // type such as 9 covers just the corner cell.
    EXPECT_EQ(BlockType::Cells(5, 1, 2), (Cells{{1, 2}, {1, 3}, {1, 4}}));
    EXPECT_EQ(BlockType::Cells(4, 1, 2), (Cells{{1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(BlockType::Cells(9, 1, 2), (Cells{{1, 2}}));
}

}  // namespace
}  // namespace vexlo::levels
