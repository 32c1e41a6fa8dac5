// Bodies: integration, gravity, frozen axes, being stopped by solid colliders, kinematic pushing,
// and the fixed-step clock.
#include <cmath>

#include "physics_fixture.h"

namespace zg::test {
namespace {

using Lines = std::vector<std::string>;

// A body of each shape dropped from y = 3 onto a floor whose top is at y = 0.5 comes to rest on it.
struct RestCase {
    const char* name;
    ShapeType shape;
    float rest_y;  // centre height when resting on the floor
};

class Landing : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(Landing, AFallingBodyIsStoppedByTheFloor) {
    const RestCase& c = GetParam();
    record(box("floor", {0, 0, 0}, {10, 1, 10}));
    GameObject* ball = object("ball", {0, 3, 0});
    switch (c.shape) {
        case ShapeType::Sphere: ball->add_component<SphereCollider>(0.5f); break;
        case ShapeType::Box: ball->add_component<BoxCollider>(Vec3(1, 1, 1)); break;
        case ShapeType::Capsule: ball->add_component<CapsuleCollider>(0.5f, 2.0f, 1); break;
    }
    auto* body = ball->add_component<Rigidbody>();
    Recorder* rec = record(ball);
    frames(120);
    EXPECT_NEAR(ball->transform().position().y, c.rest_y, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 1e-4f);
    EXPECT_EQ(journal.count("ball:hit:floor"), 1u);
    EXPECT_EQ(journal.count("floor:hit:ball"), 1u);
    EXPECT_EQ(journal.count("ball:part:floor"), 0u);
    // Resting keeps the contact alive every step; its normal points up, away from the floor.
    journal.clear();
    frames(3);
    EXPECT_EQ(journal.count("ball:touch:floor"), 3u);
    EXPECT_NEAR(rec->last.normal().y, 1.0f, 1e-4f);
    EXPECT_EQ(rec->last.collider->game_object().name(), "floor");
    EXPECT_EQ(rec->last.rigidbody, nullptr);

    // Thrown up, it leaves the floor and the contact ends.
    body->set_velocity({0, 4, 0});
    journal.clear();
    frames(5);
    EXPECT_EQ(journal.count("ball:part:floor"), 1u);
    EXPECT_GT(ball->transform().position().y, c.rest_y + 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Landing,
                         ::testing::Values(RestCase{"sphere", ShapeType::Sphere, 1.0f},
                                           RestCase{"box", ShapeType::Box, 1.0f},
                                           RestCase{"capsule", ShapeType::Capsule, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One second of free motion from (0, 3, 0) with velocity (1, 0, 1) and a turn of pi rad/s about y.
struct MotionCase {
    const char* name;
    bool gravity;
    uint32_t constraints;
    Vec3 expected_position;
    float expected_turn_degrees;  // about y
};

class FreeMotion : public PhysicsTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(FreeMotion, IntegratesVelocityWithGravityAndFrozenAxes) {
    const MotionCase& c = GetParam();
    GameObject* o = object("o", {0, 3, 0});
    auto* body = o->add_component<Rigidbody>();
    body->set_use_gravity(c.gravity);
    body->set_constraints(c.constraints);
    body->set_angular_drag(0);
    body->set_velocity({1, 0, 1});
    body->set_angular_velocity({0, math::Pi, 0});
    frames(60);
    const Vec3 p = o->transform().position();
    EXPECT_NEAR(p.x, c.expected_position.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected_position.y, 2e-2f);  // explicit Euler under gravity
    EXPECT_NEAR(p.z, c.expected_position.z, 1e-3f);
    EXPECT_NEAR(math::angle(o->transform().rotation(), Quat(1, 0, 0, 0)), c.expected_turn_degrees, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeMotion,
    ::testing::Values(
        MotionCase{"no_gravity", false, Rigidbody::None, {1, 3, 1}, 180},
        // y = 3 - g t^2 / 2, in 60 steps of Euler: 3 - 9.81 * 61 / 120
        MotionCase{"gravity", true, Rigidbody::None, {1, 3 - 9.81f * 61 / 120, 1}, 180},
        MotionCase{"frozen_y", true, Rigidbody::FreezePositionY, {1, 3, 1}, 180},
        MotionCase{
            "frozen_x_and_rotation", false, Rigidbody::FreezePositionX | Rigidbody::FreezeRotation, {0, 3, 1}, 0},
        MotionCase{"frozen_all", true, Rigidbody::FreezeAll, {0, 3, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AWallStopsABodyAndTakesItsVelocityIntoTheWall) {
    record(box("wall", {5, 0, 0}, {1, 4, 4}));
    GameObject* ball = sphere("ball", {0, 0, 0});
    auto* body = ball->add_component<Rigidbody>();
    body->set_use_gravity(false);
    body->set_velocity({5, 0, 1});
    Recorder* rec = record(ball);
    Collision first;
    for (int i = 0; i < 60 && !journal.count("ball:hit:wall"); ++i) frames(1);
    ASSERT_EQ(journal.count("ball:hit:wall"), 1u);
    first = rec->last;
    EXPECT_NEAR(first.normal().x, -1.0f, 1e-4f);
    EXPECT_NEAR(first.relative_velocity.x, 5.0f, 1e-4f);
    EXPECT_EQ(first.this_collider, ball->get_component<Collider>());
    frames(30);
    EXPECT_NEAR(ball->transform().position().x, 4.0f, 1e-3f);  // the wall's face is at 4.5
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);  // sliding along the wall keeps its speed
}

TEST_F(PhysicsTest, KinematicBodiesPushAndAreNeverPushed) {
    physics().set_gravity({0, 0, 0});
    GameObject* pusher = box("pusher", {0, 0, 0}, {1, 3, 1});
    auto* kin = pusher->add_component<Rigidbody>();
    kin->set_kinematic(true);
    record(pusher);
    GameObject* ball = sphere("ball", {1.2f, 0, 0});
    ball->add_component<Rigidbody>();
    // Low enough to cross the pusher's path but not the ball's.
    GameObject* wall = box("wall", {6, -1.8f, 0}, {1, 2, 4});
    record(wall);
    // The pusher drives the ball ahead of it and passes through the wall.
    for (int i = 1; i <= 120; ++i) {
        kin->move_position({0.1f * i, 0, 0});
        frames(1);
        EXPECT_NEAR(pusher->transform().position().x, 0.1f * i, 1e-4f);
        EXPECT_GE(ball->transform().position().x - pusher->transform().position().x, 1.0f - 1e-3f);
    }
    EXPECT_GT(kin->velocity().x, 5.9f);  // a kinematic body's velocity reads its motion
    // The ball took on the pusher's speed, so it runs ahead of it rather than being shoved.
    EXPECT_NEAR(ball->get_component<Rigidbody>()->velocity().x, 6.0f, 1e-3f);
    EXPECT_EQ(journal.count("pusher:hit:ball"), 1u);
    // Kinematic against static: no contact at all.
    EXPECT_EQ(journal.count("pusher:hit:wall"), 0u);
    EXPECT_EQ(journal.count("wall:hit:pusher"), 0u);
}

TEST_F(PhysicsTest, DynamicBodiesMeetAndStopWithoutPassingThrough) {
    physics().set_gravity({0, 0, 0});
    GameObject* a = sphere("a", {-2, 0, 0});
    GameObject* b = sphere("b", {2, 0, 0});
    auto* ba = a->add_component<Rigidbody>();
    auto* bb = b->add_component<Rigidbody>();
    bb->set_mass(3);
    ba->set_velocity({3, 0, 0});
    bb->set_velocity({-1, 0, 0});
    frames(90);
    // Momentum kept (3 - 3 = 0), and they stay apart once met.
    EXPECT_NEAR(ba->velocity().x * ba->mass() + bb->velocity().x * bb->mass(), 0.0f, 1e-3f);
    EXPECT_NEAR(ba->velocity().x, 0.0f, 1e-3f);
    EXPECT_GE(b->transform().position().x - a->transform().position().x, 1.0f - 1e-3f);
}

TEST_F(PhysicsTest, TriggersDoNotStopBodies) {
    record(box("zone", {0, 0, 0}, {4, 1, 4}))->game_object().get_component<BoxCollider>()->set_trigger(true);
    GameObject* ball = sphere("ball", {0, 3, 0});
    ball->add_component<Rigidbody>();
    record(ball);
    frames(90);
    EXPECT_LT(ball->transform().position().y, -3.0f);
    EXPECT_EQ(journal.count("ball:enter:zone"), 1u);
    EXPECT_EQ(journal.count("ball:exit:zone"), 1u);
}

TEST_F(PhysicsTest, ForcesAndImpulsesScaleWithMass) {
    physics().set_gravity({0, 0, 0});
    auto* body = object("o", {0, 0, 0})->add_component<Rigidbody>();
    body->set_mass(2);
    body->add_force({4, 0, 0}, Rigidbody::ForceMode::Impulse);         // +2 m/s
    body->add_force({0, 6, 0}, Rigidbody::ForceMode::VelocityChange);  // +6 m/s
    body->add_force({0, 0, 120}, Rigidbody::ForceMode::Force);         // 60 m/s^2 for one step
    frames(1);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 6.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-5f);
    frames(1);
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-5f);  // a force lasts one step
}

TEST_F(PhysicsTest, AttachedBodyIsTheNearestEnabledOneUpTheHierarchy) {
    GameObject* root = object("root", {0, 0, 0});
    auto* outer = root->add_component<Rigidbody>();
    GameObject* mid = object("mid", {0, 0, 0}, root);
    auto* inner = mid->add_component<Rigidbody>();
    auto* collider = object("leaf", {0, 0, 0}, mid)->add_component<SphereCollider>();
    EXPECT_EQ(collider->attached_rigidbody(), inner);
    inner->set_enabled(false);
    EXPECT_EQ(collider->attached_rigidbody(), outer);
    collider->game_object().set_parent(nullptr);
    EXPECT_EQ(collider->attached_rigidbody(), nullptr);
}

// The fixed-step clock: frames of any length run whole steps of the fixed time.
TEST_F(PhysicsTest, AdvanceRunsWholeFixedStepsAndCapsALongFrame) {
    struct Frame {
        double dt;
        uint64_t steps_after;
    };
    const Frame script[] = {
        {1.0 / 60, 1},  {1.0 / 30, 3},   // a double frame runs two steps
        {1.0 / 120, 3}, {1.0 / 120, 4},  // half frames run one every other frame
        {1.0, 9},                        // a stall runs the cap (5) and drops the rest
        {1.0 / 60, 10},
    };
    for (const Frame& f : script) {
        engine.step(f.dt);
        EXPECT_EQ(physics().step_count(), f.steps_after) << "after a frame of " << f.dt;
    }
    engine.set_time_scale(0);
    engine.step(1.0 / 60);
    EXPECT_EQ(physics().step_count(), 10u);
    engine.set_time_scale(2);
    engine.step(1.0 / 60);
    EXPECT_EQ(physics().step_count(), 12u);
}

}  // namespace
}  // namespace zg::test
