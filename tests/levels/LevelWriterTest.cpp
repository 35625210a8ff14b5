// Writer types and the line builder: key order, compact text, main block first, and lines that
// survive a read and a write unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "levels/BlockNode.h"
#include "levels/LevelReader.h"
#include "levels/LevelWriter.h"

namespace vexlo::levels {
namespace {

TEST(LevelWriter, SaveToJsonKeepsKeyOrderInCompactText) {
    EXPECT_EQ((BlockNode{4, 0, 2, 1}.SaveToJSON().dump()), R"({"x":4,"y":0,"w":2,"h":1})");
    EXPECT_EQ((ExitArea{6, 3}.SaveToJSON().dump()), R"({"x":6,"y":3})");
    BlockLevel level;
    level.b.push_back(BlockNode{0, 3, 2, 1}.SaveToJSON());
    level.e = {6, 3};
    level.w = 6;
    level.h = 6;
    EXPECT_EQ(LevelWriter::ToLine(level),
              R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
}

TEST(LevelWriter, PutsTheMainBlockFirstAndTheExitInItsRow) {
    const std::vector<Piece> pieces{{2, 2, 1, 3}, {4, 0, 2, 1}, {0, 3, 2, 1}};
    const auto level = LevelWriter::Build(pieces, 2, 6);
    ASSERT_TRUE(level);
    EXPECT_EQ(LevelWriter::ToLine(*level),
              R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":3},)"
              R"({"x":4,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
}

TEST(LevelWriter, NoMainBlockNoLevel) {
    EXPECT_FALSE(LevelWriter::Build({}, 0, 6));
    EXPECT_FALSE(LevelWriter::Build({{0, 3, 2, 1}}, 1, 6));
}

// Every sample line was written in the writer's form: reading it and writing it back gives the
// same text.
TEST(LevelWriter, ReadThenWriteGivesTheSameLine) {
    std::ifstream in(VEXLO_SOURCE_DIR "/assets/sample-levels.txt");
    ASSERT_TRUE(in);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        const auto parsed = LevelReader::Parse(line);
        ASSERT_TRUE(parsed) << parsed.error;
        const auto header = LevelReader::ReadHeader(*parsed.level);
        const auto level =
            LevelWriter::Build(LevelReader::GetPuzzle(*parsed.level).pieces, 0, header.w);
        ASSERT_TRUE(level);
        EXPECT_EQ(LevelWriter::ToLine(*level), line);
        ++lines;
    }
    EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace vexlo::levels
