// The secondary texts of the screens read at 4.5:1 or more against what lies under them: the
// sky's darkest band behind the tagline, the pack name and the instruction line, the cream of
// the win panel behind its par mark.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/FlowRig.h"
#include "scenes/SceneKit.h"

namespace vexlo::flow {
namespace {

// Relative luminance of an sRGB colour, and the contrast ratio of two colours.
double Luminance(platform::Color c) {
    auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(platform::Color a, platform::Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Readability, SecondaryTextsStandOutFromWhatIsBehindThem) {
    EXPECT_NEAR(Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21, 1e-9);  // the scale's ends
    testing::FlowRig rig;
    rig.OpenMenus();
    struct Case {
        const char* object;
        platform::Color behind;
    };
    for (const Case& c :
         {Case{"tagline", scenes::palette::kSky}, Case{"lb_pack", scenes::palette::kSky},
          Case{"lb_ins", scenes::palette::kSky}, Case{"parMark", scenes::palette::kCream}}) {
        const platform::GameObject* o = rig.Find(c.object);
        ASSERT_NE(o, nullptr) << c.object;
        const auto* text = o->GetComponentInChildren<platform::Text>(true);
        ASSERT_NE(text, nullptr) << c.object;
        EXPECT_GE(Contrast(text->color, c.behind), 4.5) << c.object;
    }
}

}  // namespace
}  // namespace vexlo::flow
