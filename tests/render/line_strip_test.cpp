// Line renderer points made into camera-facing strips, and the pattern names content uses.
#include <gtest/gtest.h>

#include <vector>

#include "render/effects/line_strip.h"

namespace zg {
namespace {

// Checks, without a window or GL, the vertices built from a line's points and the lookup from
// pattern names to patterns. The strip tests share this view, 10 units back along Z, and pass a
// vector that the builder appends to.
const LineView kFront{{0, 0, -10}, {0, 0, 1}, false};

TEST(LineStrip, SixCornersASegmentAndOneMoreSegmentWhenLooped) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<LineVertex> out;
    LineStyle style;
    // Four points make 3 segments of 6 corners, and the loop adds the closing one: 4 * 6 = 24. The
    // result counts only what this call added, hence 18 + 24 = 42 in the vector.
    EXPECT_EQ(build_line_strip(points, style, kFront, out), 18u);
    style.loop = true;
    EXPECT_EQ(build_line_strip(points, style, kFront, out), 24u);
    EXPECT_EQ(out.size(), 42u) << "appended";
}

TEST(LineStrip, NothingFromFewerThanTwoDistinctPoints) {
    std::vector<LineVertex> out;
    const std::vector<Vec3> one{{1, 2, 3}}, same{{1, 2, 3}, {1, 2, 3}};
    EXPECT_EQ(build_line_strip(one, {}, kFront, out), 0u);
    // Two equal points give a segment no direction, so there is nothing to widen it across.
    EXPECT_EQ(build_line_strip(same, {}, kFront, out), 0u);
    EXPECT_TRUE(out.empty());
}

TEST(LineStrip, FacesTheCameraWithWidthAndColourRunningAlongIt) {
    const std::vector<Vec3> points{{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    LineStyle style;
    style.start_width = 0.2f;
    style.end_width = 1.0f;
    style.start_color = {1, 0, 0, 1};
    style.end_color = {0, 0, 1, 1};
    style.texture_scale = {4, 1};
    style.texture_offset = {0.25f, 0};
    std::vector<LineVertex> out;
    build_line_strip(points, style, kFront, out);
    for (const LineVertex& v : out) {
        EXPECT_NEAR(v.position.z, 0.0f, 1e-6f) << "across the view, not towards the camera";
        const float t = (v.position.x + 2) / 4;
        // Vertices lie on the strip's two edges, half a width from the centre line. At x = 0, t is
        // 0.5, the width 0.6 and y is 0.3 either way.
        EXPECT_NEAR(std::abs(v.position.y), 0.5f * (0.2f + 0.8f * t), 1e-5f);
        EXPECT_NEAR(v.color.x, 1 - t, 1e-5f);
        EXPECT_NEAR(v.along, 4 * t + 0.25f, 1e-5f);
        EXPECT_EQ(std::abs(v.across), 1.0f);
    }
}

TEST(LinePattern, NamesAreCaseInsensitiveAndUnknownOnesAreSolid) {
    struct Case {
        const char* name;
        bool known;
        LinePattern pattern;
    };
    const Case cases[] = {{"", true, LinePattern::Solid},          {"Dash", true, LinePattern::Dash},
                          {"DASHED", true, LinePattern::Dash},     {"laser", true, LinePattern::Beam},
                          {"Beam", true, LinePattern::Beam},       {"dots", true, LinePattern::Dots},
                          {"Chevrons", true, LinePattern::Arrows}, {"Sprites/Default", false, LinePattern::Solid}};
    for (const Case& c : cases) {
        // Starts as a pattern other than Solid, so the unknown name passes only if the lookup
        // writes Solid while returning false.
        LinePattern p = LinePattern::Dots;
        EXPECT_EQ(line_pattern_for(c.name, p), c.known) << c.name;
        EXPECT_EQ(p, c.pattern) << c.name;
    }
}

}  // namespace
}  // namespace zg
