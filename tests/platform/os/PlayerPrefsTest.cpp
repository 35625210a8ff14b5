// Preference store: round trips, wrong types, flush only when dirty, corrupt files kept aside,
// unreadable files left alone, one saving store per data folder, and durability when the
// process dies between writing and renaming.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/os/PreferenceFile.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace vexlo::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class PlayerPrefsTest : public testing::Test {
  protected:
    PlayerPrefsTest() { Log::SetQuiet(true); }
    ~PlayerPrefsTest() override { Log::SetQuiet(false); }

    fs::path File() const { return dir_ / "data" / "prefs.json"; }
    fs::path Aside() const { return File().string() + ".corrupt"; }
    // The temporary files beside the preference file.
    std::vector<fs::path> Temporaries() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(File().parent_path())) {
            if (e.path().filename().string().rfind("prefs.json.tmp", 0) == 0)
                out.push_back(e.path());
        }
        return out;
    }

    TempDir dir_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveAReload) {
    {
        PlayerPrefs prefs(File());
        EXPECT_EQ(prefs.GetInt("tipRemain", 3), 3);
        EXPECT_FALSE(prefs.HasKey("tipRemain"));
        prefs.SetInt("tipRemain", 7);
        prefs.SetInt("negative", -12);
        prefs.SetString("LastTimeWatchVideo", "1/31/2024 8:05:03 AM");
        prefs.SetString("name", "Nguy\xE1\xBB\x85n \"q\"\n");
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        EXPECT_TRUE(prefs.Flush());
    }
    PlayerPrefs again(File());
    EXPECT_EQ(again.GetInt("tipRemain", 3), 7);
    EXPECT_EQ(again.GetInt("negative"), -12);
    EXPECT_EQ(again.GetString("LastTimeWatchVideo"), "1/31/2024 8:05:03 AM");
    EXPECT_EQ(again.GetString("name"), "Nguy\xE1\xBB\x85n \"q\"\n");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(again.IsDirty());
}

TEST_F(PlayerPrefsTest, DeleteAllAndTheDestructorFlush) {
    {
        PlayerPrefs prefs(File());
        prefs.SetInt("a", 1);
        prefs.SetString("b", "x");
    }  // not flushed by hand: the destructor saves
    {
        PlayerPrefs prefs(File());
        EXPECT_TRUE(prefs.HasKey("a"));
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("b"));
    }
    PlayerPrefs prefs(File());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
}

TEST_F(PlayerPrefsTest, WrongTypeReadsAsDefaultAndLogsOnce) {
    Log::Capture log;
    PlayerPrefs prefs(File());
    prefs.SetString("sound", "on");
    prefs.SetInt("name", 5);
    EXPECT_EQ(prefs.GetInt("sound", 0), 0);
    EXPECT_EQ(prefs.GetInt("sound", 1), 1);
    EXPECT_EQ(prefs.GetString("name", "Anonymous"), "Anonymous");
    EXPECT_EQ(prefs.GetString("name", "Anonymous"), "Anonymous");
    EXPECT_EQ(log.Count("Preference \"sound\" holds a string"), 1u);
    EXPECT_EQ(log.Count("Preference \"name\" holds an int"), 1u);
    EXPECT_TRUE(prefs.HasKey("sound"));
    prefs.SetInt("sound", 1);
    EXPECT_EQ(prefs.GetInt("sound", 0), 1);
}

TEST_F(PlayerPrefsTest, WritesOnlyWhenSomethingChanged) {
    PlayerPrefs prefs(File());
    int writes = 0;
    prefs.SetWriteHooks({.beforeRename = [&](const fs::path&) { ++writes; }});
    EXPECT_TRUE(prefs.FlushIfDirty(0));
    EXPECT_EQ(writes, 0);
    prefs.SetInt("sfx", 1);
    EXPECT_TRUE(prefs.FlushIfDirty(0));
    EXPECT_TRUE(prefs.FlushIfDirty(0));
    EXPECT_EQ(writes, 1);
    prefs.SetInt("sfx", 1);  // same value
    prefs.DeleteKey("never-set");
    EXPECT_FALSE(prefs.IsDirty());
    prefs.SetString("sfx", "1");  // same text, other type: a change
    EXPECT_TRUE(prefs.FlushIfDirty(0));
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(prefs.Flush());  // by hand: always
    EXPECT_EQ(writes, 3);
}

TEST_F(PlayerPrefsTest, UnwritableDirectoryKeepsChangesAndLogsOncePerFailureRun) {
    WriteFile(dir_ / "blocker", "a file where the directory should be");
    Log::Capture log;
    PlayerPrefs prefs(dir_ / "blocker" / "prefs.json");
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.FlushIfDirty(0));
    EXPECT_FALSE(prefs.FlushIfDirty(0));
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_EQ(log.Count("Could not save preferences"), 1u);
    EXPECT_EQ(prefs.GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, InvalidUtf8IsSavedNotThrown) {
    PlayerPrefs prefs(File());
    prefs.SetString("name", "bad \xFF\xFE bytes");
    EXPECT_TRUE(prefs.Flush());
    PlayerPrefs again(File());
    EXPECT_TRUE(again.HasKey("name"));
}

struct CorruptCase {
    const char* name;
    const char* contents;
};

class CorruptFileTest : public PlayerPrefsTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsKeptAsideAndPlayGoesOnWithDefaults) {
    WriteFile(File(), GetParam().contents);
    Log::Capture log;
    {
        PlayerPrefs prefs(File());
        EXPECT_EQ(prefs.GetInt("tipRemain", 3), 3);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_TRUE(log.Contains("is unusable because"));
        EXPECT_TRUE(log.Contains(Aside().string()));
        EXPECT_FALSE(fs::exists(File()));
        prefs.SetInt("tipRemain", 4);
    }
    EXPECT_EQ(ReadFile(Aside()), GetParam().contents);
    EXPECT_EQ(PlayerPrefs(File()).GetInt("tipRemain"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFileTest,
    testing::Values(CorruptCase{"NotJson", "tipRemain=5"}, CorruptCase{"Empty", ""},
                    CorruptCase{"OnlyABrokenValue", "{\"a\": 1e400}"},
                    CorruptCase{"OpenBraceOnly", "{"}, CorruptCase{"TopLevelArray", "[1, 2, 3]"},
                    CorruptCase{"TopLevelNumber", "5"}, CorruptCase{"TopLevelString", "\"a\""},
                    CorruptCase{"Binary",
                                "\x7f"
                                "ELF\x01\x02"}),
    [](const testing::TestParamInfo<CorruptCase>& p) { return p.param.name; });

TEST_F(PlayerPrefsTest, UnsupportedValuesReadAsDefaultsAndTheOriginalIsKept) {
    const std::string original =
        R"({"a": 1, "b": 2.5, "c": "x", "d": true, "e": 9999999999, "f": null, "g": [1], "h": -3})";
    WriteFile(File(), original);
    Log::Capture log;
    {
        PlayerPrefs prefs(File());
        EXPECT_EQ(prefs.GetInt("a"), 1);
        EXPECT_EQ(prefs.GetString("c"), "x");
        EXPECT_EQ(prefs.GetInt("h"), -3);
        for (const char* key : {"b", "d", "e", "f", "g"}) {
            EXPECT_FALSE(prefs.HasKey(key)) << key;
            EXPECT_TRUE(log.Contains("Preference \"" + std::string(key) + "\" holds a")) << key;
        }
        EXPECT_TRUE(prefs.IsDirty());  // the readable rest is rewritten soon
    }
    EXPECT_EQ(ReadFile(Aside()), original);
    PlayerPrefs again(File());
    EXPECT_EQ(again.GetInt("a"), 1);
    EXPECT_FALSE(again.HasKey("b"));
    EXPECT_FALSE(fs::exists(File().string() + ".corrupt.1"));  // the rewrite was clean
}

struct DamagedValueCase {
    const char* name;
    std::string contents;
    const char* logged;  // what the line about the dropped part says
};

class DamagedValueTest : public PlayerPrefsTest,
                         public testing::WithParamInterface<DamagedValueCase> {};

// One bad value costs only itself: the others read, the original is kept beside the file, and
// the rewrite holds the rest.
TEST_P(DamagedValueTest, KeepsEveryValueThatReads) {
    WriteFile(File(), GetParam().contents);
    Log::Capture log;
    {
        PlayerPrefs prefs(File());
        EXPECT_TRUE(prefs.CanSave());
        EXPECT_EQ(prefs.GetInt("levelPassed0"), 7);
        EXPECT_EQ(prefs.GetString("LastTimeWatchVideo"), "1/31/2024 8:05:03 AM");
        EXPECT_FALSE(prefs.HasKey("tipRemain"));
        EXPECT_TRUE(log.Contains(GetParam().logged)) << testing::PrintToString(log.Lines());
        EXPECT_FALSE(log.Contains("going on with defaults"));
        EXPECT_TRUE(prefs.IsDirty());
    }
    EXPECT_EQ(ReadFile(Aside()), GetParam().contents);
    PlayerPrefs again(File());
    EXPECT_EQ(again.GetInt("levelPassed0"), 7);
    EXPECT_FALSE(again.IsDirty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedValueTest,
    testing::Values(
        DamagedValueCase{
            "NumberOutOfRange",
            R"({"levelPassed0": 7, "tipRemain": 1e400, "LastTimeWatchVideo": "1/31/2024 8:05:03 AM"})",
            "Preference \"tipRemain\" cannot be read (number overflow"},
        DamagedValueCase{
            "BrokenValue",
            R"({"levelPassed0": 7, "tipRemain": 3x, "LastTimeWatchVideo": "1/31/2024 8:05:03 AM"})",
            "Preference \"tipRemain\" cannot be read"},
        DamagedValueCase{
            "CutShort",
            "{\"levelPassed0\": 7, \"LastTimeWatchVideo\": \"1/31/2024 8:05:03 AM\", \"tipRem",
            "cut short"},
        DamagedValueCase{
            "TextAfterTheObject",
            R"({"levelPassed0": 7, "LastTimeWatchVideo": "1/31/2024 8:05:03 AM"} {"a": 2})",
            "Text after the preference file's object is ignored"},
        DamagedValueCase{
            "WrongType",
            R"({"levelPassed0": 7, "tipRemain": [3], "LastTimeWatchVideo": "1/31/2024 8:05:03 AM"})",
            "Preference \"tipRemain\" holds a array"},
        // Every save would write it again: a string is kept up to a bound.
        DamagedValueCase{"OversizedString",
                         R"({"levelPassed0": 7, "tipRemain": ")" + std::string(5000, 'x') +
                             R"(", "LastTimeWatchVideo": "1/31/2024 8:05:03 AM"})",
                         "Preference \"tipRemain\" holds a string of 5000 bytes, more than the "
                         "4096 kept"}),
    [](const testing::TestParamInfo<DamagedValueCase>& p) { return p.param.name; });

// A file swollen with keys the game does not use (megabytes of them, scaled down here) is read
// once: the game's keys all stay, the others only up to their bound, one line says so, the
// original is kept beside it, and from then on every save is small.
TEST_F(PlayerPrefsTest, KeysTheGameDoesNotUseAreKeptOnlyWithinABound) {
    std::string original = R"({"levelPassed0": 7, "tipRemain": 5)";
    for (int i = 0; i < 2000; ++i) original += ", \"junk" + std::to_string(i) + "\": " + "12345";
    original += "}";
    WriteFile(File(), original);
    const PreferenceFile::Limits limits{
        .isKnownKey = [](std::string_view key) { return !key.starts_with("junk"); },
        .unknownBytes = 100};
    Log::Capture log;
    {
        PlayerPrefs prefs(File(), limits);
        EXPECT_EQ(prefs.GetInt("levelPassed0"), 7);
        EXPECT_EQ(prefs.GetInt("tipRemain"), 5);
        EXPECT_TRUE(prefs.HasKey("junk0"));  // a newer version's keys would survive
        EXPECT_FALSE(prefs.HasKey("junk999"));
        prefs.SetInt("levelPassed0", 8);
        ASSERT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(log.Count("preference keys the game does not use"), 1u)
        << testing::PrintToString(log.Lines());
    EXPECT_LE(log.Lines().size(), 4u);
    EXPECT_EQ(ReadFile(Aside()), original);
    EXPECT_LT(fs::file_size(File()), 400u);
    PlayerPrefs again(File(), limits);
    EXPECT_EQ(again.GetInt("levelPassed0"), 8);
    EXPECT_FALSE(again.IsDirty());
}

// A write that keeps failing is tried again after a growing wait, not every frame, and one line
// says so; the next success writes what is dirty.
TEST_F(PlayerPrefsTest, FailedWritesAreTriedAgainWithAGrowingWait) {
    PlayerPrefs prefs(File());
    fs::create_directories(File());  // a folder where the file goes: every rename fails
    int attempts = 0;
    prefs.SetWriteHooks({.beforeRename = [&](const fs::path&) { ++attempts; }});
    prefs.SetInt("a", 1);
    Log::Capture log;
    double now = 0;
    for (int frame = 0; frame < 120; ++frame, now += 1.0 / 60) prefs.FlushIfDirty(now);
    EXPECT_EQ(attempts, 3);  // at 0 s, 0.5 s and 1.5 s of these two seconds
    EXPECT_EQ(log.Count("Could not save preferences"), 1u);
    fs::remove(File());
    for (int frame = 0; frame < 120 && prefs.IsDirty(); ++frame, now += 1.0 / 60) {
        prefs.FlushIfDirty(now);
    }
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(attempts, 4);
    EXPECT_NE(ReadFile(File()).find("\"a\": 1"), std::string::npos);
}

// The new file is in place even when its folder cannot be synced: that counts as saved (said
// once), so the file is not written again every frame.
TEST_F(PlayerPrefsTest, AFolderThatCannotBeSyncedCountsAsSaved) {
    PlayerPrefs prefs(File());
    int syncs = 0;
    prefs.SetWriteHooks({.syncFolder = [&](const fs::path&) { return ++syncs, false; }});
    Log::Capture log;
    prefs.SetInt("a", 1);
    for (int frame = 0; frame < 10; ++frame) EXPECT_TRUE(prefs.FlushIfDirty(frame / 60.0));
    prefs.SetInt("a", 2);
    EXPECT_TRUE(prefs.FlushIfDirty(1));
    EXPECT_EQ(syncs, 2);
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(log.Count("Preferences saved, but cannot sync the folder"), 1u);
    EXPECT_NE(ReadFile(File()).find("\"a\": 2"), std::string::npos);
}

TEST_F(PlayerPrefsTest, AnEarlierCorruptCopyIsNotOverwritten) {
    WriteFile(Aside(), "first");
    WriteFile(File(), "second");
    PlayerPrefs prefs(File());
    EXPECT_EQ(ReadFile(Aside()), "first");
    EXPECT_EQ(ReadFile(File().string() + ".corrupt.1"), "second");
}

TEST_F(PlayerPrefsTest, DeathBetweenWriteAndRenameLeavesTheOldFileIntact) {
    {
        PlayerPrefs prefs(File());
        prefs.SetInt("levelPassed0", 5);
        prefs.SetString("LastTimeWatchVideo", "old");
        ASSERT_TRUE(prefs.Flush());
    }
    const std::string before = ReadFile(File());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs prefs(File());
        prefs.SetWriteHooks({.beforeRename = [](const fs::path&) { ::_exit(42); }});
        prefs.SetInt("levelPassed0", 6);
        prefs.SetString("LastTimeWatchVideo", "new");
        prefs.Flush();
        ::_exit(1);  // the hook did not run
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);

    EXPECT_EQ(ReadFile(File()), before);
    const std::vector<fs::path> temps = Temporaries();
    ASSERT_EQ(temps.size(), 1u);  // the unfinished write, fully synced but never renamed
    const fs::path temp = temps.front();
    EXPECT_EQ(temp.filename().string().rfind("prefs.json.tmp." + std::to_string(child) + ".", 0),
              0u);
    EXPECT_NE(ReadFile(temp).find("\"new\""), std::string::npos);

    PlayerPrefs prefs(File());
    EXPECT_EQ(prefs.GetInt("levelPassed0"), 5);
    EXPECT_EQ(prefs.GetString("LastTimeWatchVideo"), "old");
    EXPECT_FALSE(fs::exists(temp));  // cleaned up on load
    EXPECT_FALSE(fs::exists(Aside()));
}

TEST_F(PlayerPrefsTest, EachWriteUsesATemporaryFileOfItsOwn) {
    PlayerPrefs prefs(File());
    std::vector<std::string> names;
    prefs.SetWriteHooks(
        {.beforeRename = [&](const fs::path& temp) { names.push_back(temp.filename()); }});
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Flush());
    prefs.SetInt("a", 2);
    ASSERT_TRUE(prefs.Flush());
    ASSERT_EQ(names.size(), 2u);
    const std::string mine = "prefs.json.tmp." + std::to_string(::getpid()) + ".";
    EXPECT_EQ(names[0].rfind(mine, 0), 0u) << names[0];
    EXPECT_EQ(names[1].rfind(mine, 0), 0u) << names[1];
    EXPECT_NE(names[0], names[1]);
    EXPECT_TRUE(Temporaries().empty());
}

// The second store on a folder reads the saved values but never writes; the first keeps saving.
TEST_F(PlayerPrefsTest, ASecondStoreOnTheFolderPlaysWithoutSaving) {
    std::optional<PlayerPrefs> first(std::in_place, File());
    first->SetInt("levelPassed0", 3);
    ASSERT_TRUE(first->Flush());
    Log::Capture log;
    {
        PlayerPrefs second(File());
        EXPECT_FALSE(second.CanSave());
        EXPECT_EQ(second.GetInt("levelPassed0"), 3);
        second.SetInt("levelPassed0", 9);
        EXPECT_FALSE(second.Flush());
        EXPECT_FALSE(second.FlushIfDirty(0));
        EXPECT_EQ(second.GetInt("levelPassed0"), 9);  // in memory
    }
    EXPECT_EQ(log.Count("Preferences will not be saved: another vexlo is using the data folder " +
                        File().parent_path().string()),
              1u);
    EXPECT_FALSE(PlayerPrefs(File().parent_path() / "other.json").CanSave());  // the folder's lock
    EXPECT_TRUE(first->CanSave());
    first->SetInt("tipRemain", 5);
    EXPECT_TRUE(first->Flush());
    EXPECT_NE(ReadFile(File()).find("\"levelPassed0\": 3"), std::string::npos);

    // Another process is refused the same way, and gets the folder once the first is gone.
    auto childCanSave = [this] {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(PlayerPrefs(File()).CanSave() ? 1 : 0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    };
    EXPECT_FALSE(childCanSave());
    first.reset();
    EXPECT_TRUE(childCanSave());
}

struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path&)> make;  // puts something unreadable at the path
    bool needsNonRoot;
};

class UnreadableFileTest : public PlayerPrefsTest,
                           public testing::WithParamInterface<UnreadableCase> {};

// Unreadable is not corrupt: the file stays where and as it is, and nothing is written over it.
TEST_P(UnreadableFileTest, IsLeftAloneAndPlayGoesOnWithDefaultsInMemory) {
    if (GetParam().needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    fs::create_directories(File().parent_path());
    GetParam().make(File());
    const auto status = fs::symlink_status(File());
    Log::Capture log;
    {
        PlayerPrefs prefs(File());
        EXPECT_FALSE(prefs.CanSave());
        EXPECT_EQ(prefs.GetInt("tipRemain", 3), 3);
        prefs.SetInt("tipRemain", 4);
        EXPECT_EQ(prefs.GetInt("tipRemain", 3), 4);
        EXPECT_FALSE(prefs.Flush());
    }
    EXPECT_EQ(log.Count("Preference file " + File().string() + " cannot be read ("), 1u)
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Count("Preferences will not be saved"), 1u);
    EXPECT_FALSE(log.Contains("Could not save"));
    EXPECT_EQ(fs::symlink_status(File()).type(), status.type());
    EXPECT_EQ(fs::symlink_status(File()).permissions(), status.permissions());
    EXPECT_FALSE(fs::exists(Aside()));
    EXPECT_TRUE(Temporaries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    testing::Values(
        UnreadableCase{"PermissionDenied",
                       [](const fs::path& p) {
                           WriteFile(p, R"({"tipRemain": 9})");
                           fs::permissions(p, fs::perms::none);
                       },
                       true},
        // Reading the start of one's own address space fails with EIO, root or not.
        UnreadableCase{"IoError",
                       [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, false},
        UnreadableCase{"NotAFile", [](const fs::path& p) { fs::create_directory(p); }, false}),
    [](const testing::TestParamInfo<UnreadableCase>& p) { return p.param.name; });

struct LockFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;  // puts a lock file that cannot be opened there
    bool needsNonRoot;
};

class UnopenableLockTest : public PlayerPrefsTest,
                           public testing::WithParamInterface<LockFileCase> {};

// A lock file that is there but cannot be opened (one left by a run under another user, say)
// cannot prove that no other vexlo is saving: the store says so and keeps to memory, as for a
// held lock, and the leaderboard beside it is not written either.
TEST_P(UnopenableLockTest, PlaysOnWithoutSaving) {
    if (GetParam().needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root opens any file";
    const fs::path lock = File().parent_path() / PlayerPrefs::kLockFileName;
    fs::create_directories(File().parent_path());
    WriteFile(File(), R"({"tipRemain": 9})");
    GetParam().make(lock);
    Log::Capture log;
    {
        PlayerPrefs prefs(File());
        EXPECT_FALSE(prefs.CanSave());
        EXPECT_TRUE(prefs.FolderTakenByAnother());
        EXPECT_EQ(prefs.GetInt("tipRemain"), 9);
        prefs.SetInt("tipRemain", 4);
        EXPECT_FALSE(prefs.Flush());
    }
    EXPECT_EQ(log.Count("Preferences will not be saved: the lock file " + lock.string() +
                        " cannot be opened ("),
              1u)
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(ReadFile(File()), R"({"tipRemain": 9})");
}

INSTANTIATE_TEST_SUITE_P(
    Locks, UnopenableLockTest,
    testing::Values(
        LockFileCase{"NoRights",
                     [](const fs::path& p) {
                         WriteFile(p, "");
                         fs::permissions(p, fs::perms::none);
                     },
                     true},
        LockFileCase{"LinkLoop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
                     false},
        LockFileCase{"LinkIntoNothing",
                     [](const fs::path& p) { fs::create_symlink("gone/vexlo.lock", p); }, false}),
    [](const testing::TestParamInfo<LockFileCase>& p) { return p.param.name; });

// flock needs no write access, so a lock file the player may only read still locks.
TEST_F(PlayerPrefsTest, AReadOnlyLockFileStillLocks) {
    const fs::path lock = File().parent_path() / PlayerPrefs::kLockFileName;
    fs::create_directories(File().parent_path());
    WriteFile(lock, "");
    fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    PlayerPrefs first(File());
    EXPECT_TRUE(first.CanSave());
    PlayerPrefs second(File());
    EXPECT_FALSE(second.CanSave());
    EXPECT_TRUE(second.FolderTakenByAnother());
}

TEST(PlayerPrefsPathTest, DefaultDirectoryFollowsXdgThenHome) {
    using test::ScopedEnv;
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(PlayerPrefs::DefaultDataDirectory(), fs::path("/data/xdg/vexlo"));
        EXPECT_EQ(PlayerPrefs::FilePathFor(), fs::path("/data/xdg/vexlo/prefs.json"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
        EXPECT_EQ(PlayerPrefs::DefaultDataDirectory(), fs::path("/home/player/.local/share/vexlo"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(PlayerPrefs::DefaultDataDirectory(), fs::path("/home/player/.local/share/vexlo"));
    }
    EXPECT_EQ(PlayerPrefs::FilePathFor("/tmp/run1"), fs::path("/tmp/run1/prefs.json"));
}

}  // namespace
}  // namespace vexlo::platform
