/*
 * Compares easing curves with values worked out by hand at single points, then checks that the
 * curves start at 0 and end at 1. The table names a curve, a time and the expected result, and one
 * parameterized test evaluates each row with the default overshoot, amplitude and period. A last
 * test passes those parameters explicitly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    // May lie outside 0 to 1, since back and elastic curves overshoot: out-back at 0.5 gives
    // 1.0876975 and in-elastic at 0.9 gives -0.25.
    float expected;
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesTheCurve) {
    const auto& c = GetParam();
    // Many rows can be checked against each other. An in-curve mirrors its out-curve: in-bounce at
    // 0.5 is 1 - 0.765625 = 0.234375. The first half of an in-out curve is the in-curve at double
    // time and half height, so in-out-bounce at 0.25 is 0.234375 / 2 = 0.1171875.
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
}

// Values worked out by hand from Penner's equations (overshoot 1.70158; elastic amplitude 1, period
// 0.3, or 0.45 in-out).
INSTANTIATE_TEST_SUITE_P(
    Penner, EaseTable,
    ::testing::Values(
        EaseCase{"LinearAt0_3", Ease::Linear, 0.3f, 0.3f}, EaseCase{"InSineAt0_5", Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{"OutSineAt0_5", Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{"InOutSineAt0_25", Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{"InQuadAt0_5", Ease::InQuad, 0.5f, 0.25f}, EaseCase{"OutQuadAt0_5", Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{"InOutQuadAt0_25", Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{"InOutQuadAt0_75", Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{"InOutCubicAt0_75", Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{"InBackAt0_5", Ease::InBack, 0.5f, -0.0876975f},
        EaseCase{"OutBackAt0_5", Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{"InOutBackAt0_25", Ease::InOutBack, 0.25f, -0.0996818f},
        EaseCase{"OutElasticAt0_1", Ease::OutElastic, 0.1f, 1.25f}, EaseCase{"OutElasticAt0_25", Ease::OutElastic, 0.25f, 0.9116117f},
        EaseCase{"OutElasticAt0_5", Ease::OutElastic, 0.5f, 1.015625f}, EaseCase{"InElasticAt0_9", Ease::InElastic, 0.9f, -0.25f},
        EaseCase{"InOutElasticAt0_25", Ease::InOutElastic, 0.25f, 0.0119694f}, EaseCase{"InOutElasticAt0_75", Ease::InOutElastic, 0.75f, 0.9880306f},
        EaseCase{"OutBounceAt0_2", Ease::OutBounce, 0.2f, 0.3025f}, EaseCase{"OutBounceAt0_5", Ease::OutBounce, 0.5f, 0.765625f},
        EaseCase{"OutBounceAt0_8", Ease::OutBounce, 0.8f, 0.94f}, EaseCase{"OutBounceAt0_95", Ease::OutBounce, 0.95f, 0.9845313f},
        EaseCase{"InBounceAt0_5", Ease::InBounce, 0.5f, 0.234375f}, EaseCase{"InOutBounceAt0_25", Ease::InOutBounce, 0.25f, 0.1171875f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number, so the values between Linear and InOutBounce must have no gaps,
    // and a curve placed after InOutBounce is not covered until the bound is moved.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // Adds the curve's number to a failure message, which would otherwise not tell which curve
        // failed.
        SCOPED_TRACE(e);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
    }
}

// The third argument is the overshoot for back curves and the amplitude for elastic ones; the
// fourth is the elastic period. With no overshoot, out-back at 0.5 is 1 - 0.5³ = 0.875. In the
// elastic case the 0.05 is a quarter of the period, and sin(4.5π) is 1, which leaves 1.03125.
TEST(Ease, OvershootAndPeriodCanBeSet) {
    // Without overshoot, out-back is out-cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), Easing::Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
    // A period of 0.2: 2^-5 · sin((0.5 - 0.05) · 2π / 0.2) + 1 = 1 + 0.03125 · sin(4.5π).
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 1.0f, 0.2f), 1.03125f, 1e-5f);
}

}  // namespace
