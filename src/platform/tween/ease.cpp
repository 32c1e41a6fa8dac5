/*
 * Turns a tween's progress into eased progress with one stateless formula per curve. evaluate_ease
 * settles the ends and NaN itself and passes only values strictly between 0 and 1 to curve, so the
 * formulas need not reach 0 and 1 exactly and the square roots of the Circ curves stay real. Out
 * curves mirror their In twin as 1 - f(1 - t), and InOut curves join two half-height pieces at
 * (0.5, 0.5).
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace zg {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
// About 2.595. Each half of InOutBack is drawn at half height, so the larger constant brings its
// overshoot back to the roughly 0.1 that kBack gives InBack and OutBack.
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas that meet at height 1, where t is 1/d, 2/d and 2.5/d. This works because n is d
// squared: the second piece is 0.5/d from its middle at either edge, which gives 0.25 + 0.75. For
// t = 0.5 the result is 0.765625.
double out_bounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The power curves are t^n built from multiplications: std::pow would cost more than the
// rest of a tween's frame.
double power(double t, int n) {
    // Starts at t and multiplies n - 1 times, so n must be at least 1.
    double r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
double in_power(double t, int n) { return power(t, n); }
double out_power(double t, int n) { return 1 - power(1 - t, n); }
// For n = 3 the first half is 4 * t^3; both halves give 0.5 at t = 0.5, so there is no jump.
double in_out_power(double t, int n) { return t < 0.5 ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2; }

double curve(Ease e, double t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return in_power(t, 2);
        case Ease::OutQuad: return out_power(t, 2);
        case Ease::InOutQuad: return in_out_power(t, 2);
        case Ease::InCubic: return in_power(t, 3);
        case Ease::OutCubic: return out_power(t, 3);
        case Ease::InOutCubic: return in_out_power(t, 3);
        case Ease::InQuart: return in_power(t, 4);
        case Ease::OutQuart: return out_power(t, 4);
        case Ease::InOutQuart: return in_out_power(t, 4);
        case Ease::InQuint: return in_power(t, 5);
        case Ease::OutQuint: return out_power(t, 5);
        case Ease::InOutQuint: return in_out_power(t, 5);
        case Ease::InExpo: return std::pow(2, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo: return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        // Negative until t is about 0.63: t = 0.5 gives about -0.088.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const double u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const double c = kBackInOut;
            return t < 0.5 ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                           : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
        }
        // The sine repeats every 0.3 of t, and the 10.75 puts it at -1 when t is 1, so the swing
        // grows until it arrives at 1.
        case Ease::InElastic: return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
        case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            const double w = 2 * kPi / 4.5;
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * w)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * w)) / 2 + 1;
        }
        case Ease::InBounce: return 1 - out_bounce(1 - t);
        case Ease::OutBounce: return out_bounce(t);
        case Ease::InOutBounce: return t < 0.5 ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
    }
    // A value outside the enum eases linearly.
    return t;
}

}  // namespace

// The first test is negated so that NaN, which fails every comparison, gives 0 as well.
double evaluate_ease(Ease ease, double t) {
    // Exact ends for every curve: Expo and Elastic only approach them.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return curve(ease, t);
}

const char* ease_name(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease; a name left out would shift the
    // later ones and leave a null pointer at the end.
    static constexpr const char* kNames[kEaseCount] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
    };
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

}  // namespace zg
