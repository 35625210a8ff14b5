// Runs the built vexlo-tool's check and generate subcommands: a broken pack is named by pack,
// line and fault with the rest still checked, and an impossible band stops at its time limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ToolRunner.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTool = VEXLO_BINARY_DIR "/tools/vexlo-tool";

using Outcome = test::ToolResult;

class PackTools : public testing::Test {
  protected:
    Outcome Tool(const std::string& args) const { return test::RunTool(kTool, args, dir_.Path()); }

    // The shipped pack 2 alone copied under dir_/assets, with lines replaced (from 1). The
    // other packs are left out to keep the test quick; CI checks the shipped ones in full.
    fs::path BrokenCopy(const std::vector<std::pair<std::size_t, std::string>>& lines) const {
        const fs::path assets = dir_ / "assets";
        fs::create_directories(assets / "vexlo");
        fs::copy_file(fs::path(VEXLO_SOURCE_DIR) / "assets/vexlo/2.txt", assets / "vexlo/2.txt");
        std::istringstream in(platform::test::ReadFile(assets / "vexlo/2.txt"));
        std::vector<std::string> pack;
        for (std::string l; std::getline(in, l);) pack.push_back(l);
        for (const auto& [number, text] : lines) pack.at(number - 1) = text;
        std::ofstream outFile(assets / "vexlo/2.txt", std::ios::binary | std::ios::trunc);
        for (const std::string& l : pack) outFile << l << "\n";
        return assets;
    }

    platform::test::TempDir dir_;
};

TEST_F(PackTools, CheckNamesPackLineAndFaultAndGoesOn) {
    const fs::path assets = BrokenCopy({
        {6, R"({"b":[{"x":0,"y":3,"w":2,)"},
        {9, R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":1,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},)"
            R"("w":6,"h":6})"},
    });
    const Outcome r = Tool("check " + assets.string());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("vexlo-tool check: vexlo/2 line 6: line is not valid JSON"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("vexlo-tool check: vexlo/2 line 9: pieces 0 and 1 overlap"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("vexlo-tool check: vexlo/6: cannot read the pack"), std::string::npos)
        << r.err;
    // Nothing else is wrong with pack 2: its other 98 levels are counted in the table.
    std::size_t pack2 = 0;
    for (std::size_t at = 0; (at = r.err.find("vexlo/2 ", at)) != std::string::npos; ++at) ++pack2;
    EXPECT_EQ(pack2, 2u) << r.err;
    EXPECT_NE(r.out.find("vexlo/2  6x6   18 to 26        98"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("8 faults"), std::string::npos) << r.out;
}

TEST_F(PackTools, CheckFaultsAMissingFolder) {
    const Outcome r = Tool("check " + (dir_ / "nowhere").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vexlo/0: cannot read the pack"), std::string::npos) << r.err;
}

TEST_F(PackTools, GenerateGivesUpOnAnImpossibleBandAtItsTimeLimit) {
    const fs::path file = dir_ / "levels.txt";
    const Outcome r = Tool(
        "generate --size 6 --min-moves 80 --max-moves 90 --count 3 --threads 2 "
        "--max-seconds 1 --quiet -o " +
        file.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vexlo-tool generate: found 0 of 3 levels with 80 to 90 moves"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("time limit reached"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file));  // a failed run writes nothing
}

TEST_F(PackTools, GenerateWritesSortedLinesThatSolveTheirWay) {
    const fs::path file = dir_ / "levels.txt";
    const Outcome r = Tool(
        "generate --size 7 --min-moves 3 --max-moves 6 --count 4 --min-blocks 9 "
        "--max-blocks 12 --max-positions 20000 --seed 4 --quiet -o " +
        file.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const Outcome solved = Tool("solve --size 7 " + file.string());
    ASSERT_EQ(solved.status, 0) << solved.err;
    std::istringstream in(solved.out);
    std::vector<int> moves;
    for (std::string l; std::getline(in, l);) {
        const auto at = l.find("\"moves\":");
        ASSERT_NE(at, std::string::npos) << l;
        moves.push_back(std::stoi(l.substr(at + 8)));
    }
    EXPECT_EQ(moves, (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(PackTools, GenerateRefusesBadOptions) {
    EXPECT_EQ(Tool("generate --min-moves 9 --max-moves 3").status, 2);
    EXPECT_EQ(Tool("generate --exclude " + (dir_ / "missing.txt").string()).status, 2);
}

}  // namespace
}  // namespace vexlo
