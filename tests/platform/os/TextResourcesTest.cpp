// Text resources: lookup by name, unknown and malformed names, the assets folder search.
#include <gtest/gtest.h>

#include "platform/os/Log.h"
#include "platform/os/TextResources.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace vexlo::platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// Gives each test its own temporary folder as the assets root. Quiet logging is a static setting
// shared by the whole process, so the destructor turns it off again for the tests that follow.
class TextResourcesTest : public testing::Test {
  protected:
    TextResourcesTest() : resources_(dir_.Path()) { Log::SetQuiet(true); }
    ~TextResourcesTest() override { Log::SetQuiet(false); }

    // Must stay above resources_: members are initialised in the order they are declared, and
    // resources_ is built from this folder's path.
    TempDir dir_;
    TextResources resources_;
};

TEST_F(TextResourcesTest, LoadsByNameFromTheTxtFile) {
    WriteFile(dir_ / "vexlo" / "0.txt", "{\"a\":1}\n{\"a\":2}\n");
    // The three escaped bytes are the UTF-8 byte order mark. A hex escape runs on through any hex
    // digits after it, so this literal works because "n" is not one; text starting with a digit or
    // a to f would need the literal split.
    WriteFile(dir_ / "English.txt", "\xEF\xBB\xBFnotiQuit=Press again to quit\n");
    WriteFile(dir_ / "empty.txt", "");
    EXPECT_EQ(resources_.Load("vexlo/0"), "{\"a\":1}\n{\"a\":2}\n");
    EXPECT_EQ(resources_.Load("English"), "notiQuit=Press again to quit\n");  // no BOM
    EXPECT_EQ(resources_.Load("empty"), "");
    EXPECT_TRUE(resources_.Exists("vexlo/0"));
    EXPECT_EQ(resources_.PathOf("vexlo/0"), dir_ / "vexlo" / "0.txt");
}

TEST_F(TextResourcesTest, UnknownResourceIsNoneWithALogLineNamingIt) {
    WriteFile(dir_ / "vexlo" / "0", "no extension: not a resource file");
    // A folder with the right name and extension: existing on disk is not enough, so Load and
    // Exists must both turn it down.
    fs::create_directories(dir_ / "vexlo" / "dir.txt");
    Log::Capture log;
    EXPECT_EQ(resources_.Load("vexlo/9"), std::nullopt);
    EXPECT_TRUE(log.Contains("Text resource \"vexlo/9\" not found"));
    EXPECT_EQ(resources_.Load("vexlo/dir"), std::nullopt);
    EXPECT_FALSE(resources_.Exists("vexlo/9"));
    EXPECT_FALSE(resources_.Exists("vexlo/dir"));
}

TEST_F(TextResourcesTest, NamesThatLeaveTheFolderAreRefused) {
    // This file lies just outside the inner root, so "../secret" would reach real text if the name
    // were simply joined to the folder. The refusal therefore has to come from the name itself,
    // not from a missing file.
    WriteFile(dir_ / "secret.txt", "outside");
    TextResources inner(dir_ / "assets");
    WriteFile(dir_ / "assets" / "a" / "b.txt", "inside");
    Log::Capture log;
    // "a/./b" and "a//b" would both resolve to the existing a/b.txt, yet they are refused too: a
    // resource has one accepted spelling.
    for (const char* name :
         {"", "/etc/passwd", "../secret", "a/../../secret", "a/./b", "a//b", "a/", "a\\b"}) {
        EXPECT_EQ(inner.Load(name), std::nullopt) << name;
        EXPECT_EQ(inner.PathOf(name), std::nullopt) << name;
    }
    EXPECT_TRUE(log.Contains("Text resource name \"../secret\" is not a plain relative name"));
    EXPECT_EQ(inner.Load("a/b"), "inside");
}

// The platform's screens ask for their words by key: the game's lookup answers, "{n}" takes a
// number, and without a lookup a key reads as itself.
TEST(TextResourcesWordTest, WordsComeFromTheInstalledLookup) {
    TextResources texts(std::filesystem::path("/nonexistent"));
    EXPECT_EQ(texts.Word("adSkip"), "adSkip");
    // The key that comes back has no "{n}", so the number has nowhere to go and is dropped.
    EXPECT_EQ(texts.Word("adRewardIn", "3"), "adRewardIn");
    texts.SetWordLookup([](std::string_view key) {
        return key == "adRewardIn" ? std::string("Nhận thưởng sau {n} giây") : std::string(key);
    });
    EXPECT_EQ(texts.Word("adRewardIn", "3"), "Nhận thưởng sau 3 giây");
    // Without a number the placeholder stays in the text as it is.
    EXPECT_EQ(texts.Word("adRewardIn"), "Nhận thưởng sau {n} giây");
    EXPECT_EQ(TextResources::Fill("no number here", "3"), "no number here");
}

TEST(TextResourcesFindTest, EnvironmentOverridesTheSearch) {
    // The test never creates this folder: the variable's value is expected back unchanged, both
    // from the search and from a default-constructed object.
    test::ScopedEnv env("VEXLO_ASSETS", "/opt/vexlo/assets");
    EXPECT_EQ(TextResources::FindAssetsDirectory(), fs::path("/opt/vexlo/assets"));
    EXPECT_EQ(TextResources().AssetsDirectory(), fs::path("/opt/vexlo/assets"));
}

// An installed program (PREFIX/bin) takes PREFIX/share/vexlo before any assets/ above it; a
// program in a build tree finds the checkout's assets/ above it.
TEST(TextResourcesFindTest, InstalledAssetsComeBeforeAnAssetsFolderAbove) {
    test::TempDir dir;
    fs::create_directories(dir / "prefix" / "bin");
    fs::create_directories(dir / "assets");
    // With no share/vexlo yet, the search climbs from prefix/bin through prefix to the folder
    // holding assets.
    EXPECT_EQ(TextResources::FindAssetsDirectoryFrom(dir / "prefix" / "bin"), dir / "assets");
    fs::create_directories(dir / "prefix" / "share" / "vexlo");
    EXPECT_EQ(TextResources::FindAssetsDirectoryFrom(dir / "prefix" / "bin"),
              dir / "prefix" / "share" / "vexlo");
    // Starting one level higher, the share folder would be looked for beside prefix, not inside
    // it, so the installed folder is passed over and assets wins.
    EXPECT_EQ(TextResources::FindAssetsDirectoryFrom(dir / "prefix"), dir / "assets");
}

TEST(TextResourcesFindTest, FindsTheCheckoutsAssetsFromTheTestBinary) {
    // Unset for this test, because a value from the developer's shell would answer before the
    // search begins.
    test::ScopedEnv env("VEXLO_ASSETS", std::nullopt);
    const fs::path expected = fs::path(VEXLO_SOURCE_DIR) / "assets";
    if (!fs::is_directory(expected)) GTEST_SKIP() << "no assets folder in this checkout";
    // equivalent compares the folders on disk rather than their spelling, so a symbolic link or
    // ".." in either path does not matter.
    EXPECT_TRUE(fs::equivalent(TextResources::FindAssetsDirectory(), expected));
}

}  // namespace
}  // namespace vexlo::platform
