// The pack checks on two small packs of generated levels, each case breaking them one way.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "levels/BoardPieces.h"
#include "levels/ClusterLevel.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelReader.h"
#include "levels/LevelWriter.h"
#include "levels/PackChecker.h"

namespace vexlo {
namespace {

using levels::PackBand;
using levels::PackChecker;

// Eight sound 6x6 levels, two each of 4, 5, 6 and 7 moves, in that order.
const std::vector<std::string>& Levels() {
    // The lambda runs once, on the first call, and the static vector then serves every test, so
    // the generator does not run again and references to the lines stay valid.
    static const std::vector<std::string> lines = [] {
        levels::LevelGenerator::Options o;
        o.minMoves = 4;
        o.maxMoves = 7;
        o.minBlocks = 6;
        o.maxBlocks = 10;
        o.count = 8;
        o.seed = 3;
        o.maxPositions = 20'000;
        std::vector<std::string> out;
        for (const auto& level : levels::LevelGenerator(o).Run().levels) out.push_back(level.line);
        return out;
    }();
    return lines;
}

// The two packs in a form a case can edit: it changes single lines or a readable flag, and Texts()
// turns the result into the checker's input.
struct Packs {
    std::vector<std::vector<std::string>> lines;  // per pack
    // False makes Texts() hand over no text at all for that pack, which differs from a pack with
    // empty text.
    std::vector<bool> readable{true, true};

    std::vector<PackChecker::PackText> Texts() const {
        // The sound packs fit these bands exactly: 4, 4, 5, 5 moves for the first and 6, 6, 7, 7
        // for the second, whose last level must need at least 7. The loop below uses the band's
        // place as the index into lines and readable, so both need two entries.
        const std::vector<PackBand> bands{
            {.index = 0, .edge = 6, .levels = 4, .minMoves = 4, .maxMoves = 5},
            {.index = 1, .edge = 6, .levels = 4, .minMoves = 6, .tailLevels = 1, .tailMinMoves = 7},
        };
        std::vector<PackChecker::PackText> texts;
        for (std::size_t p = 0; p < bands.size(); ++p) {
            std::string text;
            // An empty string still adds its newline, so blanking a line leaves the numbers of the
            // lines after it unchanged.
            for (const std::string& l : lines[p]) text += l + "\n";
            texts.push_back(
                {bands[p], readable[p] ? std::optional(text) : std::nullopt, "gone", {}});
        }
        return texts;
    }
};

Packs Sound() {
    // Cutting the eight levels in the middle puts 4 and 5 moves into the first pack and 6 and 7
    // into the second. The strings are copied, so a case can break its packs without touching the
    // shared lines.
    const auto& l = Levels();
    return Packs{{{l[0], l[1], l[2], l[3]}, {l[4], l[5], l[6], l[7]}}};
}

// Another position of the cluster of level line, as a level line.
std::string ClusterMate(const std::string& line) {
    levels::ClusterLevel cluster;
    // The parsed level is dereferenced without a check, so the line passed in must be a readable
    // one.
    cluster.Describe(
        levels::LevelReader::GetBoardPuzzle(*levels::LevelReader::Parse(line).level).board);
    const auto& c = cluster.Cluster();
    for (std::size_t i = 1; i < c.Size(); ++i) {
        // Only a position with a solution at a distance above 0 will do. An unsolvable one would
        // bring in a different fault from the one this helper is meant to cause.
        if (c.Distance(i) == levels::ClusterLevel::Explorer::kUnsolvable || c.Distance(i) == 0)
            continue;
        return levels::BoardPieces::Line(c.DomainOf().Decode(c.KeyAt(i), -1));
    }
    // Without a suitable position the same line comes back. That is an equal level, which the
    // "equal" case expects to be reported with other words than a shared cluster.
    return line;
}

// The main block lies in row 3 and needs column 4 to reach the exit. The two upright blocks fill
// that column, one from y=0 to 2 and the other from y=3 to 5, so neither can move and the way
// stays shut.
constexpr const char* kStuck =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":3,"w":1,"h":3},{"x":4,"y":0,"w":1,"h":3}],)"
    R"("e":{"x":6,"y":3},"w":6,"h":6})";
// Main block and exit agree with each other on y=4, so the level is at odds only with the exit row
// of a 6x6 pack, y=3.
constexpr const char* kLowMain =
    R"({"b":[{"x":0,"y":4,"w":2,"h":1},{"x":3,"y":3,"w":1,"h":3}],"e":{"x":6,"y":4},"w":6,"h":6})";
// The main block touches the exit edge: the first move of any block would win it.
constexpr const char* kMainAtEdge =
    R"({"b":[{"x":4,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})";
// The exit at x=7 matches the 7x7 grid, so what is wrong here is the size the band asks for.
constexpr const char* kSeven =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":3}],"e":{"x":7,"y":3},"w":7,"h":7})";

TEST(PackChecker, SoundPacksPassWithTheirFigures) {
    // Sound() reads indexes 0 to 7, so the test stops here if the generator found fewer levels.
    ASSERT_EQ(Levels().size(), 8u);
    const auto report = PackChecker::Check(Sound().Texts());
    for (const auto& f : report.faults) ADD_FAILURE() << f.Text();
    ASSERT_EQ(report.packs.size(), 2u);
    EXPECT_EQ(report.packs[0].levels, 4u);
    EXPECT_EQ(report.packs[0].minMoves, 4);
    // With 4, 4, 5, 5 moves there is no single middle level, and the median is the mean of the two
    // middle ones, (4 + 5) / 2.
    EXPECT_EQ(report.packs[0].medianMoves, 4.5);
    EXPECT_EQ(report.packs[1].maxMoves, 7);
    // The second band sets no upper limit on moves, hence "6 and up" in place of a range.
    EXPECT_NE(report.Table().find("vexlo/1  6x6   6 and up"), std::string::npos) << report.Table();
}

TEST(PackChecker, NamesPackLineAndFaultAndChecksTheRest) {
    struct Case {
        const char* name;
        std::function<void(Packs&)> breakIt;
        std::string want;  // one of the fault texts starts with this, or contains it
    };
    const auto& l = Levels();
    // Level 5 with its piece 1 put onto the main block's cells.
    auto pieces = levels::LevelReader::GetPuzzle(*levels::LevelReader::Parse(l[5]).level).pieces;
    // With both pieces on the same cells the line is still well-formed JSON, so it must be the
    // check of the board that turns it down.
    pieces[1] = pieces[0];
    const std::string overlap =
        levels::LevelWriter::ToLine(*levels::LevelWriter::Build(pieces, 0, 6));
    const Case cases[] = {
        {"not json", [](Packs& p) { p.lines[0][1] = "{\"b\":[{"; },
         "vexlo/0 line 2: line is not valid JSON"},
        {"overlap", [&](Packs& p) { p.lines[1][1] = overlap; },
         "vexlo/1 line 2: pieces 0 and 1 overlap"},
        {"equal", [&](Packs& p) { p.lines[0][1] = l[0]; }, "vexlo/0 line 2: equals vexlo/0 line 1"},
        {"same cluster", [&](Packs& p) { p.lines[0][1] = ClusterMate(l[0]); },
         "vexlo/0 line 2: lies in the same cluster as vexlo/0 line 1"},
        {"across packs", [&](Packs& p) { p.lines[1][0] = l[1]; },
         "vexlo/1 line 1: equals vexlo/0 line 2"},
        {"order", [&](Packs& p) { std::swap(p.lines[0][1], p.lines[0][2]); },
         "vexlo/0 line 3: optimal moves 4 fall below the 5 of line 2"},
        {"band", [&](Packs& p) { p.lines[0][3] = l[4]; },
         "vexlo/0 line 4: optimal moves 6 lie outside the band 4 to 5"},
        {"tail", [&](Packs& p) { p.lines[1][3] = l[5]; },
         "vexlo/1 line 4: optimal moves 6 are below 7, the least for the last 1 levels"},
        {"count", [&](Packs& p) { p.lines[1].push_back(l[7]); },
         "vexlo/1: holds 5 lines, needs 4 levels"},
        {"empty line", [&](Packs& p) { p.lines[0][2] = ""; },
         "vexlo/0 line 3: line is not valid JSON"},
        {"main row", [](Packs& p) { p.lines[0][0] = kLowMain; },
         "vexlo/0 line 1: main block lies in y=4, the exit row is y=3"},
        {"main at the edge", [](Packs& p) { p.lines[0][0] = kMainAtEdge; },
         "vexlo/0 line 1: main block starts at x=4, touching the exit edge: the first move of "
         "any block wins it"},
        {"edge", [](Packs& p) { p.lines[0][0] = kSeven; },
         "vexlo/0 line 1: grid is 7x7, the pack holds 6x6 levels"},
        {"unsolvable", [](Packs& p) { p.lines[0][0] = kStuck; }, "vexlo/0 line 1: has no solution"},
        {"missing", [](Packs& p) { p.readable[1] = false; }, "vexlo/1: cannot read the pack: gone"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        Packs packs = Sound();
        c.breakIt(packs);
        // A second, independent fault further on shows the check goes on after the first.
        if (packs.readable[1] && packs.lines[1].size() == 4) packs.lines[1][2] = "oops";
        const auto report = PackChecker::Check(packs.Texts());
        EXPECT_FALSE(report.Ok()) << c.name;
        std::string all;
        bool found = false;
        for (const auto& f : report.faults) {
            all += f.Text() + "\n";
            // The wanted text must stand at the very start of a fault, so pack and line number are
            // checked together with the reason.
            found = found || f.Text().find(c.want) == 0;
        }
        EXPECT_TRUE(found) << c.name << ": no fault \"" << c.want << "\" in\n" << all;
        if (packs.readable[1] && packs.lines[1].size() == 4) {
            EXPECT_NE(all.find("vexlo/1 line 3: line is not valid JSON"), std::string::npos)
                << c.name << "\n"
                << all;
        }
    }
}

// Saved progress goes by a pack's version (PackBand::version): a pack whose levels change must
// raise it, or players see the solved marks and best moves of other boards. The digest of each
// shipped pack file is pinned to its version; a changed file fails here until both are updated.
TEST(ShippedPacks, EachPackFileMatchesItsVersion) {
    struct Pinned {
        int version;
        std::uint64_t digest;  // FNV-1a of the file's bytes
    };
    // The order matters: an entry is looked up by the band's index, so a new pack's entry belongs
    // at the place of its index.
    constexpr Pinned pinned[] = {{1, 0x78912daf78c519d5}, {1, 0x45c552552ab724a5},
                                 {1, 0x23fd45f38510f941}, {1, 0xe0fdf334b85624e6},
                                 {1, 0xf2e6d890ff1e5a57}, {1, 0xce4f046e3ceced6d},
                                 {2, 0xaa11e7068a78d10d}};
    // This must stop the test, because a shipped pack without an entry would make the lookup below
    // read past the array.
    ASSERT_EQ(std::size(pinned), levels::kShippedPacks.size());
    for (const PackBand& band : PackBand::Shipped()) {
        // Binary mode keeps line endings as they are in the file. Translating them on some
        // platforms would change the digest of an unchanged pack.
        std::ifstream in(PackChecker::PackFile(VEXLO_SOURCE_DIR "/assets", band), std::ios::binary);
        ASSERT_TRUE(in) << band.Name();
        std::uint64_t digest = 0xcbf29ce484222325ull;
        // get() also delivers blanks and newlines, which >> would skip. The cast matters where
        // char is signed: a byte above 127 would otherwise be sign-extended and flip the upper
        // bits of the digest. The product wraps modulo 2^64, as FNV-1a expects.
        for (char c; in.get(c);)
            digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        const Pinned& want = pinned[band.index];
        // Both checks are non-fatal, so one run reports every pack that is out of step.
        EXPECT_EQ(band.version, want.version) << band.Name();
        EXPECT_EQ(digest, want.digest)
            << band.Name() << " changed: raise its version in levels/PackBand.h and pin the new "
            << "digest 0x" << std::hex << digest << " here";
    }
}

}  // namespace
}  // namespace vexlo
