// Sprite sizes from SVG text, the game's art, and names that are refused or missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/os/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SvgRoot.h"
#include "support/SdlTestSupport.h"

namespace vexlo::platform {
namespace {

TEST(SpriteLibrary, ReadsTheSizeFromTheRootElement) {
    struct Case {
        const char* svg;
        std::optional<Vector2> size;
    };
    const Case cases[] = {
        {R"(<svg width="152" height="76" viewBox="0 0 152 76">)", Vector2{152, 76}},
        {R"(<svg viewBox="0,0,228,76" width="10" height="10">)", Vector2{228, 76}},
        {R"(<?xml version="1.0"?><svg xmlns="x" width="40px" height='30px'>)", Vector2{40, 30}},
        {R"(<svg viewBox="0 0 -5 76" width="20" height="20">)", Vector2{20, 20}},
        {R"(<svg stroke-width="3" width="8" height="9">)", Vector2{8, 9}},
        {R"(<svg width="8">)", std::nullopt},
        {R"(<svg viewBox="0 0 inf 76" width="3" height="4">)", Vector2{3, 4}},
        {R"(<svg viewBox="0 0 1e30 76">)", std::nullopt},
        {R"(<svg viewBox="0 0 nan nan">)", std::nullopt},
        {R"(<svg viewBox="0 0 1)", std::nullopt},
        {"not svg at all", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteLibrary::ParseSvgSize(c.svg), c.size) << c.svg;
    }
}

TEST(SvgRoot, StretchedSetsTheSizeAndLetsTheAspectGo) {
    struct Case {
        const char* svg;
        std::optional<std::string> stretched;
    };
    const Case cases[] = {
        {R"(<svg width="40" height="100" viewBox="0 0 40 100"><rect/></svg>)",
         R"(<svg width="720" height="100" preserveAspectRatio="none" viewBox="0 0 40 100"><rect/></svg>)"},
        // Its own aspect rule and other attributes, in either quotes, give way or stay.
        {R"(<?xml version="1.0"?><svg xmlns='x' preserveAspectRatio="xMidYMid" viewBox="0 0 4 1"/>)",
         R"(<?xml version="1.0"?><svg width="720" height="100" preserveAspectRatio="none" viewBox="0 0 4 1" xmlns='x'/>)"},
        // Nothing to stretch without a viewBox; refused texts stay refused.
        {R"(<svg width="40" height="100"><rect/></svg>)", std::nullopt},
        {R"(<svg width="8" viewBox="0 0 1)", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SvgRoot::Stretched(c.svg, 720, 100), c.stretched) << c.svg;
    EXPECT_EQ(SvgRoot::Stretched(cases[0].svg, 0, 100), std::nullopt);
}

TEST(SpriteLibrary, GameArtHasItsLayoutSize) {
    SpriteLibrary lib(std::filesystem::path(VEXLO_SOURCE_DIR) / "assets" / "art");
    const Sprite block = lib.Get("block_main", Sprite::kTopLeft);
    EXPECT_FALSE(block.missing);
    EXPECT_EQ(block.pixelSize, (Vector2{152, 76}));
    EXPECT_EQ(block.pivot, Sprite::kTopLeft);
    EXPECT_FLOAT_EQ(block.unitSize().x, 1.52f);
    // Top-left pivot: the picture runs right and down from the object's position.
    EXPECT_EQ(block.LocalPoint({0, 1}), (Vector2{0, 0}));
    EXPECT_EQ(block.LocalPoint({1, 0}), (Vector2{1.52f, -0.76f}));
    EXPECT_EQ(lib.Get("block_v3").pixelSize, (Vector2{228, 76}));
}

TEST(SpriteLibrary, MissingOrRefusedArtIsAPlaceholderLoggedOnce) {
    testing::ArtFolder art;
    SpriteLibrary lib(art.path());
    Log::Capture log;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(lib.Get("nothing_here").missing);
        EXPECT_TRUE(lib.Get("../../etc/passwd").missing);
        EXPECT_TRUE(lib.Get("/abs").missing);
    }
    EXPECT_EQ(log.Count("Sprite art not found"), 1u);
    EXPECT_EQ(log.Count("Sprite art name refused"), 2u);
    EXPECT_EQ(lib.Get("nothing_here").pixelSize, (Vector2{100, 100}));
    EXPECT_FALSE(lib.Get("red").missing);
}

// Art that is not a regular file is refused at once: a FIFO nobody writes to must not hold the
// frame up, nor a link to an endless device fill memory.
TEST(SpriteLibrary, ArtThatIsNoRegularFileIsRefusedWithoutWaiting) {
    testing::ArtFolder art;
    ASSERT_EQ(::mkfifo((art.path() / "fifo.svg").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", art.path() / "endless.svg");
    SpriteLibrary lib(art.path());
    Log::Capture log;
    EXPECT_TRUE(lib.Get("fifo").missing);
    EXPECT_TRUE(lib.Get("endless").missing);
    EXPECT_EQ(lib.LoadSvgText("fifo"), std::nullopt);
    EXPECT_EQ(log.Count("Sprite art not found"), 2u);
}

}  // namespace
}  // namespace vexlo::platform
