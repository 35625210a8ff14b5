// The lenient reader on odd lines: absent keys, strings, floats, huge numbers and values of the
// wrong kind read as numbers or 0, clamped into int32, and always give a board.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "levels/JsonNumber.h"
#include "levels/LevelReader.h"

namespace vexlo::levels {
namespace {

// The two ends of the int32 range, which the cases below expect when a number does not fit:
// 99999999999 must read as 2147483647, not as its low 32 bits.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One JSON text and the two readings expected of the same value. The text is parsed first, so a
// JSON string needs its own quotes inside the literal: "3" is a number, R"("5")" a string.
struct NumberCase {
    const char* json;
    std::int32_t asInt;
    float asFloat;
};

class JsonNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumberTest, ConvertsLikeTheLevelReader) {
    const auto v = nlohmann::json::parse(GetParam().json);
    EXPECT_EQ(JsonNumber::ToInt(&v), GetParam().asInt) << GetParam().json;
    EXPECT_FLOAT_EQ(JsonNumber::ToFloat(&v), GetParam().asFloat) << GetParam().json;
}

// Integers truncate toward zero, so -3.9 gives -3 where rounding down would give -4. A string
// counts only if all of it is a number, apart from outer spaces and a plus sign: "5x" is 0, not 5.
// The float reading is not held to int32, so 99999999999 keeps its size there, but 1e300 stops at
// the largest float instead of becoming infinite. 18446744073709551615 is the largest unsigned
// 64-bit value, and a plain signed cast would turn it into -1.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonNumberTest,
    testing::Values(NumberCase{"3", 3, 3.0f}, NumberCase{"-4", -4, -4.0f},
                    NumberCase{"3.9", 3, 3.9f}, NumberCase{"-3.9", -3, -3.9f},
                    NumberCase{R"("5")", 5, 5.0f}, NumberCase{R"(" 2.5 ")", 2, 2.5f},
                    NumberCase{R"("+7")", 7, 7.0f}, NumberCase{R"("1e3")", 1000, 1000.0f},
                    NumberCase{R"("abc")", 0, 0.0f}, NumberCase{R"("5x")", 0, 0.0f},
                    NumberCase{R"("")", 0, 0.0f}, NumberCase{R"("nan")", 0, 0.0f},
                    NumberCase{R"("inf")", 0, 0.0f}, NumberCase{"true", 0, 0.0f},
                    NumberCase{"null", 0, 0.0f}, NumberCase{"[1]", 0, 0.0f},
                    NumberCase{R"({"x":1})", 0, 0.0f},
                    NumberCase{"99999999999", kMax, 99999999999.0f},
                    NumberCase{"-99999999999", kMin, -99999999999.0f},
                    NumberCase{"18446744073709551615", kMax, 18446744073709551615.0f},
                    NumberCase{"1e300", kMax, std::numeric_limits<float>::max()},
                    NumberCase{"-1e300", kMin, -std::numeric_limits<float>::max()}));

TEST(JsonNumber, AbsentOrNotAnObjectReadsZero) {
    const auto obj = nlohmann::json::parse(R"({"x":4})");
    EXPECT_EQ(JsonNumber::IntAt(obj, "x"), 4);
    EXPECT_EQ(JsonNumber::IntAt(obj, "y"), 0);
    // The JSON library throws when an array is indexed by a string key, so the kind of value has
    // to be checked before the lookup.
    EXPECT_EQ(JsonNumber::IntAt(nlohmann::json::parse("[4]"), "x"), 0);
    EXPECT_EQ(JsonNumber::ToInt(nullptr), 0);
}

// Odd lines: each must read without a fault and give a board over the pieces it could read.
struct OddLine {
    const char* line;
    // Pieces expected on the board. An array gives one for each element, readable or not, so
    // [1,"a",null,[]] counts 4, while a "b" that is a number or an object gives 0.
    std::size_t blocks;
};

class OddLineTest : public testing::TestWithParam<OddLine> {};

TEST_P(OddLineTest, ReadsToABoard) {
    const auto parsed = LevelReader::Parse(GetParam().line);
    // Must be a fatal check, because the next line dereferences the level.
    ASSERT_TRUE(parsed) << parsed.error;
    const auto puzzle = LevelReader::GetBoardPuzzle(*parsed.level);
    EXPECT_EQ(puzzle.board.Blocks().size(), GetParam().blocks);
    EXPECT_EQ(LevelReader::GetPuzzle(*parsed.level).pieces.size(), GetParam().blocks);
    // The cell size is derived from the width, so a width of 0 or -3 must not reach the division
    // and leave an infinite or negative size.
    EXPECT_GT(puzzle.header.boxSize, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OddLineTest,
    testing::Values(OddLine{"{}", 0}, OddLine{"[]", 0}, OddLine{"7", 0}, OddLine{"null", 0},
                    OddLine{R"({"b":5,"w":6})", 0}, OddLine{R"({"b":{"x":1},"w":6})", 0},
                    OddLine{R"({"b":[1,"a",null,[]],"w":6})", 4},
                    OddLine{R"({"b":[{}],"e":[],"w":"6","h":6.7})", 1},
                    OddLine{R"({"b":[{"x":"1","y":2.9,"w":"2","h":true}],"w":-3,"h":0})", 1},
                    OddLine{R"({"b":[{"x":1e300,"y":-1e300,"w":99999999999,"h":3}],"w":6})", 1},
                    OddLine{R"({"b":[{"x":-2147483648,"y":-2147483648,"w":1,"h":3}],)"
                            R"("w":2147483647,"h":2147483647})",
                            1}));

TEST(LenientReading, NumericStringsAndFloatsReadAsTheirTruncatedValues) {
    const auto parsed = LevelReader::Parse(
        R"({"b":[{"x":"1","y":2.9,"w":"2","h":1.5}],"e":{"x":"6.5","y":"x"},"w":"6","h":6.7})");
    ASSERT_TRUE(parsed);
    const auto puzzle = LevelReader::GetBoardPuzzle(*parsed.level);
    EXPECT_EQ(puzzle.header.w, 6);
    EXPECT_EQ(puzzle.header.h, 6);
    EXPECT_FLOAT_EQ(puzzle.header.exitX, 6.5f);
    EXPECT_FLOAT_EQ(puzzle.header.exitY, 0.0f);
    // The height 1.5 truncates to 1, which makes the piece a horizontal 2. Its y of 2.9 becomes 2,
    // and the row counts from the top: 6 - 1 - 2 = 3.
    EXPECT_EQ(puzzle.board.Blocks().at(0),
              core::Block(core::BlockOrientation::Horizontal, 3, 1, 2));
}

TEST(LenientReading, ExtremeValuesClampWithoutOverflow) {
    // Row N - length - y would overflow 32 bits here; it clamps instead.
    const auto parsed = LevelReader::Parse(
        R"({"b":[{"x":-2147483648,"y":-2147483648,"w":1,"h":3}],"w":2147483647})");
    ASSERT_TRUE(parsed);
    const auto board = LevelReader::GetBoardPuzzle(*parsed.level).board;
    // The edge comes from "w": 2147483647 - 3 + 2147483648 is 4294967292, far above the int32
    // maximum. The column is x itself and needs no clamp.
    EXPECT_EQ(board.Blocks().at(0).Row(), kMax);
    EXPECT_EQ(board.Blocks().at(0).Column(), kMin);
}

TEST(LenientReading, NoUsableWidthKeepsTheDefaultCellSize) {
    for (const char* line : {R"({"w":0})", R"({"w":-6})", R"({})"}) {
        const auto header = LevelReader::ReadHeader(*LevelReader::Parse(line).level);
        EXPECT_FLOAT_EQ(header.boxSize, LevelReader::kDefaultBoxSize) << line;
    }
}

}  // namespace
}  // namespace vexlo::levels
