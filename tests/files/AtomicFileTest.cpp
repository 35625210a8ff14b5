// The stored-file discipline: atomic replacement that keeps the file's mode and writes through
// links, temporary names no leftover can block, the folder sync's own status, bounded reads that
// never block, numbered set-aside copies, and the writers' lock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/AtomicFile.h"
#include "files/FileLock.h"
#include "files/WriteRetry.h"
#include "support/TempDir.h"

namespace vexlo::files {
namespace {

namespace fs = std::filesystem;
using platform::test::ReadFile;
using platform::test::TempDir;
using platform::test::WriteFile;
using Status = WriteResult::Status;

class AtomicFileTest : public testing::Test {
  protected:
    fs::path File() const { return dir_ / "prefs.json"; }
    // Every name in the folder but the given ones.
    std::vector<std::string> Others(std::vector<std::string> known) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_.Path())) {
            const std::string name = e.path().filename();
            if (std::find(known.begin(), known.end(), name) == known.end()) out.push_back(name);
        }
        return out;
    }
    static unsigned ModeOf(const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    }

    TempDir dir_;
};

TEST_F(AtomicFileTest, ReplacesTheFileAndKeepsItsMode) {
    ASSERT_EQ(AtomicFile::Write(File(), "one").status, Status::Written);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(File()), 0644u & ~mask);
    ::chmod(File().c_str(), 0600);
    ASSERT_EQ(AtomicFile::Write(File(), "two").status, Status::Written);
    EXPECT_EQ(ReadFile(File()), "two");
    EXPECT_EQ(ModeOf(File()), 0600u);
    EXPECT_TRUE(Others({"prefs.json"}).empty());
}

TEST_F(AtomicFileTest, MakesItsFolderOnlyWhenAsked) {
    const fs::path deep = dir_ / "a" / "b" / "f.txt";
    AtomicFile::WriteOptions options;
    options.makeFolder = false;
    EXPECT_EQ(AtomicFile::Write(deep, "x", options).status, Status::Failed);
    EXPECT_FALSE(fs::exists(dir_ / "a"));
    EXPECT_EQ(AtomicFile::Write(deep, "x").status, Status::Written);
    EXPECT_EQ(ReadFile(deep), "x");
}

// A link stays a link and its target gets the text: through a relative link, a chain of links,
// and a dangling link, which makes its target.
TEST_F(AtomicFileTest, WritesThroughSymbolicLinks) {
    fs::create_directory(dir_ / "real");
    WriteFile(dir_ / "real" / "pack.txt", "old\n");
    fs::create_symlink("real/pack.txt", dir_ / "link.txt");
    fs::create_symlink(dir_ / "link.txt", dir_ / "chain.txt");
    ASSERT_EQ(AtomicFile::Write(dir_ / "chain.txt", "new\n").status, Status::Written);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "chain.txt"));
    EXPECT_EQ(ReadFile(dir_ / "real" / "pack.txt"), "new\n");
    EXPECT_EQ(AtomicFile::Target(dir_ / "chain.txt"), dir_ / "real" / "pack.txt");
    EXPECT_TRUE(Others({"real", "link.txt", "chain.txt"}).empty());

    fs::create_symlink("real/made.txt", dir_ / "dangling.txt");
    ASSERT_EQ(AtomicFile::Write(dir_ / "dangling.txt", "made").status, Status::Written);
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.txt"));
    EXPECT_EQ(ReadFile(dir_ / "real" / "made.txt"), "made");

    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    EXPECT_EQ(AtomicFile::Write(dir_ / "loop-a", "x").status, Status::Failed);
}

// Leftovers of a crashed writer, with this process's id in their names as an earlier process of
// the same id would have left them, never block the next write.
TEST_F(AtomicFileTest, LeftoverTemporaryFilesDoNotBlockAWrite) {
    const std::string pid = std::to_string(::getpid());
    for (const std::string& name :
         {"prefs.json.tmp" + pid, "prefs.json.tmp." + pid, "prefs.json.tmp." + pid + ".0",
          "prefs.json.tmp." + pid + ".1"}) {
        WriteFile(dir_ / name, "half");
    }
    ASSERT_EQ(AtomicFile::Write(File(), "whole").status, Status::Written);
    EXPECT_EQ(ReadFile(File()), "whole");
    AtomicFile::RemoveTemporaries(File());  // this writer's names go; the other one is not ours
    EXPECT_EQ(Others({"prefs.json"}), std::vector<std::string>{"prefs.json.tmp" + pid});
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    fs::create_directory(File());  // a folder where the file goes: the rename fails
    const WriteResult r = AtomicFile::Write(File(), "text");
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_NE(r.why.find("cannot replace"), std::string::npos) << r.why;
    EXPECT_TRUE(Others({"prefs.json"}).empty());
    EXPECT_FALSE(r.InPlace());
}

TEST_F(AtomicFileTest, AFolderThatCannotBeSyncedIsItsOwnOutcome) {
    std::vector<fs::path> synced;
    AtomicFile::WriteOptions options;
    options.hooks.syncFolder = [&](const fs::path& folder) {
        synced.push_back(folder);
        return false;
    };
    const WriteResult r = AtomicFile::Write(File(), "text", options);
    EXPECT_EQ(r.status, Status::Unsynced);
    EXPECT_TRUE(r.InPlace());
    EXPECT_NE(r.why.find("cannot sync the folder " + dir_.Path().string()), std::string::npos);
    EXPECT_EQ(synced, std::vector<fs::path>{dir_.Path()});
    EXPECT_EQ(ReadFile(File()), "text");
}

struct ReadCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    ReadResult::Status status;
    const char* text;
};

class AtomicFileReadTest : public AtomicFileTest, public testing::WithParamInterface<ReadCase> {};

// Nothing at the path blocks the reader or makes it read without end.
TEST_P(AtomicFileReadTest, GivesTheFileOrSaysWhy) {
    GetParam().make(File());
    const ReadResult r = AtomicFile::Read(File(), 16);
    EXPECT_EQ(r.status, GetParam().status) << r.why;
    EXPECT_EQ(r.text, GetParam().text);
    EXPECT_EQ(r.why.empty(),
              r.status == ReadResult::Status::Read || r.status == ReadResult::Status::Missing);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AtomicFileReadTest,
    testing::Values(
        ReadCase{"Regular", [](const fs::path& p) { WriteFile(p, "{\"a\": 1}"); },
                 ReadResult::Status::Read, "{\"a\": 1}"},
        ReadCase{"AtTheBound", [](const fs::path& p) { WriteFile(p, std::string(16, 'x')); },
                 ReadResult::Status::Read, "xxxxxxxxxxxxxxxx"},
        ReadCase{"Missing", [](const fs::path&) {}, ReadResult::Status::Missing, ""},
        ReadCase{"TooLarge", [](const fs::path& p) { WriteFile(p, std::string(17, 'x')); },
                 ReadResult::Status::TooLarge, ""},
        ReadCase{"Folder", [](const fs::path& p) { fs::create_directory(p); },
                 ReadResult::Status::Unreadable, ""},
        ReadCase{"Fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
                 ReadResult::Status::Unreadable, ""},
        ReadCase{"EndlessDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                 ReadResult::Status::Unreadable, ""},
        // Reading the start of one's own address space fails with EIO, root or not.
        ReadCase{"IoError", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); },
                 ReadResult::Status::Unreadable, ""}),
    [](const testing::TestParamInfo<ReadCase>& p) { return p.param.name; });

TEST_F(AtomicFileTest, SetAsideNeverOverwritesAnEarlierCopy) {
    std::string why;
    for (const char* text : {"first", "second", "third"}) {
        WriteFile(File(), text);
        ASSERT_TRUE(AtomicFile::SetAside(File(), why)) << why;
    }
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt"), "first");
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt.1"), "second");
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt.2"), "third");

    WriteFile(File(), "kept");
    const auto copy = AtomicFile::KeepCopy(File(), "damaged original", why);
    ASSERT_TRUE(copy) << why;
    EXPECT_EQ(*copy, dir_ / "prefs.json.corrupt.3");
    EXPECT_EQ(ReadFile(*copy), "damaged original");
    EXPECT_EQ(ReadFile(File()), "kept");
}

TEST_F(AtomicFileTest, SetAsideThroughALinkMovesItsTarget) {
    fs::create_directory(dir_ / "real");
    WriteFile(dir_ / "real" / "board.json", "damaged");
    fs::create_symlink("real/board.json", File());
    std::string why;
    const auto aside = AtomicFile::SetAside(File(), why);
    ASSERT_TRUE(aside) << why;
    EXPECT_EQ(*aside, dir_ / "real" / "board.json.corrupt");
    EXPECT_EQ(ReadFile(*aside), "damaged");
    EXPECT_TRUE(fs::is_symlink(File()));
}

// One writer at a time per file: a second lock, in this process or another, waits for the
// first, also when it reaches the file through a link from another folder.
TEST_F(AtomicFileTest, TheWritersLockIsHeldByOneAtATime) {
    fs::create_directory(dir_ / "elsewhere");
    fs::create_symlink(File(), dir_ / "elsewhere" / "link.json");
    std::string why;
    std::optional<FileLock> first = FileLock::Acquire(File(), why);
    ASSERT_TRUE(first) << why;
    EXPECT_FALSE(
        FileLock::Acquire(dir_ / "elsewhere" / "link.json", why, std::chrono::milliseconds(0)));
    EXPECT_NE(why.find("another writer of " + File().string()), std::string::npos) << why;
    first.reset();
    EXPECT_TRUE(
        FileLock::Acquire(dir_ / "elsewhere" / "link.json", why, std::chrono::milliseconds(0)));
    EXPECT_FALSE(FileLock::Acquire(dir_ / "missing" / "f.txt", why));
    EXPECT_NE(why.find("cannot open the folder"), std::string::npos) << why;
}

TEST(WriteRetryTest, WaitsLongerAfterEachFailureInARow) {
    WriteRetry retry(0.5, 4);
    EXPECT_TRUE(retry.Due(0));
    std::vector<double> tries;
    for (double now = 0; now < 20; now += 0.125) {
        if (!retry.Due(now)) continue;
        tries.push_back(now);
        retry.Failed(now);
    }
    EXPECT_EQ(tries, (std::vector<double>{0, 0.5, 1.5, 3.5, 7.5, 11.5, 15.5, 19.5}));
    retry.Succeeded();
    EXPECT_TRUE(retry.Due(19.625));
    EXPECT_EQ(retry.failures(), 0);
}

}  // namespace
}  // namespace vexlo::files
