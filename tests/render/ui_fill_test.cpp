// The polygon a Filled image shows: the share of the rectangle it covers and which side it grows
// from, for linear fills and radial fills about the centre, an edge and a corner.
#include <gtest/gtest.h>

#include "render/ui/ui_fill.h"

namespace zg {
namespace {

// A fan from the first point, as the batcher draws it.
float area(const FillPolygon& f) {
    float a = 0;
    for (int i = 1; i + 1 < f.count; ++i) {
        const Vec2 u = f.points[i] - f.points[0], v = f.points[i + 1] - f.points[0];
        a += 0.5f * std::abs(u.x * v.y - u.y * v.x);
    }
    return a;
}

bool covers(const FillPolygon& f, Vec2 p) {
    for (int i = 1; i + 1 < f.count; ++i) {
        const Vec2 a = f.points[0], b = f.points[i], c = f.points[i + 1];
        const auto side = [](Vec2 o, Vec2 s, Vec2 q) { return (s.x - o.x) * (q.y - o.y) - (s.y - o.y) * (q.x - o.x); };
        const float d0 = side(a, b, p), d1 = side(b, c, p), d2 = side(c, a, p);
        if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
    }
    return false;
}

// The unit square -1..1 (y up). Amounts are whole eighths of a turn, where the area a sweep
// covers is its share of the full fill's area.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;  // share of the square
    Vec2 inside, outside;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class UiFillPolygon : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiFillPolygon, CoversItsShareFromItsOrigin) {
    const FillCase& c = GetParam();
    const FillPolygon f = fill_polygon({-1, -1}, {1, 1}, c.method, c.origin, c.clockwise, c.amount);
    EXPECT_NEAR(area(f), 4 * c.area, 1e-4f);
    EXPECT_TRUE(covers(f, c.inside));
    EXPECT_FALSE(covers(f, c.outside));
}

using enum FillMethod;
INSTANTIATE_TEST_SUITE_P(
    Fills, UiFillPolygon,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", Horizontal, fill_origin::Left, true, 0.3f, 0.3f, {-0.5f, 0}, {0.5f, 0}},
        FillCase{"HorizontalFromRight", Horizontal, fill_origin::Right, true, 0.3f, 0.3f, {0.5f, 0}, {-0.5f, 0}},
        FillCase{"VerticalFromBottom", Vertical, fill_origin::Bottom, true, 0.3f, 0.3f, {0, -0.5f}, {0, 0.5f}},
        FillCase{"VerticalFromTop", Vertical, fill_origin::Top, true, 0.3f, 0.3f, {0, 0.5f}, {0, -0.5f}},
        // About the centre: from six o'clock clockwise is towards nine.
        FillCase{"Radial360BottomClockwise",
                 Radial360,
                 fill_origin::RadialBottom,
                 true,
                 0.25f,
                 0.25f,
                 {-0.5f, -0.5f},
                 {0.5f, -0.5f}},
        FillCase{"Radial360BottomAnticlockwise",
                 Radial360,
                 fill_origin::RadialBottom,
                 false,
                 0.25f,
                 0.25f,
                 {0.5f, -0.5f},
                 {-0.5f, -0.5f}},
        FillCase{"Radial360RightClockwise",
                 Radial360,
                 fill_origin::RadialRight,
                 true,
                 0.125f,
                 0.125f,
                 {0.9f, -0.3f},
                 {0.9f, 0.3f}},
        FillCase{"Radial360TopMostOfTheWay",
                 Radial360,
                 fill_origin::RadialTop,
                 true,
                 0.875f,
                 0.875f,
                 {-0.5f, -0.5f},
                 {-0.3f, 0.9f}},
        FillCase{"Radial360LeftHalf", Radial360, fill_origin::RadialLeft, false, 0.5f, 0.5f, {0, -0.5f}, {0, 0.5f}},
        // About the bottom edge's midpoint: clockwise from the left, over the top.
        FillCase{"Radial180BottomClockwise",
                 Radial180,
                 fill_origin::RadialBottom,
                 true,
                 0.5f,
                 0.5f,
                 {-0.5f, 0.5f},
                 {0.5f, 0.5f}},
        FillCase{"Radial180BottomAnticlockwise",
                 Radial180,
                 fill_origin::RadialBottom,
                 false,
                 0.5f,
                 0.5f,
                 {0.5f, 0.5f},
                 {-0.5f, 0.5f}},
        FillCase{"Radial180TopClockwise",
                 Radial180,
                 fill_origin::RadialTop,
                 true,
                 0.5f,
                 0.5f,
                 {0.5f, -0.5f},
                 {-0.5f, -0.5f}},
        // About a corner: a quarter turn across the square.
        FillCase{"Radial90BottomLeftClockwise",
                 Radial90,
                 fill_origin::BottomLeft,
                 true,
                 0.5f,
                 0.5f,
                 {-0.5f, 0.5f},
                 {0.5f, -0.5f}},
        FillCase{"Radial90BottomLeftAnticlockwise",
                 Radial90,
                 fill_origin::BottomLeft,
                 false,
                 0.5f,
                 0.5f,
                 {0.5f, -0.5f},
                 {-0.5f, 0.5f}},
        FillCase{"Radial90TopRightClockwise",
                 Radial90,
                 fill_origin::TopRight,
                 true,
                 0.5f,
                 0.5f,
                 {0.5f, -0.5f},
                 {-0.5f, 0.5f}},
        FillCase{"Full", Radial360, fill_origin::RadialBottom, true, 1.0f, 1.0f, {0.99f, 0.99f}, {1.5f, 0}}));

TEST(UiFillPolygonEmpty, NothingShowsAtZero) {
    for (FillMethod m : {Horizontal, Vertical, Radial90, Radial180, Radial360})
        EXPECT_EQ(fill_polygon({-1, -1}, {1, 1}, m, 0, true, 0).count, 0);
}

TEST(UiFillPolygonRect, RadialFillOfAWideRectKeepsItsAngles) {
    // A quarter from the bottom of a 4 x 1 bar, clockwise: the hand ends pointing left, at the
    // left edge's midpoint, so the quarter is the triangle-ish wedge under the centre's left.
    const FillPolygon f = fill_polygon({-2, -0.5f}, {2, 0.5f}, Radial360, fill_origin::RadialBottom, true, 0.25f);
    EXPECT_NEAR(area(f), 2 * 0.5f, 1e-4f);
    EXPECT_NEAR(f.points[f.count - 1].x, -2, 1e-4f);
    EXPECT_NEAR(f.points[f.count - 1].y, 0, 1e-4f);
}

}  // namespace
}  // namespace zg
