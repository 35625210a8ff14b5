// The game's stored files under one discipline, store by store: a save keeps the mode the
// player gave the file, and the temporary files a crash left beside it are removed when the
// store that owns the folder opens it (never by a second instance, whose owner may be writing).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/online/LeaderboardStore.h"
#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "support/TempDir.h"

namespace vexlo::services {
namespace {

namespace fs = std::filesystem;
using platform::PlayerPrefs;
using platform::online::LeaderboardStore;

struct StoreCase {
    const char* name;
    const char* fileName;
    // Opens the store on the file and saves a change; true when it was written.
    std::function<bool(const fs::path& file)> save;
    // Opens the store, as a second instance when `second`, and lets it go without a change.
    std::function<void(const fs::path& file, bool second)> open;
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredFileTest : public testing::TestWithParam<StoreCase> {
  protected:
    StoredFileTest() { platform::Log::SetQuiet(true); }
    ~StoredFileTest() override { platform::Log::SetQuiet(false); }
    fs::path File() const { return dir_.Path() / GetParam().fileName; }
    fs::path Leftover() const { return File().string() + ".tmp.99999.0.12345"; }

    platform::test::TempDir dir_;
};

TEST_P(StoredFileTest, ASaveKeepsTheFilesMode) {
    for (const unsigned mode : {0600u, 0640u, 0660u}) {
        platform::test::WriteFile(File(), "{}");
        ASSERT_EQ(::chmod(File().c_str(), mode), 0);
        ASSERT_TRUE(GetParam().save(File())) << mode;
        struct stat st {};
        ASSERT_EQ(::stat(File().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
    }
}

TEST_P(StoredFileTest, TemporariesACrashLeftAreRemovedByTheFoldersOwnerOnly) {
    platform::test::WriteFile(File(), "{}");
    {
        const PlayerPrefs owner(dir_.Path() / "other.json");    // holds the folder's lock
        platform::test::WriteFile(Leftover(), "half a write");  // maybe the owner's, in flight
        GetParam().open(File(), true);
        EXPECT_TRUE(fs::exists(Leftover()));
    }
    GetParam().open(File(), false);
    EXPECT_FALSE(fs::exists(Leftover()));
    EXPECT_EQ(platform::test::ReadFile(File()).substr(0, 1), "{");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoredFileTest,
    testing::Values(StoreCase{"Preferences", PlayerPrefs::kFileName,
                              [](const fs::path& file) {
                                  PlayerPrefs prefs(file);
                                  prefs.SetInt("tipRemain", 4);
                                  return prefs.Flush();
                              },
                              [](const fs::path& file, bool) { const PlayerPrefs prefs(file); }},
                    StoreCase{"Leaderboard", LeaderboardStore::kFileName,
                              [](const fs::path& file) {
                                  LeaderboardStore store(file);
                                  return store.Record("b", 4, "2024-03-15T10:00:00");
                              },
                              [](const fs::path& file, bool second) {
                                  const LeaderboardStore store(file, !second);
                              }}),
    [](const testing::TestParamInfo<StoreCase>& p) { return p.param.name; });

}  // namespace
}  // namespace vexlo::services
