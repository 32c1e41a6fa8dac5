// What each kind of tween writes: positions, single axes, rotations, scale, paths and values.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/tween/tween_manager.h"
#include "tween_fixture.h"

using namespace zg;
using zg::testing::TweenTest;

namespace {

// Compares axis by axis, so a failure names the axis that is off. Used where the result goes
// through a parent, a curve or a sum; end values that a tween must hit exactly are checked with
// EXPECT_EQ instead.
void expect_near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Angle in degrees between the object's world rotation and the given Euler angles.
float off_by(const GameObject& o, const Vec3& euler) {
    // Compares orientations, not Euler numbers: 0, 360 and 720 degrees about one axis all measure
    // as the same. An end check alone therefore cannot tell which way or how often an object
    // turned, so the rotation tests also look part way through.
    return math::angle(o.transform().rotation(), math::euler(euler));
}

// Both tweens get the same numbers under a parent at x = 10, so only the space they work in can
// separate them: the local one ends at world x = 10 + 1 = 11.
TEST_F(TweenTest, MoveIsInTheWorldAndLocalMoveIsUnderTheParent) {
    GameObject* parent = engine.create("parent");
    parent->transform().set_position({10, 0, 0});
    GameObject* a = engine.create("a", parent);
    GameObject* b = engine.create("b", parent);
    tweens().move(*a, {1, 2, 3}, 1.0f);
    tweens().local_move(*b, {1, 2, 3}, 1.0f);
    frames(60);
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(b->transform().local_position(), Vec3(1, 2, 3));
    expect_near(b->transform().position(), {11, 2, 3});
}

// Two tweens drive one position at once, so each has to write its own axis and keep whatever the
// other two hold at that moment.
TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    GameObject* o = engine.create("o");
    tweens().move_y(*o, 4.0f, 1.0f);
    tweens().move_x(*o, -2.0f, 0.5f).set_ease(Ease::Linear);
    frames(15);
    // Pushed at frame 15, while both tweens still run (x ends at frame 30, y at frame 60). A tween
    // that wrote back a whole position remembered from its start would undo the 7.
    o->transform().set_position(o->transform().position() + Vec3(0, 0, 7));  // the game pushes it along z
    frames(45);
    expect_near(o->transform().position(), {-2, 4, 7});

    GameObject* parent = engine.create("parent");
    parent->transform().set_position({0, 100, 0});
    GameObject* child = engine.create("child", parent);
    child->transform().set_local_position({1, 1, 1});
    tweens().local_move_y(*child, 3.0f, 0.5f);
    frames(30);
    // The parent sits at y = 100, so mixing up local and world height would be off by 100 here.
    EXPECT_EQ(child->transform().local_position(), Vec3(1, 3, 1));
}

// The end is start plus offset: (2 + 1, 0, 0 - 1). Taken as an absolute target, x would end at 1.
TEST_F(TweenTest, RelativeMoveIsAnOffsetFromTheStart) {
    GameObject* o = engine.create("o");
    o->transform().set_position({2, 0, 0});
    tweens().move(*o, {1, 0, -1}, 0.5f).set_relative();
    frames(30);
    expect_near(o->transform().position(), {3, 0, -1});
}

TEST_F(TweenTest, ScaleUniformAndPerAxis) {
    GameObject* a = engine.create("a");
    GameObject* b = engine.create("b");
    tweens().scale(*a, 0.0f, 0.25f);
    tweens().scale(*b, Vec3(2, 3, 4), 0.25f).set_ease(Ease::OutBack);
    // 0.25 s is 15 frames, split 8 and 7. At frame 8 the time is 8/15 = 0.53, where OutBack is
    // already above 1, so the scale is past its target and must still come back.
    frames(8);
    EXPECT_GT(b->transform().local_scale().y, 2.0f);
    frames(7);
    // Exact compares: the last frame has to land on the end value itself, for the overshooting
    // ease too.
    EXPECT_EQ(a->transform().local_scale(), Vec3(0, 0, 0));
    EXPECT_EQ(b->transform().local_scale(), Vec3(2, 3, 4));
}

TEST_F(TweenTest, FastRotationTakesTheShortWay) {
    GameObject* o = engine.create("o");
    o->transform().set_euler_angles({0, 350, 0});
    // From 350 to 30 is 40 degrees through 360, or 320 the other way. Half of the short way gives
    // 370, which is 10; half of the long way would give 190.
    tweens().rotate(*o, {0, 30, 0}, 1.0f).set_ease(Ease::Linear);
    frames(30);
    EXPECT_LT(off_by(*o, {0, 10, 0}), 0.01f);  // through 0, not back through 180
    frames(30);
    EXPECT_LT(off_by(*o, {0, 30, 0}), 0.01f);
}

// 720 degrees in 60 frames is 12 per frame, so each 15 frames add 180. The end looks the same as
// the start, and the short way would not turn at all; the readings at the odd quarters show the
// turning.
TEST_F(TweenTest, FastBeyond360TurnsThroughEveryAngleInBetween) {
    GameObject* o = engine.create("o");
    tweens().rotate(*o, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).set_ease(Ease::Linear);
    frames(15);
    EXPECT_LT(off_by(*o, {0, 180, 0}), 0.01f);
    frames(15);
    EXPECT_LT(off_by(*o, {0, 0, 0}), 0.01f);  // one full turn done
    frames(15);
    EXPECT_LT(off_by(*o, {0, 180, 0}), 0.01f);
    frames(15);
    EXPECT_LT(off_by(*o, {0, 0, 0}), 0.01f);
}

// The order of the two turns matters. About the world's x axis the pitch would leave the object
// facing +x, because its forward lies along that axis; about its own right axis it tips the
// forward down.
TEST_F(TweenTest, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
    GameObject* o = engine.create("o");
    o->transform().set_euler_angles({0, 90, 0});  // facing +x
    tweens().rotate(*o, {90, 0, 0}, 0.5f, RotateMode::LocalAxisAdd);
    frames(30);
    // Pitched down by 90 degrees about its own right axis, it now faces straight down.
    expect_near(o->transform().forward(), {0, -1, 0});
}

TEST_F(TweenTest, RelativeRotationAddsToTheStart) {
    GameObject* o = engine.create("o");
    o->transform().set_euler_angles({0, 90, 0});
    // Linear puts half time at 90 + 135 = 225. Treated as a target orientation, the end (360, the
    // same as 0) would be reached by turning back 90 degrees, passing 45 at half time.
    tweens().local_rotate(*o, {0, 270, 0}, 1.0f).set_relative().set_ease(Ease::Linear);
    frames(30);
    EXPECT_LT(off_by(*o, {0, 225, 0}), 0.01f);  // the long way, as asked
    frames(30);
    EXPECT_LT(off_by(*o, {0, 0, 0}), 0.01f);
}

TEST_F(TweenTest, SpeedBasedRotationIsInDegreesPerSecond) {
    GameObject* o = engine.create("o");
    int frames_taken = 0;
    const uint64_t made = frame();
    // With set_speed_based the third argument is a speed, not a duration: 90 degrees at 180 per
    // second take 0.5 s, or 30 frames. The 40 frames run below leave room for a late end to show
    // up as a wrong count.
    tweens().rotate(*o, {0, 90, 0}, 180.0f).set_speed_based().on_complete([&] {
        frames_taken = static_cast<int>(frame() - made);
    });
    frames(40);
    EXPECT_EQ(frames_taken, 30);
}

// ---- paths ----

TEST(TweenPath, LinearAndCurvedPathsPassThroughEveryWaypoint) {
    // The last waypoint is the same place as the start, so a lookup has to go by distance along
    // the path and not by position.
    const std::vector<Vec3> waypoints = {{2, 0, 0}, {2, 3, 0}, {-1, 3, 1}, {0, 0, 0}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        TweenPath path;
        // The start goes in front of the waypoints: four waypoints make five points, and waypoint
        // i is point i + 1 in distance_to_point.
        path.assign({0, 0, 0}, waypoints, false, type);
        ASSERT_EQ(path.point_count(), 5u);
        EXPECT_EQ(path.position_at(0), Vec3(0, 0, 0));
        for (size_t i = 0; i < waypoints.size(); ++i)
            expect_near(path.position_at(path.distance_to_point(i + 1)), waypoints[i]);
        // A distance beyond the length is held at the last waypoint, exactly, and does not run on
        // past it.
        EXPECT_EQ(path.position_at(path.length() + 1), waypoints.back());
    }
}

TEST(TweenPath, CurveIsSmoothAndLongerThanThePolyline) {
    const std::vector<Vec3> corner = {{1, 0, 0}, {1, 1, 0}};
    TweenPath line, curve;
    line.assign({0, 0, 0}, corner, false, PathType::Linear);
    curve.assign({0, 0, 0}, corner, false, PathType::CatmullRom);
    EXPECT_FLOAT_EQ(line.length(), 2.0f);
    EXPECT_GT(curve.length(), 2.0f);  // it swings out past the corner
    // Just past the corner the curve already heads up; the polyline does not bend until it.
    const Vec3 before = curve.position_at(curve.distance_to_point(1) - 0.01f);
    const Vec3 after = curve.position_at(curve.distance_to_point(1) + 0.01f);
    EXPECT_GT(after.y - before.y, 0.005f);
    EXPECT_GT(after.x - before.x, 0.005f);
    // Evenly spaced along its length: equal distances make equal steps.
    const float step = curve.length() / 40;
    // Steps are measured as straight chords, slightly shorter than the arc they span, so they may
    // differ from the arc step by 2 percent.
    for (int i = 1; i < 40; ++i) {
        const float d = glm::length(curve.position_at(step * (i + 1)) - curve.position_at(step * i));
        EXPECT_NEAR(d, step, step * 0.02f) << i;
    }
}

// The even spacing depends on the Linear ease. With the default OutQuad, a third of the time would
// already cover 5/9 of the path, about 1.67 units instead of 1.
TEST_F(TweenTest, PathTweenVisitsItsWaypointsInOrderAndEndsOnTheLast) {
    GameObject* o = engine.create("o");
    o->transform().set_position({0, 0, 0});
    // Three segments of length 1, three seconds at an even speed: a waypoint every 60 frames.
    tweens().path(*o, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 3.0f).set_ease(Ease::Linear);
    frames(60);
    expect_near(o->transform().position(), {1, 0, 0});
    frames(60);
    expect_near(o->transform().position(), {1, 1, 0});
    frames(60);
    EXPECT_EQ(o->transform().position(), Vec3(0, 1, 0));
}

TEST_F(TweenTest, CurvedPathTweenComesCloseToEachWaypoint) {
    GameObject* o = engine.create("o");
    o->transform().set_position({0, 0, 5});
    const std::vector<Vec3> waypoints = {{3, 0, 5}, {3, 3, 5}, {6, 3, 5}};
    // Holds the smallest distance seen so far for each waypoint. It starts huge so that the first
    // frame's distance replaces it.
    std::vector<float> nearest(waypoints.size(), 1e9f);
    tweens().path(*o, waypoints, 2.0f, PathType::CatmullRom).on_update([&] {
        for (size_t i = 0; i < waypoints.size(); ++i)
            nearest[i] = std::min(nearest[i], math::distance(o->transform().position(), waypoints[i]));
    });
    frames(120);
    // One frame covers about 0.08 units, so a visit is within half of that.
    for (float d : nearest) EXPECT_LT(d, 0.05f);
    EXPECT_EQ(o->transform().position(), waypoints.back());
}

// The path runs from the object's position: 2 units to the first waypoint and 1 to the second, 3
// in all, which takes 2 s. Without the leg from the start it would be 1 unit and 40 frames.
TEST_F(TweenTest, SpeedBasedPathUsesItsLengthAndStartsFromTheCurrentPosition) {
    GameObject* o = engine.create("o");
    o->transform().set_position({0, 0, 0});
    int frames_taken = 0;
    const uint64_t made = frame();
    tweens().path(*o, {{0, 0, 2}, {0, 1, 2}}, 1.5f).set_speed_based().on_complete([&] {
        frames_taken = static_cast<int>(frame() - made);
    });
    frames(200);
    EXPECT_EQ(frames_taken, 120);  // 3 units at 1.5 per second
}

// ---- values ----

TEST_F(TweenTest, ValuesOfEveryType) {
    double d = 1;
    Vec2 v2{0, 0};
    Vec4 v4{1, 1, 1, 1};
    Color c = Color::white();
    int32_t coins = 0;
    tweens()
        .value<double>(
            nullptr, [&] { return d; }, [&](const double& x) { d = x; }, 3.0, 0.5f)
        .set_ease(Ease::Linear);
    // This one and the Vec4 below keep the default ease, which is fine because they are checked
    // only at their end.
    tweens().value<Vec2>(
        nullptr, [&] { return v2; }, [&](const Vec2& x) { v2 = x; }, Vec2(4, -4), 0.5f);
    tweens().value(
        nullptr, [&] { return v4; }, [&](const Vec4& x) { v4 = x; }, Vec4(0), 0.5f);
    tweens()
        .value<Color>(
            nullptr, [&] { return c; }, [&](const Color& x) { c = x; }, Color::clear(), 1.0f)
        .set_ease(Ease::Linear);
    tweens()
        .value<int32_t>(
            nullptr, [&] { return coins; }, [&](const int32_t& x) { coins = x; }, 250, 1.0f)
        .set_ease(Ease::Linear);
    frames(15);
    // Frame 15 of 30 on a Linear ease: halfway from 1 to 3.
    EXPECT_NEAR(d, 2.0, 1e-5);
    frames(15);
    EXPECT_EQ(d, 3.0);
    EXPECT_EQ(v2, Vec2(4, -4));
    EXPECT_EQ(v4, Vec4(0));
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
    // Half of 250 is a whole number, so the check does not depend on how halves are rounded.
    EXPECT_EQ(coins, 125);
    frames(30);
    EXPECT_EQ(c, Color::clear());
    EXPECT_EQ(coins, 250);
}

// A double cannot tell kMax - 10 from kMax, and the distance from kMin to kMax does not fit in an
// int64_t. These cases fail if the count is simply interpolated in either type.
TEST_F(TweenTest, Int64CountsAreExactAtTheEndsOverTheWholeRange) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t from, to;
        Ease ease;
    };
    const Case cases[] = {
        {kMax - 10, kMax, Ease::Linear},
        {kMin, kMax, Ease::Linear},
        {kMax, kMin, Ease::InOutQuad},
        {-1'000'000'000'000, 3'000'000'000'000, Ease::OutQuad},
        {-5, 5, Ease::Linear},
        {0, kMax, Ease::OutBack},  // overshoots: saturates rather than wrapping to negative
        {kMax, 0, Ease::InBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        // The getter reads n when the tween starts, so it must hold the start value before the
        // first frame. The 60 frames below finish the tween before n and seen go out of scope.
        int64_t n = c.from;
        std::vector<int64_t> seen;
        tweens()
            .value<int64_t>(
                nullptr, [&] { return n; },
                [&](const int64_t& v) {
                    n = v;
                    seen.push_back(v);
                },
                c.to, 1.0f)
            .set_ease(c.ease);
        frames(60);
        EXPECT_EQ(n, c.to);
        // One write per frame, with the end value written once.
        ASSERT_EQ(seen.size(), 60u);
        const bool up = c.to > c.from;
        for (int64_t v : seen) {
            // Never past the ends but by the ease's own overshoot, which saturates at the range.
            if (c.ease == Ease::Linear || c.ease == Ease::InOutQuad || c.ease == Ease::OutQuad) {
                EXPECT_TRUE(up ? (v >= c.from && v <= c.to) : (v <= c.from && v >= c.to)) << v;
            }
        }
        if (c.ease == Ease::Linear) {
            // Widened before adding, since kMax - 10 + kMax would overflow an int64_t. seen[29] is
            // the 30th write, at half time; it may be off by one frame's travel plus 1 for
            // rounding.
            const long double mid = (static_cast<long double>(c.from) + c.to) / 2;
            EXPECT_NEAR(static_cast<long double>(seen[29]), mid,
                        std::fabs(static_cast<long double>(c.to) - c.from) / 60 + 1);
        }
    }
}

// The sum would be 97 past the largest value, and signed overflow is undefined in C++, so the end
// has to be clamped.
TEST_F(TweenTest, Int64RelativeCountSaturates) {
    int64_t n = std::numeric_limits<int64_t>::max() - 3;
    tweens()
        .value<int64_t>(
            nullptr, [&] { return n; }, [&](const int64_t& v) { n = v; }, 100, 0.5f)
        .set_relative();
    frames(30);
    EXPECT_EQ(n, std::numeric_limits<int64_t>::max());
}

TEST_F(TweenTest, SmallCountsStepThroughEveryInteger) {
    int64_t n = -5;
    std::vector<int64_t> seen;
    tweens()
        .value<int64_t>(
            nullptr, [&] { return n; },
            [&](const int64_t& v) {
                n = v;
                // Drops only repeats in a row, so a step backwards would still appear as an extra
                // entry.
                if (seen.empty() || seen.back() != v) seen.push_back(v);
            },
            5, 1.0f)
        .set_ease(Ease::Linear);
    frames(60);
    // Each frame adds 10/60, so no integer can be skipped. The first write, about -4.83, must
    // still come out as -5: cutting towards zero would give -4 and lose the first entry.
    const std::vector<int64_t> expected = {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5};
    EXPECT_EQ(seen, expected);
}

}  // namespace
