// Easing curves: end points of every curve, known values, and the name table.
#include <gtest/gtest.h>

#include "platform/math/Easing.h"

namespace vexlo::platform {
namespace {

// Checks Evaluate, ToString and ParseEaseType against fixed expectations, with no state shared
// between the tests. This hand-kept list drives the end-point and round-trip loops, so a curve
// left out of it skips both checks. Single values and overshoot are tested apart, because a curve
// can meet its end points and still have the wrong shape between them.
constexpr EaseType kAll[] = {
    EaseType::Linear,         EaseType::Spring,           EaseType::EaseInQuad,
    EaseType::EaseOutQuad,    EaseType::EaseInOutQuad,    EaseType::EaseInCubic,
    EaseType::EaseOutCubic,   EaseType::EaseInOutCubic,   EaseType::EaseInQuart,
    EaseType::EaseOutQuart,   EaseType::EaseInOutQuart,   EaseType::EaseInQuint,
    EaseType::EaseOutQuint,   EaseType::EaseInOutQuint,   EaseType::EaseInSine,
    EaseType::EaseOutSine,    EaseType::EaseInOutSine,    EaseType::EaseInExpo,
    EaseType::EaseOutExpo,    EaseType::EaseInOutExpo,    EaseType::EaseInCirc,
    EaseType::EaseOutCirc,    EaseType::EaseInOutCirc,    EaseType::EaseInBack,
    EaseType::EaseOutBack,    EaseType::EaseInOutBack,    EaseType::EaseInElastic,
    EaseType::EaseOutElastic, EaseType::EaseInOutElastic, EaseType::EaseInBounce,
    EaseType::EaseOutBounce,  EaseType::EaseInOutBounce,
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (EaseType type : kAll) {
        // Puts the curve's name in the failure message, since the expressions below read the same
        // on each pass.
        SCOPED_TRACE(std::string(ToString(type)));
        EXPECT_NEAR(Evaluate(type, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(type, 1), 1, 1e-6);
        // Without the clamp a quadratic ease-in would give 9 at -3 and 49 at 7.
        EXPECT_NEAR(Evaluate(type, -3), 0, 1e-6);  // clamped
        EXPECT_NEAR(Evaluate(type, 7), 1, 1e-6);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        EaseType type;
        float t;
        float expected;
    };
    // Expected values come from the closed formulas. EaseInCirc at 0.6 is 1 - sqrt(1 - 0.36) =
    // 0.2, and EaseInExpo at 0.5 is 2^-5 = 0.03125. EaseInBounce mirrors EaseOutBounce: 1 -
    // 0.765625 = 0.234375. EaseOutBounce at 1/2.75 touches 1 at its first impact, well before the
    // end.
    const Case cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},
        {EaseType::EaseInQuad, 0.5f, 0.25f},
        {EaseType::EaseOutQuad, 0.5f, 0.75f},
        {EaseType::EaseInOutQuad, 0.25f, 0.125f},
        {EaseType::EaseInCubic, 0.5f, 0.125f},
        {EaseType::EaseOutCubic, 0.5f, 0.875f},
        {EaseType::EaseInQuart, 0.5f, 0.0625f},
        {EaseType::EaseOutQuint, 0.5f, 0.96875f},
        {EaseType::EaseInOutQuint, 0.5f, 0.5f},
        {EaseType::EaseInSine, 0.5f, 0.29289322f},
        {EaseType::EaseOutSine, 0.5f, 0.70710678f},
        {EaseType::EaseInOutSine, 0.5f, 0.5f},
        {EaseType::EaseInExpo, 0.5f, 0.03125f},
        {EaseType::EaseOutExpo, 0.5f, 0.96875f},
        {EaseType::EaseInCirc, 0.6f, 0.2f},
        {EaseType::EaseOutCirc, 0.4f, 0.8f},
        {EaseType::EaseInBack, 0.5f, -0.0876975f},
        {EaseType::EaseOutBack, 0.5f, 1.0876975f},
        {EaseType::EaseOutBounce, 1 / 2.75f, 1.0f},
        {EaseType::EaseInBounce, 0.5f, 0.234375f},
        {EaseType::EaseOutElastic, 0.1f, 1.25f},
        {EaseType::EaseInOutBounce, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.type, c.t), c.expected, 1e-5);
    }
}

TEST(Easing, OvershootingCurvesOvershoot) {
    float springMax = 0;
    float elasticMax = 0;
    for (int i = 0; i <= 100; ++i) {
        // Dividing the integer step avoids adding up rounding errors, and i = 10 lands on 0.1,
        // where EaseOutElastic is expected to reach 1.25.
        springMax = std::max(springMax, Evaluate(EaseType::Spring, i / 100.0f));
        elasticMax = std::max(elasticMax, Evaluate(EaseType::EaseOutElastic, i / 100.0f));
    }
    // The 0.05 margin keeps rounding near the end value 1 from passing as overshoot.
    EXPECT_GT(springMax, 1.05f);
    EXPECT_GT(elasticMax, 1.05f);
}

TEST(Easing, NamesRoundTripAndParseLoosely) {
    for (EaseType type : kAll) {
        // This also shows the names are distinct: if two curves shared one, parsing could return
        // only one of them and the other would fail.
        EXPECT_EQ(ParseEaseType(ToString(type)), type);
    }
    // The "ease" prefix may be present or absent here, and letter case does not matter below.
    EXPECT_EQ(ParseEaseType("easeSpring"), EaseType::Spring);
    EXPECT_EQ(ParseEaseType("spring"), EaseType::Spring);
    EXPECT_EQ(ParseEaseType("EASEOUTELASTIC"), EaseType::EaseOutElastic);
    EXPECT_EQ(ParseEaseType("linear"), EaseType::Linear);
    EXPECT_EQ(ParseEaseType("easeInBack"), EaseType::EaseInBack);
    EXPECT_EQ(ParseEaseType("easeOutExpo"), EaseType::EaseOutExpo);
    // A known beginning is not enough; the whole name has to match.
    EXPECT_FALSE(ParseEaseType("easeOutWobble"));
    EXPECT_FALSE(ParseEaseType(""));
}

}  // namespace
}  // namespace vexlo::platform
