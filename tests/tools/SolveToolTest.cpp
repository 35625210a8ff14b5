// Runs the built vexlo-tool on small inputs and checks its output lines and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"
#include "levels/LevelReader.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// Each test runs the built tool through the shell as a child process, feeds it level lines from a
// file argument or standard input, and compares the output and exit status with fixed text. The
// fixture gives every test its own folder for input and captured streams, and Run turns one
// command line into a Result. The statuses expected here are 0 when each level got an answer, 1
// when some line was bad, and 2 for a usage error or a file that cannot be opened. The last test
// also calls the solver in this process and holds the tool's paths against its boards.
constexpr const char* kTool = VEXLO_BINARY_DIR "/tools/vexlo-tool";
// Block 1 stands in column 2 across the main block's row, so two moves are needed: block 1 down,
// then the main block out. Input y counts from the bottom and result rows from the top, so row =
// grid h - y - block h. Block 1 starts at row 6 - 2 - 3 = 1 and the main block at row 6 - 3 - 1 =
// 2.
constexpr const char* kExample =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":3},{"x":4,"y":0,"w":2,"h":1}],)"
    R"("e":{"x":6,"y":3},"w":6,"h":6})";
// The percent sign stands where ExampleResult puts the line's index. Block 1 goes from row 1 to
// row 3, and the main block stays in row 2 and ends at column 5, with its second cell past the
// grid.
constexpr const char* kExampleResult =
    R"({"index":%,"moves":2,"states":23,"path":[{"block":1,"row":3,"col":2},)"
    R"({"block":0,"row":2,"col":5}]})";
// The main block and a column-high block beside it on a 3x3 grid: nothing can ever move.
constexpr const char* kStuck =
    R"({"b":[{"x":0,"y":1,"w":2,"h":1},{"x":2,"y":0,"w":1,"h":3}],"e":{"x":3,"y":1},"w":3,"h":3})";

// The expected line is compared as text, so key order and spacing count as well as the values.
std::string ExampleResult(int index) {
    std::string s = kExampleResult;
    s.replace(s.find('%'), 1, std::to_string(index));
    return s;
}

// The status stays -1 unless the command exited normally, so a killed run cannot pass for one of
// the tool's own statuses.
struct Result {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so the assertions on the text have to
// notice it.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SolveTool : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests that run at the same time in separate processes
        // out of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("vexlo_tools_" + std::to_string(::getpid()) + "_" + info->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& text) {
        const fs::path p = dir_ / "levels.txt";
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the tool is started.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // Runs `vexlo-tool ARGS` with standard input from `input`.
    Result Run(const std::string& args, const std::string& input = "") {
        const fs::path in = dir_ / "stdin.txt";
        std::ofstream(in, std::ios::binary) << input;
        // The tool and the redirected files are quoted, but args is not, so that the shell splits
        // it into words. A path passed inside args must therefore hold no spaces.
        const std::string cmd = std::string("'") + kTool + "' " + args + " < '" + in.string() +
                                "' > '" + (dir_ / "out").string() + "' 2> '" +
                                (dir_ / "err").string() + "'";
        const int raw = std::system(cmd.c_str());
        Result r;
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512 and has to be unpacked.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(dir_ / "out");
        r.err = Slurp(dir_ / "err");
        std::istringstream lines(r.out);
        for (std::string l; std::getline(lines, l);) r.lines.push_back(l);
        return r;
    }

    fs::path dir_;
};

TEST_F(SolveTool, BadLineIsReportedAndTheNextLineStillSolves) {
    const Result r = Run("solve " + Write(std::string("not json\n") + kExample + "\n").string());
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    const auto bad = nlohmann::json::parse(r.lines[0]);
    // Exactly two keys means that a bad line carries no moves, states or path beside its error.
    EXPECT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad["index"], 0);
    // rfind with position 0 tests for a prefix, which leaves the parser's own detail after the
    // colon free to vary.
    EXPECT_EQ(bad["error"].get<std::string>().rfind("line is not valid JSON: ", 0), 0u);
    EXPECT_EQ(r.lines[1], ExampleResult(1));
}

// A 100 KB line of nested arrays once overflowed the stack while the error text was made, and
// a 1x4 piece was solved as a horizontal block of 4 that the game would draw as two cells.
TEST_F(SolveTool, DeepAndMisshapenLinesAreErrors) {
    // The depth limit of 32 is passed by the 33rd bracket, which sits at byte 32 counted from 0.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const std::string tall =
        R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":1,"w":1,"h":4}],"e":{"x":6,"y":3},"w":6,"h":6})";
    const Result r = Run("solve -", deep + "\n" + tall + "\n" + kExample + "\n");
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    EXPECT_EQ(
        r.lines[0],
        R"x({"index":0,"error":"line is not valid JSON: nested deeper than 32 levels (at byte 32)"})x");
    EXPECT_EQ(
        r.lines[1],
        R"x({"index":1,"error":"piece 1 (x=2,y=1,w=1,h=4) is not a 2x1, 1x2, 3x1 or 1x3 block"})x");
    EXPECT_EQ(r.lines[2], ExampleResult(2));
}

// Having no solution is an answer and not a fault, hence status 0. The single state is the start
// board itself.
TEST_F(SolveTool, UnsolvableLevelHasNullMovesAndExitsZero) {
    const Result r = Run("solve -", std::string(kStuck) + "\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 1u) << r.out;
    EXPECT_EQ(r.lines[0], R"({"index":0,"moves":null,"states":1})");
}

TEST_F(SolveTool, MissingFileIsAOneLineErrorWithStatusTwo) {
    const std::string missing = (dir_ / "nowhere.txt").string();
    const Result r = Run("solve " + missing);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("cannot open " + missing), std::string::npos) << r.err;
    // The first newline must also be the last character, which makes the message one line. Empty
    // text would pass this check too, since both sides wrap to the same value, so the check before
    // it is needed.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST_F(SolveTool, BlankLinesAreSkippedButCounted) {
    // The lines are 0 empty, 1 spaces and a carriage return, 2 the example, 3 empty and 4 the
    // example without a line end. Only 2 and 4 give output, under those numbers. Without a file
    // argument the tool reads standard input.
    const Result r = Run("solve", std::string("\n  \r\n") + kExample + "\r\n\n" + kExample);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ(r.lines[0], ExampleResult(2));
    EXPECT_EQ(r.lines[1], ExampleResult(4));
}

TEST_F(SolveTool, LevelProblemsAndLimitsBecomeErrorObjects) {
    // The second piece covers y 2 and 3 in column 1, and the main block already holds the cell at
    // y 3.
    const std::string overlap =
        R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":1,"y":2,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})";
    const std::string seven = R"({"b":[{"x":0,"y":4,"w":2,"h":1}],"e":{"x":7,"y":4},"w":7,"h":7})";
    Result r = Run("solve --size 6 -", overlap + "\n" + seven + "\n" + kExample + "\n");
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    EXPECT_EQ(r.lines[0], R"({"index":0,"error":"pieces 0 and 1 overlap"})");
    EXPECT_EQ(r.lines[1], R"({"index":1,"error":"grid edge 7 is not the requested 6"})");
    EXPECT_EQ(r.lines[2], ExampleResult(2));

    // The example needs 23 boards, so a budget of 5 runs out before the search can finish.
    r = Run("solve --budget 5 -", std::string(kExample) + "\n");
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.lines.size(), 1u) << r.out;
    EXPECT_EQ(r.lines[0], R"({"index":0,"error":"search exceeded the budget of 5 boards"})");
}

TEST_F(SolveTool, TimeAddsAMedianInMicroseconds) {
    const Result r = Run("solve --time 3 -", std::string(kExample) + "\n" + kStuck + "\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    for (const std::string& line : r.lines) {
        // The ordered variant keeps the keys as printed; the plain json type sorts them, and
        // back() would then not show which key came last.
        const auto j = nlohmann::ordered_json::parse(line);
        ASSERT_TRUE(j.contains("usec")) << line;
        EXPECT_TRUE(j["usec"].is_number());
        EXPECT_GE(j["usec"].get<double>(), 0.0);
        EXPECT_EQ(j.back(), j["usec"]);  // after the result keys
    }
}

TEST_F(SolveTool, BoardsPrintsTheMoveCountAndEveryBoard) {
    const Result r = Run("solve --boards -", std::string(kExample) + "\n" + kStuck + "\nx\n");
    EXPECT_EQ(r.status, 1);
    // Eight lines are the level's heading, the titles of its boards and six grid rows, so board
    // row 2 is at index 4.
    ASSERT_GE(r.lines.size(), 8u) << r.out;
    EXPECT_EQ(r.lines[0], "level 0: 2 moves, 23 boards reached");
    EXPECT_EQ(r.lines[1].find("start"), 0u);
    EXPECT_NE(r.lines[1].find("1: a down 2"), std::string::npos) << r.lines[1];
    EXPECT_NE(r.lines[1].find("2: X right 5"), std::string::npos) << r.lines[1];
    // Board row 2: the start, after the first move, and the main block out through the exit.
    EXPECT_NE(r.lines[4].find("XXa...|"), std::string::npos) << r.lines[4];
    EXPECT_NE(r.lines[4].find(".....X|X"), std::string::npos) << r.lines[4];
    EXPECT_NE(r.out.find("level 1: no solution, 1 boards reached"), std::string::npos);
    EXPECT_NE(r.out.find("level 2: error: line is not valid JSON"), std::string::npos);
}

TEST_F(SolveTool, HelpAndUsageErrors) {
    Result r = Run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("solve"), std::string::npos);
    r = Run("solve --help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--budget"), std::string::npos);
    EXPECT_EQ(Run("solve --time 0 -").status, 2);
    EXPECT_EQ(Run("solve --no-such-option").status, 2);
    EXPECT_EQ(Run("").status, 2);
}

// The path of every sample level is the solver's own solution: board k's moved block and its
// cell after move k.
TEST_F(SolveTool, PathsFollowTheSolverBoards) {
    const std::string file = VEXLO_SOURCE_DIR "/assets/sample-levels.txt";
    const Result r = Run("solve " + file);
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in(file);
    std::size_t index = 0;
    for (std::string line; std::getline(in, line); ++index) {
        ASSERT_LT(index, r.lines.size());
        const auto level = *levels::LevelReader::Parse(line).level;
        const auto puzzle = levels::LevelReader::GetBoardPuzzle(level);
        // The solver takes the grid edge from this shared value and not from the board, so it must
        // be set for each level before the search.
        core::SizeOneEdge.store(puzzle.header.w);
        const auto solution = core::Puzzle::FindSolutionBFS(puzzle.board);
        ASSERT_TRUE(solution);
        const auto got = nlohmann::json::parse(r.lines[index]);
        EXPECT_EQ(got["index"], index);
        EXPECT_EQ(got["moves"], solution->MoveCount);
        ASSERT_EQ(got["path"].size(), static_cast<std::size_t>(solution->MoveCount));
        // Board 0 is the start and has no step, so board k is compared with path entry k - 1.
        for (std::size_t k = 1; k < solution->Moves.size(); ++k) {
            const core::Board& b = solution->Moves[k];
            const auto& block = b.Blocks()[static_cast<std::size_t>(b.HighlightIndex())];
            const auto& step = got["path"][k - 1];
            EXPECT_EQ(step["block"], b.HighlightIndex());
            EXPECT_EQ(step["row"], block.Row());
            EXPECT_EQ(step["col"], block.Column());
        }
    }
    // Together with the bound check in the loop this demands one output line per file line. The
    // sample file may hold no blank line, because the tool prints nothing for one while this loop
    // counts it.
    EXPECT_EQ(index, r.lines.size());
}

}  // namespace
}  // namespace vexlo
