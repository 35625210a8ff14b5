// Runs the built vexlo-tool's check and generate subcommands: a broken pack is named by pack,
// line and fault with the rest still checked, and an impossible band stops at its time limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ToolRunner.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// Drives the tool as a separate process and judges it by its exit status, its two output streams
// and the files it leaves behind. PackTools gives each test a temporary folder that holds both the
// packs under test and the captured streams; PackAdd puts a three-line pack in it, and the
// parameterized fixtures run one test body over a table of cases. The tests expect status 1 for
// faults found, a refused level or a search that falls short, and status 2 for options, input or
// pack files that cannot be used.
constexpr const char* kTool = VEXLO_BINARY_DIR "/tools/vexlo-tool";

using Outcome = test::ToolResult;

class PackTools : public testing::Test {
  protected:
    // Each run overwrites the same stream files in dir_, so calls within a test must follow one
    // another. The texts are already copied into the Outcome, so an earlier result stays valid
    // after a later run.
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
        // Line numbers count from 1 to match the tool's messages, so 6 changes pack[5]. at()
        // throws for a number past the end of the pack instead of writing outside the vector.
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
    // Counts the messages about pack 2, one for each broken line. The space after the 2 keeps a
    // file name such as vexlo/2.txt from matching, and ++at steps past the start of a match so
    // that the search moves on.
    for (std::size_t at = 0; (at = r.err.find("vexlo/2 ", at)) != std::string::npos; ++at) ++pack2;
    EXPECT_EQ(pack2, 2u) << r.err;
    EXPECT_NE(r.out.find("vexlo/2  6x6   18 to 26        98"), std::string::npos) << r.out;
    // Two of the eight faults are the broken lines; the other six are left for packs absent from
    // the copy, such as vexlo/6.
    EXPECT_NE(r.out.find("8 faults"), std::string::npos) << r.out;
}

// A folder that does not exist is reported pack by pack with status 1, like other faults, and not
// as a bad option with status 2.
TEST_F(PackTools, CheckFaultsAMissingFolder) {
    const Outcome r = Tool("check " + (dir_ / "nowhere").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vexlo/0: cannot read the pack"), std::string::npos) << r.err;
}

TEST_F(PackTools, GenerateGivesUpOnAnImpossibleBandAtItsTimeLimit) {
    const fs::path file = dir_ / "levels.txt";
    // RunTool waits for the program without a timeout of its own, so --max-seconds also bounds how
    // long this test takes.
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
    // The move counts come from solving the written file again, not from what generate says about
    // its own levels.
    const Outcome solved = Tool("solve --size 7 " + file.string());
    ASSERT_EQ(solved.status, 0) << solved.err;
    std::istringstream in(solved.out);
    std::vector<int> moves;
    for (std::string l; std::getline(in, l);) {
        const auto at = l.find("\"moves\":");
        ASSERT_NE(at, std::string::npos) << l;
        // The key with its quotes and colon is 8 characters long, so the number starts at at + 8;
        // stoi stops at the first character after the digits.
        moves.push_back(std::stoi(l.substr(at + 8)));
    }
    // Comparing the whole list checks the count, the range and the ascending order at once. Other
    // options or another seed could give a different set of move counts.
    EXPECT_EQ(moves, (std::vector<int>{3, 4, 5, 6}));
}

// pack add on a small pack: the first three lines of the shipped pack 0.
class PackAdd : public PackTools {
  protected:
    void SetUp() override {
        PackTools::SetUp();
        std::istringstream in(
            platform::test::ReadFile(fs::path(VEXLO_SOURCE_DIR) / "assets/vexlo/0.txt"));
        // The size is tested before getline, so reading stops once three lines are held. A small
        // pack keeps the runs short and makes the next added line number 4.
        for (std::string l; lines_.size() < 3 && std::getline(in, l);) lines_.push_back(l);
        std::ofstream out(Pack(), std::ios::binary);
        for (const std::string& l : lines_) out << l << "\n";
    }
    fs::path Pack() const { return dir_ / "pack.txt"; }
    Outcome Add(const std::string& line) const {
        return Tool("pack add " + Quote(Pack()) + " " + Quote(line));
    }
    // Single quotes keep the shell away from the braces and double quotes of a JSON line, which
    // converts to a path and back unchanged. The text itself must hold no single quote, as that
    // would end the quoting early.
    static std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

    // The pack's starting lines without their newlines, kept to build the expected contents after
    // an addition.
    std::vector<std::string> lines_;
};

// The first level of pack 0 (3 moves): main block, a at (2,4), b (3,2) and c (3,0) upright.
constexpr const char* kFirst =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":4,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":2},)"
    R"({"x":3,"y":0,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})";

// One line that pack add must turn down. The reason is matched as text right after "is unchanged:
// ", so a beginning such as "equals " is enough and the rest of the message is left open.
struct Refusal {
    const char* name;
    std::string line;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Refusal's namespace.
// Failure messages then show the case name instead of the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class PackAddRefuses : public PackAdd, public testing::WithParamInterface<Refusal> {};

TEST_P(PackAddRefuses, NamesTheReasonAndLeavesTheFile) {
    const std::string before = platform::test::ReadFile(Pack());
    const Outcome r = Add(GetParam().line);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("vexlo-tool pack add: refused, " + Pack().string() +
                         " is unchanged: " + GetParam().reason),
              std::string::npos)
        << r.err;
    EXPECT_EQ(platform::test::ReadFile(Pack()), before);
    // A refused run must also leave no temporary file beside the pack, which comparing the pack's
    // contents alone would not show.
    for (const auto& entry : fs::directory_iterator(dir_.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
    }
}

// In "Unsolvable" the two upright blocks of length 3 fill column x=2 from y=0 to 5, so neither can
// move and the main block never gets past them. In "TouchingTheExit" the main block covers x=4 and
// 5, and 4 + 2 is already the exit's x=6. The last argument turns each case name into part of the
// test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, PackAddRefuses,
    testing::Values(
        Refusal{"Malformed", R"({"b":[{"x":0,"y":3)", "line is not valid JSON"},
        Refusal{
            "Overlapping",
            R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":1,"y":3,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})",
            "pieces 0 and 1 overlap"},
        Refusal{
            "Unsolvable",
            R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":0,"w":1,"h":3},{"x":2,"y":3,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})",
            "has no solution"},
        Refusal{"OtherEdge", R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":7,"y":3},"w":7,"h":7})",
                "grid is 7x7, the pack holds 6x6 levels"},
        Refusal{"OffTheExitRow",
                R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})",
                "main block lies in y=2, the exit row is y=3"},
        Refusal{"TouchingTheExit",
                R"({"b":[{"x":4,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})",
                "main block starts at x=4, touching the exit edge"},
        Refusal{"SameLevel", kFirst, "equals "},
        // The same blocks listed in another order are the same level.
        Refusal{
            "Reordered",
            R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":0,"w":1,"h":2},{"x":3,"y":2,"w":1,"h":2},)"
            R"({"x":2,"y":4,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})",
            "equals "},
        // The first level after its first move ("a" two cells right).
        Refusal{
            "SameCluster",
            R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":4,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":2},)"
            R"({"x":3,"y":0,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})",
            "lies in the same cluster as "}),
    [](const testing::TestParamInfo<Refusal>& p) { return p.param.name; });

TEST_F(PackAdd, AppendsASoundLineAndKeepsTheFilesMode) {
    // Mode 0640 is set explicitly so that a pack rewritten with some default mode, such as 0644,
    // would be noticed below.
    fs::permissions(Pack(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The upright block covers (3,2) and (3,3) and so bars the exit row y=3. Sliding it clear is
    // one move and taking the main block out is the second, hence "2 moves" in the output.
    const std::string line =
        R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})";
    const Outcome r = Add(line);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "added as line 4 of " + Pack().string() + " (2 moves)\n");
    std::string want;
    for (const std::string& l : lines_) want += l + "\n";
    EXPECT_EQ(platform::test::ReadFile(Pack()), want + line + "\n");
    EXPECT_EQ(fs::status(Pack()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PackAdd, ReadsTheLineFromStandardInputAndMakesAMissingPack) {
    const fs::path fresh = dir_ / "fresh.txt";
    const fs::path input = dir_ / "in.txt";
    // The blank line in front and the carriage return at the end must both be gone from the stored
    // line. The unnamed stream closes at the end of this statement, so the file is complete before
    // the tool reads it.
    std::ofstream(input) << "\n" << kFirst << "\r\n";
    const Outcome r = Tool("pack add " + Quote(fresh) + " - <" + Quote(input));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(platform::test::ReadFile(fresh), std::string(kFirst) + "\n");
    // The level is already in the pack, which alone would be a refusal with status 1; status 2
    // shows that two lines of input are turned down as such.
    std::ofstream(input) << kFirst << "\n" << kFirst << "\n";
    EXPECT_EQ(Tool("pack add " + Quote(fresh) + " - <" + Quote(input)).status, 2);
    EXPECT_EQ(Tool("pack add " + Quote(dir_.Path()) + " " + Quote(kFirst)).status, 2);  // a folder
}

// Sound lines of the pack's edge, none equal to another or in another's cluster: the main block
// and one upright block, which keeps its column.
std::string UprightLevel(int column, int length) {
    // The start row is 4 - length, so the block's last cell lies in the exit row y=3: length 2
    // covers y=2 and 3, length 3 covers y=1 to 3. The column must be 2 to 5, since the main block
    // holds x=0 and 1. Moves change neither column nor length, so two different pairs can never
    // reach each other.
    return R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":)" + std::to_string(column) + R"(,"y":)" +
           std::to_string(4 - length) + R"(,"w":1,"h":)" + std::to_string(length) +
           R"(}],"e":{"x":6,"y":3},"w":6,"h":6})";
}

struct UnusablePack {
    const char* name;
    std::function<void(const fs::path&)> make;  // puts what is not a usable pack at the path
    const char* said;                           // after "vexlo-tool pack add: "
};

void PrintTo(const UnusablePack& c, std::ostream* os) {
    *os << c.name;
}

class PackAddUnusable : public PackAdd, public testing::WithParamInterface<UnusablePack> {};

// None of these is read without end, blocks, or is rewritten: each is named with its reason,
// exit status 2, and stays as it was.
TEST_P(PackAddUnusable, IsRefusedWithItsReasonAndLeftAsItWas) {
    const fs::path pack = dir_ / "odd.txt";
    GetParam().make(pack);
    // symlink_status describes the link itself, where status would follow it to the device and
    // miss a link that had been replaced.
    const auto before = fs::symlink_status(pack);
    const Outcome r = Tool("pack add " + Quote(pack) + " " + Quote(UprightLevel(2, 2)));
    EXPECT_EQ(r.status, 2) << r.err;
    std::string said = GetParam().said;
    // The case table is built before the temporary folder exists, so its messages hold the word
    // PACK and the real path goes in here. A message without that word would make replace throw.
    said.replace(said.find("PACK"), 4, pack.string());
    // rfind from position 0 can match only at the very start, so this is a prefix test: nothing
    // may be printed ahead of the message.
    EXPECT_EQ(r.err.rfind("vexlo-tool pack add: " + said, 0), 0u) << r.err;
    EXPECT_EQ(fs::symlink_status(pack).type(), before.type());
    EXPECT_EQ(fs::symlink_status(pack).permissions(), before.permissions());
    // Only regular files are read back: opening the fifo would wait for a writer, and reading
    // through the link to /dev/zero would never end.
    if (fs::is_regular_file(fs::symlink_status(pack))) {
        EXPECT_EQ(platform::test::ReadFile(pack).find(UprightLevel(2, 2)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Packs, PackAddUnusable,
    testing::Values(UnusablePack{"Fifo",
                                 [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                                 "cannot read PACK: it is not a regular file"},
                    UnusablePack{"LinkToAnEndlessDevice",
                                 [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                                 "cannot read PACK: it is not a regular file"},
                    UnusablePack{"Folder", [](const fs::path& p) { fs::create_directory(p); },
                                 "cannot read PACK: it is a folder"},
                    UnusablePack{"ReadOnly",
                                 [](const fs::path& p) {
                                     platform::test::WriteFile(p, std::string(kFirst) + "\n");
                                     // Permissions are taken away after the write, since the file
                                     // could not be filled once it is read-only. Read for owner,
                                     // group and others gives the 0444 in the message.
                                     fs::permissions(p, fs::perms::owner_read |
                                                            fs::perms::group_read |
                                                            fs::perms::others_read);
                                 },
                                 "PACK is read-only (mode 0444); it is unchanged"},
                    // Sparse: it takes no room on the disk, but reads as 17 MB of zeros.
                    UnusablePack{"LargerThanAnyPack",
                                 [](const fs::path& p) {
                                     // resize_file needs an existing file, so an empty one is made
                                     // first. Growing it to 17 * 1024 * 1024 = 17825792 bytes
                                     // passes the limit of 16777216, which is 16 * 1024 * 1024.
                                     platform::test::WriteFile(p, "");
                                     fs::resize_file(p, 17 * 1024 * 1024);
                                 },
                                 "cannot read PACK: it is larger than 16777216 bytes"}),
    [](const testing::TestParamInfo<UnusablePack>& p) { return p.param.name; });

// Standard input is read only up to a bound: an endless one ends with a message.
TEST_F(PackAdd, AnEndlessStandardInputIsCutOff) {
    const std::string before = platform::test::ReadFile(Pack());
    // The redirection comes after RunTool's own and replaces it. The line limit of 1048576 bytes
    // is 1024 * 1024, far below the one for a pack file.
    const Outcome r = Tool("pack add " + Quote(Pack()) + " - < /dev/zero");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("standard input holds more than 1048576 bytes"), std::string::npos)
        << r.err;
    EXPECT_EQ(platform::test::ReadFile(Pack()), before);
}

// Runs started together take turns on the pack: every line lands, none over another.
TEST_F(PackAdd, RunsAtTheSameTimeEachAddTheirLine) {
    const std::vector<std::string> added = {UprightLevel(2, 2), UprightLevel(4, 2),
                                            UprightLevel(5, 2), UprightLevel(2, 3),
                                            UprightLevel(3, 3), UprightLevel(4, 3)};
    // Each run's streams in a folder of its own, all made before the first run starts.
    std::vector<std::unique_ptr<platform::test::TempDir>> folders;
    // RunTool uses fixed file names for the streams, so runs sharing dir_ would overwrite each
    // other's output and the statuses could not be matched to their messages.
    for (std::size_t i = 0; i < added.size(); ++i) {
        folders.push_back(std::make_unique<platform::test::TempDir>());
    }
    // Sized up front so that each thread assigns only its own element and the vector never
    // reallocates; no lock is needed.
    std::vector<Outcome> results(added.size());
    std::vector<std::thread> runs;
    for (std::size_t i = 0; i < added.size(); ++i) {
        // i is captured by value because the loop changes it while threads run. The rest is
        // captured by reference and outlives the threads, which are joined below.
        runs.emplace_back([&, i] {
            results[i] = test::RunTool(kTool, "pack add " + Quote(Pack()) + " " + Quote(added[i]),
                                       folders[i]->Path());
        });
    }
    for (std::thread& t : runs) t.join();
    const std::string pack = platform::test::ReadFile(Pack());
    for (std::size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(results[i].status, 0) << results[i].err;
        EXPECT_NE(pack.find(added[i] + "\n"), std::string::npos) << added[i];
    }
    // Each added line was found above, so a total of nine newlines also rules out lost starting
    // lines and lines added twice. The order is left open, as it depends on which run gets its
    // turn first.
    EXPECT_EQ(std::count(pack.begin(), pack.end(), '\n'), 3 + 6);
}

// A pack reached through a link stays a link; the line goes to its target.
TEST_F(PackAdd, WritesThroughALinkToThePack) {
    const fs::path link = dir_ / "link.txt";
    // The link's target is the bare file name, which is resolved from the link's own folder, so it
    // works whatever the working directory is.
    fs::create_symlink(Pack().filename(), link);
    const Outcome r = Tool("pack add " + Quote(link) + " " + Quote(UprightLevel(2, 2)));
    ASSERT_EQ(r.status, 0) << r.err;
    // Renaming a new file over the link's path would leave a regular file here and the old pack
    // untouched.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(platform::test::ReadFile(Pack()).find(UprightLevel(2, 2)), std::string::npos);
}

// A band whose minimum exceeds its maximum and an exclude file that does not exist are option
// errors, kept apart by status 2 from a search that finds too few levels.
TEST_F(PackTools, GenerateRefusesBadOptions) {
    EXPECT_EQ(Tool("generate --min-moves 9 --max-moves 3").status, 2);
    EXPECT_EQ(Tool("generate --exclude " + (dir_ / "missing.txt").string()).status, 2);
}

}  // namespace
}  // namespace vexlo
