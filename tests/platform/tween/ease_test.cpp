// The easing curves: exact ends, known values, and the shapes the game's animations rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/tween/ease.h"

using namespace zg;

namespace {

Ease ease_at(int i) { return static_cast<Ease>(i); }

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        SCOPED_TRACE(ease_name(ease_at(i)));
        EXPECT_EQ(evaluate_ease(ease_at(i), 0.0), 0.0);
        EXPECT_EQ(evaluate_ease(ease_at(i), 1.0), 1.0);
        EXPECT_EQ(evaluate_ease(ease_at(i), -0.5), 0.0);
        EXPECT_EQ(evaluate_ease(ease_at(i), 1.5), 1.0);
        EXPECT_STRNE(ease_name(ease_at(i)), "?");
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        double t;
        double expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3, 0.3},
        {Ease::InSine, 0.5, 1 - std::sqrt(0.5)},
        {Ease::OutSine, 0.5, std::sqrt(0.5)},
        {Ease::InOutSine, 0.25, (1 - std::sqrt(0.5)) / 2},
        {Ease::InQuad, 0.5, 0.25},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::InOutCubic, 0.25, 0.0625},
        {Ease::InQuart, 0.5, 0.0625},
        {Ease::OutQuart, 0.5, 0.9375},
        {Ease::InOutQuart, 0.25, 0.03125},
        {Ease::InQuint, 0.5, 0.03125},
        {Ease::OutQuint, 0.5, 0.96875},
        {Ease::InOutQuint, 0.25, 0.015625},
        {Ease::InExpo, 0.5, 0.03125},
        {Ease::OutExpo, 0.5, 0.96875},
        {Ease::InOutExpo, 0.25, 0.015625},
        {Ease::InCirc, 0.5, 1 - std::sqrt(0.75)},
        {Ease::OutCirc, 0.5, std::sqrt(0.75)},
        {Ease::InOutCirc, 0.25, (1 - std::sqrt(0.75)) / 2},
        {Ease::InBack, 0.5, -0.0876975},
        {Ease::OutBack, 0.5, 1.0876975},
        {Ease::InElastic, 0.5, -0.015625},
        {Ease::OutElastic, 0.5, 1.015625},
        {Ease::OutBounce, 0.5, 0.765625},
        {Ease::InBounce, 0.5, 0.234375},
        {Ease::InOutBounce, 0.25, 0.1171875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ease_name(c.ease));
        EXPECT_NEAR(evaluate_ease(c.ease, c.t), c.expected, 1e-7);
    }
}

// Out is In played backwards and upside down, and every InOut is point-symmetric about the
// middle; a wrong constant in one half of a curve breaks one of these.
TEST(Ease, FamiliesAreMirrorImagesOfTheirIns) {
    for (int in = static_cast<int>(Ease::InSine); in < kEaseCount; in += 3) {
        const Ease e_in = ease_at(in), e_out = ease_at(in + 1), e_in_out = ease_at(in + 2);
        SCOPED_TRACE(ease_name(e_in));
        for (int k = 1; k < 20; ++k) {
            const double t = k / 20.0;
            EXPECT_NEAR(evaluate_ease(e_out, t), 1 - evaluate_ease(e_in, 1 - t), 1e-9) << t;
            EXPECT_NEAR(evaluate_ease(e_in_out, 1 - t), 1 - evaluate_ease(e_in_out, t), 1e-9) << t;
        }
    }
}

TEST(Ease, OutBackOvershootsByAboutATenthThenSettles) {
    double peak = 0, peak_t = 0;
    for (double t = 0; t <= 1.0; t += 0.001) {
        const double v = evaluate_ease(Ease::OutBack, t);
        if (v > peak) peak = v, peak_t = t;
    }
    EXPECT_NEAR(peak, 1.1, 0.005);
    EXPECT_GT(peak_t, 0.5);
    EXPECT_LT(peak_t, 0.7);
    EXPECT_LT(evaluate_ease(Ease::InBack, 0.2), 0.0);  // pulls back before it goes
}

TEST(Ease, BounceStaysInRangeAndTouchesTheEndOnEveryBounce) {
    // Out-bounce reaches 1 at the end of each arc (1/2.75, 2/2.75, 2.5/2.75) and falls back.
    for (double touch : {1 / 2.75, 2 / 2.75, 2.5 / 2.75})
        EXPECT_NEAR(evaluate_ease(Ease::OutBounce, touch), 1.0, 1e-12);
    EXPECT_LT(evaluate_ease(Ease::OutBounce, 1.5 / 2.75), 0.76);
    int turns = 0;
    double previous = 0;
    for (double t = 0.001; t < 1.0; t += 0.001) {
        const double out = evaluate_ease(Ease::OutBounce, t);
        const double in = evaluate_ease(Ease::InBounce, t);
        EXPECT_GE(out, 0.0);
        EXPECT_LE(out, 1.0 + 1e-12);
        EXPECT_GE(in, -1e-12);
        EXPECT_LE(in, 1.0);
        if (out < previous - 1e-9 && turns % 2 == 0) ++turns;
        if (out > previous + 1e-9 && turns % 2 == 1) ++turns;
        previous = out;
    }
    EXPECT_EQ(turns, 6);  // down after each of the three touches and up again
    // In-bounce is the small hops first: still near 0 a quarter of the way in.
    EXPECT_LT(evaluate_ease(Ease::InBounce, 0.25), 0.1);
    EXPECT_NEAR(evaluate_ease(Ease::InOutBounce, 0.5), 0.5, 1e-12);
}

}  // namespace
