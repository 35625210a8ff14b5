// The assets folder the game refuses to start without: each missing part is named.
#include <gtest/gtest.h>

#include <functional>

#include "app/AssetsCheck.h"
#include "support/TempDir.h"

namespace vexlo::app {
namespace {

namespace fs = std::filesystem;
using platform::test::TempDir;
using platform::test::WriteFile;

// Builds small assets folders, each lacking one part, and checks that AssetsCheck::Problem reports
// that part, or nothing for a complete folder. MakeAssets writes the art folder, the first packs
// counted from 0 and, if asked, the language texts; the table of cases pairs such a folder with
// the exact message expected.
void MakeAssets(const fs::path& root, int packs, bool languages = true) {
    fs::create_directories(root / "art");
    for (int p = 0; p < packs; ++p)
        WriteFile(root / ("vexlo/" + std::to_string(p) + ".txt"), "{}\n");
    if (!languages) return;
    WriteFile(root / "lang/English.txt", "a=b\n");
    WriteFile(root / "lang/Vietnamese.txt", "a=b\n");
}

TEST(AssetsCheck, NamesTheFolderAndWhatItLacks) {
    TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string problem;  // "" for none; the folder's path is put in front of what follows
    };
    const fs::path root = dir / "assets";
    // Six packs are files 0 to 5, so the message must name 6. The case without art also lacks
    // languages, which pins that art is reported first.
    const Case cases[] = {
        {"missing", [](const fs::path&) {},
         "the assets folder " + root.string() + " does not exist"},
        {"no art", [](const fs::path& r) { WriteFile(r / "vexlo/0.txt", ""); },
         "the assets folder " + root.string() + " has no art/ folder of pictures"},
        {"no packs", [](const fs::path& r) { MakeAssets(r, 0); },
         "the assets folder " + root.string() + " has no level pack vexlo/0.txt"},
        {"last pack missing", [](const fs::path& r) { MakeAssets(r, 6); },
         "the assets folder " + root.string() + " has no level pack vexlo/6.txt"},
        {"no languages", [](const fs::path& r) { MakeAssets(r, 7, false); },
         "the assets folder " + root.string() + " has no language texts lang/English.txt"},
        {"complete", [](const fs::path& r) { MakeAssets(r, 7); }, ""},
    };
    for (const Case& c : cases) {
        // Clears what the previous case built, or its leftover files would hide the part this case
        // leaves out.
        fs::remove_all(root);
        c.make(root);
        EXPECT_EQ(AssetsCheck::Problem(root).value_or(""), c.problem) << c.name;
    }
    const auto none = AssetsCheck::Problem({});
    ASSERT_TRUE(none);
    // rfind with position 0 can match only at the start, so this compares the beginning and leaves
    // the rest of the message free.
    EXPECT_EQ(none->rfind("no assets folder was found: VEXLO_ASSETS is not set", 0), 0u) << *none;
    EXPECT_FALSE(AssetsCheck::Problem(fs::path(VEXLO_SOURCE_DIR) / "assets"));
}

}  // namespace
}  // namespace vexlo::app
