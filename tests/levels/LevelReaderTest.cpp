// The lenient reader on well-formed lines: header values, block conversion, piece order, and
// parse failures returned as values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelReader.h"

namespace vexlo::levels {
namespace {

using core::Block;
using core::BlockOrientation;

// Three pieces on a 6x6 grid, in level cells whose y counts up from the bottom. The exit x of 6 is
// one past the last column, 5.
constexpr const char* kExample =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":3},{"x":4,"y":0,"w":2,"h":1}],)"
    R"("e":{"x":6,"y":3},"w":6,"h":6})";

// Fatal assertions need a function returning void, so a failed parse is recorded with EXPECT and a
// null value is returned instead of dereferencing a missing level.
nlohmann::json Level(const std::string& line) {
    auto parsed = LevelReader::Parse(line);
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed ? *parsed.level : nlohmann::json();
}

TEST(LevelReader, ExampleLineGivesBoardHeaderAndPieces) {
    const auto puzzle = LevelReader::GetBoardPuzzle(Level(kExample));
    // Blocks keep the order of the pieces, and rows are flipped to count from the top: edge minus
    // height minus y. That gives 6 - 1 - 3 = 2, 6 - 3 - 2 = 1 and 6 - 1 - 0 = 5.
    const std::vector<Block> expected{
        Block(BlockOrientation::Horizontal, 2, 0, 2),
        Block(BlockOrientation::Vertical, 1, 2, 3),
        Block(BlockOrientation::Horizontal, 5, 4, 2),
    };
    EXPECT_EQ(puzzle.board.Blocks(), expected);
    EXPECT_EQ(puzzle.board.Width, 6);
    EXPECT_EQ(puzzle.board.Height, 6);
    EXPECT_EQ(puzzle.board.HighlightIndex(), -1);
    EXPECT_EQ(puzzle.header.w, 6);
    EXPECT_EQ(puzzle.header.h, 6);
    // The cell size is 456 divided by the width, and 456 / 6 is 76.
    EXPECT_FLOAT_EQ(puzzle.header.boxSize, 76.0f);
    EXPECT_FLOAT_EQ(puzzle.header.exitX, 6.0f);
    EXPECT_FLOAT_EQ(puzzle.header.exitY, 3.0f);

    const LevelEntity entity = LevelReader::GetPuzzle(Level(kExample));
    // Pieces stay in level cells as x, y, w, h. Only the board has its rows flipped.
    const std::vector<Piece> pieces{{0, 3, 2, 1}, {2, 2, 1, 3}, {4, 0, 2, 1}};
    EXPECT_EQ(entity.pieces, pieces);
}

struct BlockCase {
    Piece piece;
    // The grid edge, needed for the row flip: the same piece lands in a different row on a 7x7
    // grid than on a 6x6 one.
    std::int32_t size;
    Block expected;
};

class GetBlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(GetBlockTest, ConvertsLevelCellsToBoardCells) {
    const BlockCase& c = GetParam();
    EXPECT_EQ(LevelReader::GetBlock(c.piece, 0, c.size), c.expected);
    // The index argument takes no part.
    EXPECT_EQ(LevelReader::GetBlock(c.piece, 5, c.size), c.expected);
}

// An unlisted shape is placed as if one cell high, whatever its real height. The 1x4 piece at y=1
// lands in row 6 - 1 - 1 = 4, not 6 - 4 - 1 = 1, and has length 4. An empty piece still becomes a
// block, of length 0, in the bottom row.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GetBlockTest,
    testing::Values(
        // A vertical 2 at the bottom of a 7x7 level covers board rows 5-6.
        BlockCase{{3, 0, 1, 2}, 7, Block(BlockOrientation::Vertical, 5, 3, 2)},
        // A horizontal piece in the top level row lies in board row 0.
        BlockCase{{1, 5, 3, 1}, 6, Block(BlockOrientation::Horizontal, 0, 1, 3)},
        BlockCase{{0, 0, 1, 3}, 6, Block(BlockOrientation::Vertical, 3, 0, 3)},
        BlockCase{{4, 1, 2, 1}, 6, Block(BlockOrientation::Horizontal, 4, 4, 2)},
        // Unlisted shapes become horizontal blocks of the larger length.
        BlockCase{{1, 1, 2, 2}, 6, Block(BlockOrientation::Horizontal, 4, 1, 2)},
        BlockCase{{1, 1, 1, 4}, 6, Block(BlockOrientation::Horizontal, 4, 1, 4)},
        BlockCase{{2, 2, 1, 1}, 6, Block(BlockOrientation::Horizontal, 3, 2, 1)},
        BlockCase{{0, 0, 0, 0}, 6, Block(BlockOrientation::Horizontal, 5, 0, 0)}));

TEST(LevelReader, SevenBySevenSetsCellSize) {
    const auto header = LevelReader::ReadHeader(Level(R"({"b":[],"e":{"x":7,"y":2},"w":7,"h":7})"));
    EXPECT_FLOAT_EQ(header.boxSize, 456.0f / 7.0f);
}

TEST(LevelReader, MissingExitAndBlocksReadAsZeroAndEmpty) {
    const auto puzzle = LevelReader::GetBoardPuzzle(Level(R"({"w":6,"h":6})"));
    EXPECT_FLOAT_EQ(puzzle.header.exitX, 0.0f);
    EXPECT_FLOAT_EQ(puzzle.header.exitY, 0.0f);
    EXPECT_TRUE(puzzle.board.Blocks().empty());
    EXPECT_EQ(puzzle.board.Width, 6);
}

TEST(LevelReader, CarriageReturnAtLineEndIsWhiteSpace) {
    // Reading a file with Windows line ends by getline leaves the carriage return on the line, and
    // JSON allows it as white space after the value.
    EXPECT_TRUE(LevelReader::Parse(std::string(kExample) + "\r"));
}

TEST(LevelReader, ParseFailuresAreValuesNamingTheProblem) {
    // Some of these fail for less plain reasons: 1e400 is good JSON grammar but too large for a
    // double, the byte 0xff cannot occur in UTF-8, and the last line holds a full level followed
    // by more text.
    const std::vector<std::string> lines{"",
                                         "{",
                                         "nope",
                                         R"({"w":6,})",
                                         R"({"w":1e400})",
                                         "{\"w\":\"\xff\"}",
                                         std::string(kExample) + " trailing"};
    for (const std::string& line : lines) {
        const auto parsed = LevelReader::Parse(line);
        EXPECT_FALSE(parsed) << line;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(parsed.error.rfind("line is not valid JSON: ", 0), 0u) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(LevelReader, ParseMessageStaysShortOnAHugeLine) {
    // The string is never closed, so the parser reads all 100000 characters before failing. A
    // message quoting what it had read would be about that long, so the text has to be cut.
    const auto parsed = LevelReader::Parse("\"" + std::string(100000, 'a'));
    ASSERT_FALSE(parsed);
    EXPECT_LT(parsed.error.size(), 300u);
}

}  // namespace
}  // namespace vexlo::levels
