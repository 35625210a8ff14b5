// Crafted SVG roots against the guard and SDL2_image's loader behind it. The loader leaks what
// it parsed whenever it gives up on a picture (LeakSanitizer fails the run), so the guard must
// refuse every text the loader would give up on: whatever it accepts must load.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/Log.h"
#include "platform/render/SvgRoot.h"
#include "platform/sdl/SvgPicture.h"
#include "support/TempDir.h"

namespace vexlo::platform {
namespace {

// Runs a table of small SVG texts through one parameterised test. It first compares the size or
// refusal from SvgRoot::Read with the table, then writes the text to a file and expects
// SvgPicture::Read to reach the same verdict. A text that gets through is also rasterised, so a
// root that is accepted but cannot be drawn fails the test. A new case gives either the size or
// nullopt with a piece of the reason.
constexpr const char* kShape = R"(<rect width="5" height="5"/></svg>)";

struct SvgCase {
    const char* name;
    std::string svg;
    std::optional<Vector2> size;  // none: refused
    // Looked for as a substring, so the wording around it is free to change. The empty default is
    // found in any text, so a refusal without a reason here is checked only for being refused.
    const char* why = "";         // part of the refusal's reason
};

// GoogleTest finds this through the namespace of SvgCase and uses it to show the parameter in its
// messages, in place of a dump of the struct's bytes.
void PrintTo(const SvgCase& c, std::ostream* os) {
    *os << c.name;
}

// The root must be an opening tag that is not self-closed, because kShape brings the closing tag.
std::string WithShape(const std::string& root) {
    return root + kShape;
}

class SvgGuardTest : public testing::TestWithParam<SvgCase> {};

TEST_P(SvgGuardTest, AcceptsOnlyWhatTheLoaderDraws) {
    const SvgCase& c = GetParam();
    const SvgRoot::Check check = SvgRoot::Read(c.svg);
    EXPECT_EQ(check.size, c.size) << check.why;
    if (!c.size) {
        EXPECT_NE(check.why.find(c.why), std::string::npos) << check.why;
    }

    // The real loading path: the file read through the guard, then drawn into a box.
    test::TempDir dir;
    const auto file = dir / "art.svg";
    test::WriteFile(file, c.svg);
    // Refusals are expected here, so their log lines are kept out of the output. Logging is
    // switched back on before the ASSERT below, which leaves the test at once when it fails.
    Log::SetQuiet(true);
    const auto text = sdl::SvgPicture::Read(file);
    Log::SetQuiet(false);
    ASSERT_EQ(text.has_value(), c.size.has_value());
    if (text) {
        EXPECT_NE(sdl::SvgPicture::Rasterise(*text, 64), nullptr);
    }
}

std::string ManyAttributes() {
    std::string root = "<svg";
    // The names a0 to a119 all differ and each value is quoted, so neither the rule on repeated
    // attributes nor the one on quotes can refuse the root first. The viewBox is good, which
    // leaves the number of attributes, 121 with it, as the ground for refusal.
    for (int i = 0; i < 120; ++i) root += " a" + std::to_string(i) + "=\"1\"";
    return WithShape(root + R"( viewBox="0 0 10 10">)");
}

// How the sizes come about: 40px by 30mm reads as 40 by 30, the units dropped and not converted.
// Percentages give way to the viewBox, so 100% over "0 0 10 20" is 10 by 20. Good sides make up
// for a broken viewBox, but a negative side is refused even beside a good one. The function at the
// end names each test after its case, so case names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Roots, SvgGuardTest,
    testing::Values(
        SvgCase{"GameArt",
                R"(<?xml version="1.0" encoding="UTF-8"?>)"
                "\n" +
                    WithShape(R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" )"
                              R"(width="152" height="76" viewBox="0 0 152 76">)"),
                Vector2{152, 76}},
        SvgCase{"CommasAndSingleQuotes", WithShape("<svg viewBox='0,0,228,76'>"), Vector2{228, 76}},
        SvgCase{"UnitsWithoutAViewBox", WithShape(R"(<svg width="40px" height="30mm">)"),
                Vector2{40, 30}},
        SvgCase{"PercentagesOverAViewBox",
                WithShape(R"(<svg width="100%" height="100%" viewBox="0 0 10 20">)"),
                Vector2{10, 20}},
        SvgCase{"ABrokenViewBoxUnderGoodSides",
                WithShape(R"(<svg viewBox="0 0 -5 76" width="20" height="20">)"), Vector2{20, 20}},
        SvgCase{"SelfClosing", R"(<svg viewBox="0 0 10 10"/>)", Vector2{10, 10}},
        SvgCase{"NegativeWidth", WithShape(R"(<svg viewBox="0 0 10 10" width="-10" height="10">)"),
                std::nullopt, "width is not a positive length"},
        SvgCase{"NegativeHeight", WithShape(R"(<svg viewBox="0 0 10 10" width="10" height="-10">)"),
                std::nullopt, "height is not a positive length"},
        SvgCase{"NegativeViewBox", WithShape(R"(<svg viewBox="0 0 -10 10">)"), std::nullopt,
                "width comes from neither"},
        SvgCase{"ZeroWidth", WithShape(R"(<svg width="0" height="10">)"), std::nullopt,
                "width is not a positive length"},
        SvgCase{"UnquotedSides", R"(<svg width=10 height=10 viewBox="0 0 10 10"></svg>)",
                std::nullopt, "no quoted value"},
        SvgCase{"UnquotedViewBox", WithShape(R"(<svg viewBox=0 0 10 10 width="10" height="10">)"),
                std::nullopt, "no quoted value"},
        SvgCase{"ViewBoxWithUnits", R"(<svg viewBox="0 0 10px 10"></svg>)", std::nullopt,
                "comes from neither"},
        SvgCase{"ViewBoxOverLines", "<svg viewBox=\"0\n0\n10\n10\"></svg>", std::nullopt,
                "comes from neither"},
        SvgCase{"ViewBoxAfterASpace", R"(<svg viewBox=" 0 0 10 10"></svg>)", std::nullopt,
                "comes from neither"},
        SvgCase{"OnlyPercentages", R"(<svg width="100%" height="100%"></svg>)", std::nullopt,
                "comes from neither"},
        SvgCase{"ASpaceBeforeTheWidth", R"(<svg width=" 10" height="10"></svg>)", std::nullopt,
                "width is not a positive length"},
        SvgCase{"ANumberTooLongToRead",
                R"(<svg width=")" + std::string(70, '0') + R"(10" height="10"></svg>)",
                std::nullopt, "width is not a positive length"},
        SvgCase{"ARootInsideAComment",
                R"(<!-- a > <svg width="-1"> --><svg viewBox="0 0 10 10"></svg>)", std::nullopt,
                "more than one"},
        SvgCase{"ARootOnlyInsideAComment", R"(<!-- <svg viewBox="0 0 10 10"> -->)", std::nullopt,
                "inside another tag"},
        SvgCase{"ANestedSvg", R"(<svg viewBox="0 0 10 10"><svg width="-5"/></svg>)", std::nullopt,
                "more than one"},
        SvgCase{"ANameWithASlash", "<svg/>", std::nullopt, "comes from neither"},
        SvgCase{"AnAttributeTwice",
                WithShape(R"(<svg viewBox="0 0 10 10" width="10" width="-1" height="10">)"),
                std::nullopt, "given twice"},
        SvgCase{"MoreAttributesThanTheLoaderReads", ManyAttributes(), std::nullopt,
                "too many attributes"},
        SvgCase{"NotClosed", R"(<svg viewBox="0 0 1)", std::nullopt, "not closed"},
        SvgCase{"NoSvgAtAll", "<html></html>", std::nullopt, "no <svg> element"}),
    [](const testing::TestParamInfo<SvgCase>& p) { return p.param.name; });

}  // namespace
}  // namespace vexlo::platform
