// The window's size between runs: kept through the preference file, and a stored size that is
// missing, of the wrong type or out of bounds opens the default window instead.
#include <gtest/gtest.h>

#include "app/WindowMemory.h"
#include "platform/os/PlayerPrefs.h"
#include "support/TempDir.h"

namespace vexlo::app {
namespace {

using platform::PlayerPrefs;
using platform::Vector2;

TEST(WindowMemory, TheLastSizeComesBackInTheNextRun) {
    platform::test::TempDir dir;
    {
        PlayerPrefs prefs(dir / PlayerPrefs::kFileName);
        EXPECT_EQ(WindowMemory::Load(prefs), std::nullopt);
        WindowMemory::Store(prefs, {540.4f, 960.6f});
    }
    PlayerPrefs next(dir / PlayerPrefs::kFileName);
    EXPECT_EQ(WindowMemory::Load(next), (Vector2{540, 961}));
}

TEST(WindowMemory, UnsoundStoredSizesAreIgnored) {
    struct Case {
        const char* name;
        void (*store)(PlayerPrefs&);
    };
    const Case cases[] = {
        {"width only", [](PlayerPrefs& p) { p.SetInt(WindowMemory::kWidthKey, 720); }},
        {"too narrow",
         [](PlayerPrefs& p) {
             p.SetInt(WindowMemory::kWidthKey, 10);
             p.SetInt(WindowMemory::kHeightKey, 1280);
         }},
        {"too tall",
         [](PlayerPrefs& p) {
             p.SetInt(WindowMemory::kWidthKey, 720);
             p.SetInt(WindowMemory::kHeightKey, 100000);
         }},
        {"text",
         [](PlayerPrefs& p) {
             p.SetString(WindowMemory::kWidthKey, "wide");
             p.SetInt(WindowMemory::kHeightKey, 1280);
         }},
    };
    for (const Case& c : cases) {
        platform::test::TempDir dir;
        PlayerPrefs prefs(dir / PlayerPrefs::kFileName);
        c.store(prefs);
        EXPECT_EQ(WindowMemory::Load(prefs), std::nullopt) << c.name;
    }
    // A size out of bounds is not stored at all.
    platform::test::TempDir dir;
    PlayerPrefs prefs(dir / PlayerPrefs::kFileName);
    WindowMemory::Store(prefs, {0, 1280});
    EXPECT_FALSE(prefs.HasKey(WindowMemory::kWidthKey));
}

}  // namespace
}  // namespace vexlo::app
