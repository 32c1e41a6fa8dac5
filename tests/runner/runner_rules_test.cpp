// The runner's arithmetic: gates, bombs, badges, the two layouts and the ramp's apex.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "runner/Run_BoardChange.h"
#include "runner/Run_Bomb.h"
#include "runner/Run_CollisionControl.h"
#include "runner/Run_Control.h"
#include "runner/Run_FlySlope.h"
#include "runner/Run_Formation.h"
#include "runner/SetNative.h"

namespace {

TEST(RunnerGates, ChangeTheSquadByTheirOperation) {
    struct Case {
        Calculator op;
        int32_t k, n;
        bool immune;
        int32_t left;
    } cases[] = {
        {Calculator::Addition, 5, 3, false, 8},        {Calculator::Subtraction, 10, 6, false, 0},
        {Calculator::Subtraction, 3, 6, true, 6},      {Calculator::Multiplication, 2, 7, false, 14},
        {Calculator::Multiplication, 3, 7, false, 14},  // doubles whatever the operand
        {Calculator::Division, 2, 7, false, 4},        {Calculator::Division, 2, 10, false, 5},
        {Calculator::Division, 2, 1, false, 0},  // 1 / 2 is 0: the last member goes
        {Calculator::Division, 3, 9, false, 6},        {Calculator::Division, 2, 9, true, 9},
        {Calculator::Division, 0, 9, false, 9},  // a broken operand takes nobody
        {Calculator::Addition, -4, 9, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Run_BoardChange::Label(c.op, c.k) + " on " + std::to_string(c.n));
        EXPECT_EQ(c.n + Run_CollisionControl::GateChange(c.op, c.k, c.n, c.immune), c.left);
    }
}

TEST(RunnerGates, LabelIsTheSymbolAndTheOperand) {
    EXPECT_EQ(Run_BoardChange::Label(Calculator::Addition, 5), "+5");
    EXPECT_EQ(Run_BoardChange::Label(Calculator::Subtraction, 3), "-3");
    EXPECT_EQ(Run_BoardChange::Label(Calculator::Multiplication, 2), "x2");
    EXPECT_EQ(Run_BoardChange::Label(Calculator::Division, 2), "%2");
}

TEST(RunnerBombs, TakeAboutHalfTheSquad) {
    struct Case {
        int32_t n;
        bool half, lotOf;
        int32_t taken;
    } cases[] = {{7, true, false, 3}, {8, true, false, 3},  {8, true, true, 4},
                 {1, true, false, 0}, {7, false, false, 0}, {0, true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Run_Bomb::TakeCount(c.n, c.half, c.lotOf), c.taken);
    }
}

TEST(RunnerBadge, SizeClassesByCount) {
    struct Case {
        int32_t n, sprite;
        zg::Vec2 box;
    } cases[] = {{0, 0, {160, 130}},  {4, 0, {160, 130}},  {5, 1, {160, 130}},
                 {9, 1, {160, 130}},  {10, 2, {160, 130}}, {14, 2, {160, 130}},
                 {15, 3, {320, 260}}, {16, 3, {180, 150}}, {400, 3, {180, 150}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Run_Control::RankIndex(c.n), c.sprite);
        EXPECT_EQ(Run_Control::RankBox(c.n), c.box);
    }
    // A wide sprite fills the box's width, a tall one its height.
    EXPECT_EQ(SetNative::FittedSize({"s", 200, 100}, {160, 130}), zg::Vec2(160, 80));
    EXPECT_EQ(SetNative::FittedSize({"s", 100, 200}, {160, 130}), zg::Vec2(65, 130));
}

class RunnerLayout : public ::testing::Test {
protected:
    std::vector<zg::Vec3> places(int32_t n) {
        std::vector<zg::Vec3> out;
        formation->StaggeredPlaces(n, out);
        return out;
    }
    zg::Engine engine;
    Run_Formation* formation = engine.create("squad")->add_component<Run_Formation>();
};

TEST_F(RunnerLayout, SmallSquadsStandInAHoneycomb) {
    using V = std::vector<zg::Vec3>;
    EXPECT_EQ(places(1), (V{{0, 0, 0}}));
    EXPECT_EQ(formation->_curCol, 1);
    EXPECT_EQ(places(2), (V{{-1, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(formation->_curCol, 2);
    EXPECT_EQ(places(3), (V{{0, 0, -2}, {-1, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(places(4), (V{{0, 0, -2}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 2}}));
    EXPECT_EQ(places(5), (V{{-1, 0, -2}, {1, 0, -2}, {-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(formation->_curCol, 3);
    EXPECT_EQ(places(7), (V{{-1, 0, -2}, {1, 0, -2}, {-2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {-1, 0, 2}, {1, 0, 2}}));
}

TEST_F(RunnerLayout, BigSquadsFillTheWidestBlockAndNoMore) {
    // 19: three rows of 7 columns hold exactly 19 places.
    std::vector<zg::Vec3> p = places(19);
    EXPECT_EQ(formation->_curCol, 7);
    ASSERT_EQ(p.size(), 19u);
    EXPECT_EQ(p.front(), zg::Vec3(-5, 0, -2));
    EXPECT_EQ(p.back(), zg::Vec3(5, 0, 2));
    // 20 is wider than 7 columns allow: five rows of 7.
    p = places(20);
    EXPECT_EQ(formation->_curCol, 7);
    EXPECT_EQ(p.front(), zg::Vec3(-5, 0, -4));
    // The largest block has 32 places; members past them keep where they stand.
    EXPECT_EQ(places(32).size(), 32u);
    EXPECT_EQ(places(500).size(), 32u);
    EXPECT_EQ(formation->_curCol, 7);
}

TEST_F(RunnerLayout, LastStandRowsOfTen) {
    std::vector<zg::Vec3> p;
    Run_Formation::RectanglePlaces(3, p);
    EXPECT_EQ(p, (std::vector<zg::Vec3>{{-1.2f, 0, 0}, {0, 0, 0}, {1.2f, 0, 0}}));
    Run_Formation::RectanglePlaces(12, p);
    ASSERT_EQ(p.size(), 12u);
    EXPECT_NEAR(p[0].x, 0.6f - 6.0f, 1e-5f);  // ten to a row, even: shifted by 0.6
    EXPECT_NEAR(p[10].z, -0.8f, 1e-5f);       // the eleventh starts the second row
    Run_Formation::RectanglePlaces(80, p);
    EXPECT_EQ(p.size(), 50u);
}

TEST(RunnerRamp, ApexHalfwayAboveTheHigherEnd) {
    // Up from z 100, y 0 to a landing at z 120, y 4: the apex at height 9 and depth 110.
    EXPECT_EQ(Run_FlySlope::Apex({2, 0, 100}, {0, 4, 120}, true), zg::Vec3(2, 9, 110));
    // Down: 3 over the start.
    EXPECT_EQ(Run_FlySlope::Apex({0, 6, 50}, {0, 0, 70}, false), zg::Vec3(0, 9, 60));
}

}  // namespace
