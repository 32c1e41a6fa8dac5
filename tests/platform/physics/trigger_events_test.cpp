// Trigger and collision events: when pairs begin and end, who hears them, in which order, and what
// happens when hooks destroy or deactivate things in the middle of a step.
#include <functional>

#include "physics_fixture.h"

namespace zg::test {
namespace {

using Lines = std::vector<std::string>;

Lines only(const Journal& j, const std::string& prefix) {
    Lines out;
    for (auto& l : j.lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// A probe slides along x in exact quarter steps past a 2 x 2 x 2 box at the origin, one position per
// frame: x = -3 + 0.25 k. Exact overlap starts a pair; touching at a single point does not.
struct ProbeCase {
    const char* name;
    ShapeType shape;
    int enter_frame;
    int exit_frame;
};

class TriggerTiming : public PhysicsTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(TriggerTiming, EnterAndExitOnExactFrames) {
    const ProbeCase& c = GetParam();
    record(box("wall", {0, 0, 0}));
    GameObject* probe = object("probe", {-3, 0, 0});
    Collider* collider = nullptr;
    switch (c.shape) {
        case ShapeType::Sphere: collider = probe->add_component<SphereCollider>(0.5f); break;
        case ShapeType::Box: collider = probe->add_component<BoxCollider>(Vec3(1, 1, 1)); break;
        case ShapeType::Capsule: collider = probe->add_component<CapsuleCollider>(0.5f, 2.0f, 0); break;
    }
    collider->set_trigger(true);
    kinematic(probe);
    record(probe);

    int entered = -1, exited = -1, stays = 0;
    for (int k = 0; k <= 24; ++k) {
        probe->transform().set_position({-3.0f + 0.25f * k, 0, 0});
        journal.clear();
        frames(1);
        if (journal.count("probe:enter:wall")) entered = k;
        if (journal.count("probe:exit:wall")) exited = k;
        stays += static_cast<int>(journal.count("probe:stay:wall"));
        // The wall hears the same events as the probe, in the same frame.
        EXPECT_EQ(journal.count("wall:enter:probe"), journal.count("probe:enter:wall"));
        EXPECT_EQ(journal.count("wall:stay:probe"), journal.count("probe:stay:wall"));
        EXPECT_EQ(journal.count("wall:exit:probe"), journal.count("probe:exit:wall"));
    }
    EXPECT_EQ(entered, c.enter_frame);
    EXPECT_EQ(exited, c.exit_frame);
    EXPECT_EQ(stays, c.exit_frame - c.enter_frame - 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerTiming,
                         ::testing::Values(ProbeCase{"sphere", ShapeType::Sphere, 7, 18},
                                           ProbeCase{"box", ShapeType::Box, 7, 18},
                                           ProbeCase{"capsule_along_x", ShapeType::Capsule, 5, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, EventsReachTheColliderObjectAndTheBodyObjectOnBothSides) {
    GameObject* coin = box("coin", {3, 0, 0}, {1, 1, 1});
    record(coin);
    GameObject* player = object("player", {0, 0, 0});
    player->add_component<Rigidbody>()->set_kinematic(true);
    record(player);
    GameObject* feet = object("feet", {0, 0, 0}, player);
    feet->add_component<SphereCollider>(0.5f)->set_trigger(true);
    record(feet);
    record(feet)->set_enabled(false);          // a disabled component hears nothing
    record(object("hat", {0, 1, 0}, player));  // no collider of its own: hears nothing
    frames(1);
    EXPECT_TRUE(journal.lines.empty());

    player->get_component<Rigidbody>()->move_position({2.5f, 0, 0});
    frames(1);
    // The coin entered the world first, so its side is told first.
    EXPECT_EQ(journal.lines, (Lines{"coin:enter:feet", "feet:enter:coin", "player:enter:coin"}));
    journal.clear();
    player->get_component<Rigidbody>()->move_position({0, 0, 0});
    frames(1);
    EXPECT_EQ(journal.lines, (Lines{"coin:exit:feet", "feet:exit:coin", "player:exit:coin"}));
}

// Which pairs produce events, for colliders overlapping from the start.
enum class Body { None, Kinematic, Dynamic };
struct PairCase {
    const char* name;
    bool a_trigger;
    Body a_body;
    bool b_trigger;
    Body b_body;
    const char* expected;  // "enter" (trigger), "hit" (collision) or "" (nothing)
};

class PairRules : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRules, DecideTheEvents) {
    const PairCase& c = GetParam();
    physics().set_gravity({0, 0, 0});
    auto make = [&](const char* name, float x, bool trigger, Body body) {
        GameObject* o = sphere(name, {x, 0, 0}, 0.5f, trigger);
        if (body != Body::None) o->add_component<Rigidbody>()->set_kinematic(body == Body::Kinematic);
        record(o);
    };
    make("a", 0, c.a_trigger, c.a_body);
    make("b", 0.8f, c.b_trigger, c.b_body);
    frames(1);
    if (std::string(c.expected).empty()) {
        EXPECT_TRUE(journal.lines.empty()) << journal.lines.front();
    } else {
        std::string e = c.expected;
        EXPECT_EQ(journal.lines, (Lines{"a:" + e + ":b", "b:" + e + ":a"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairRules,
    ::testing::Values(PairCase{"trigger_static_solid", true, Body::None, false, Body::None, ""},
                      PairCase{"trigger_trigger", true, Body::None, true, Body::None, ""},
                      PairCase{"kinematic_trigger_static_solid", true, Body::Kinematic, false, Body::None, "enter"},
                      PairCase{"static_trigger_kinematic_solid", true, Body::None, false, Body::Kinematic, "enter"},
                      PairCase{"static_trigger_dynamic_solid", true, Body::None, false, Body::Dynamic, "enter"},
                      PairCase{"kinematic_triggers", true, Body::Kinematic, true, Body::Kinematic, "enter"},
                      PairCase{"dynamic_trigger_static_trigger", true, Body::Dynamic, true, Body::None, "enter"},
                      PairCase{"static_static", false, Body::None, false, Body::None, ""},
                      PairCase{"kinematic_static", false, Body::Kinematic, false, Body::None, ""},
                      PairCase{"kinematic_kinematic", false, Body::Kinematic, false, Body::Kinematic, ""},
                      PairCase{"dynamic_static", false, Body::Dynamic, false, Body::None, "hit"},
                      PairCase{"static_dynamic", false, Body::None, false, Body::Dynamic, "hit"},
                      PairCase{"dynamic_kinematic", false, Body::Dynamic, false, Body::Kinematic, "hit"},
                      PairCase{"dynamic_dynamic", false, Body::Dynamic, false, Body::Dynamic, "hit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollidersOfOneObjectOrOneBodyNeverPair) {
    GameObject* o = kinematic(sphere("o", {0, 0, 0}, 0.5f, true));
    o->add_component<BoxCollider>();
    record(o);
    GameObject* body = object("body", {5, 0, 0});
    body->add_component<Rigidbody>()->set_use_gravity(false);
    record(body);
    object("left", {5, 0, 0}, body)->add_component<SphereCollider>(0.5f);
    object("right", {5.5f, 0, 0}, body)->add_component<SphereCollider>(0.5f)->set_trigger(true);
    frames(2);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(physics().contact_count(), 0u);
    // Two static solids make no pair; giving one a body regroups it, and the pair begins.
    record(sphere("x", {10, 0, 0}));
    GameObject* y = sphere("y", {10.8f, 0, 0});
    record(y);
    frames(1);
    EXPECT_TRUE(journal.lines.empty());
    y->add_component<Rigidbody>()->set_use_gravity(false);
    frames(1);
    EXPECT_EQ(journal.lines, (Lines{"x:hit:y", "y:hit:x"}));
}

TEST_F(PhysicsTest, ChangingItsBodyKeepsAnOngoingPair) {
    record(sphere("zone", {0, 0, 0}, 1.0f, true));
    GameObject* holder = object("holder", {0, 0, 0});
    auto* outer = holder->add_component<Rigidbody>();
    outer->set_kinematic(true);
    GameObject* probe = sphere("probe", {0.5f, 0, 0});
    probe->set_parent(holder);
    frames(1);
    ASSERT_EQ(journal.lines, (Lines{"zone:enter:probe"}));
    journal.clear();
    // Each change regroups the probe in the broadphase; the pair carries on regardless.
    outer->set_use_gravity(false);
    outer->set_kinematic(false);
    frames(1);
    outer->set_kinematic(true);
    physics().raycast({0, 5, 0}, {0, -1, 0});  // a query between steps regroups it early
    frames(1);
    probe->add_component<Rigidbody>()->set_kinematic(true);  // a nearer body takes over
    frames(1);
    EXPECT_EQ(journal.lines, (Lines{"zone:stay:probe", "zone:stay:probe", "zone:stay:probe"}));
}

TEST_F(PhysicsTest, TheLayerMatrixGatesEventsBothWays) {
    GameObject* zone = sphere("zone", {0, 0, 0}, 1.0f, true);
    zone->set_layer(8);
    record(zone);
    GameObject* box_obj = kinematic(box("crate", {0.5f, 0, 0}, {1, 1, 1}));
    box_obj->set_layer(9);
    physics().set_layer_collision(9, 8, false);
    EXPECT_FALSE(physics().layers_collide(8, 9));
    frames(2);
    EXPECT_TRUE(journal.lines.empty());

    physics().set_layer_collision(8, 9, true);
    frames(1);
    EXPECT_EQ(journal.lines, (Lines{"zone:enter:crate"}));
    journal.clear();
    // Moving the crate to a layer the zone ignores ends the pair like moving it away would.
    physics().set_layer_collision(8, 10, false);
    box_obj->set_layer(10);
    frames(1);
    EXPECT_EQ(journal.lines, (Lines{"zone:exit:crate"}));
}

TEST_F(PhysicsTest, EventsFollowTheOrderPairsBegan) {
    record(kinematic(sphere("hub", {0, 0, 0}, 1.0f, true)));
    GameObject* a = sphere("a", {10, 0, 0}, 0.5f);
    GameObject* b = sphere("b", {-10, 0, 0}, 0.5f);
    GameObject* c = sphere("c", {0, 10, 0}, 0.5f);
    GameObject* d = sphere("d", {0, -10, 0}, 0.5f);
    b->transform().set_position({-1, 0, 0});  // b begins first, a later, although a is older
    frames(1);
    a->transform().set_position({1, 0, 0});
    frames(1);
    // c and d begin in the same step: in the order they entered the world, whatever the position.
    d->transform().set_position({0, -1, 0});
    c->transform().set_position({0, 1, 0});
    journal.clear();
    frames(1);
    EXPECT_EQ(only(journal, "hub:"), (Lines{"hub:stay:b", "hub:stay:a", "hub:enter:c", "hub:enter:d"}));
    b->transform().set_position({-10, 0, 0});
    journal.clear();
    frames(1);
    EXPECT_EQ(only(journal, "hub:"), (Lines{"hub:exit:b", "hub:stay:a", "hub:stay:c", "hub:stay:d"}));
}

TEST_F(PhysicsTest, DisabledAndInactiveCollidersLeaveWithoutExitEvents) {
    record(kinematic(sphere("zone", {0, 0, 0}, 1.0f, true)));
    GameObject* probe = sphere("probe", {0.5f, 0, 0});
    record(probe);
    auto* collider = probe->get_component<SphereCollider>();
    frames(1);
    ASSERT_EQ(journal.count("zone:enter:probe"), 1u);

    struct Step {
        const char* what;
        std::function<void()> leave, come_back;
    };
    std::vector<Step> steps = {
        {"collider disabled", [&] { collider->set_enabled(false); }, [&] { collider->set_enabled(true); }},
        {"object deactivated", [&] { probe->set_active(false); }, [&] { probe->set_active(true); }},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.leave();
        EXPECT_FALSE(collider->in_world());
        journal.clear();
        frames(2);
        EXPECT_TRUE(journal.lines.empty());
        EXPECT_EQ(physics().contact_count(), 0u);
        // Coming back is a new arrival: it enters again.
        s.come_back();
        frames(1);
        EXPECT_EQ(journal.lines, (Lines{"zone:enter:probe", "probe:enter:zone"}));
    }

    // A collider on an object that starts inactive never joins.
    GameObject* parked = engine.create("parked");
    parked->set_active(false);
    parked->add_component<SphereCollider>(0.5f);
    record(parked);
    journal.clear();
    frames(1);
    EXPECT_EQ(journal.count("zone:enter:parked"), 0u);

    // Destruction also ends the pair silently.
    engine.destroy(probe);
    journal.clear();
    frames(2);
    EXPECT_EQ(only(journal, "zone:"), Lines{});
}

// Takes the object it touches (or itself) out of the game from inside the hook.
class Remover : public Component {
public:
    enum class Mode { DestroySelf, DestroyOther, DeactivateOther, DisableOwnCollider };
    explicit Remover(Mode m) : mode(m) {}
    void on_trigger_enter(Collider& other) override {
        switch (mode) {
            case Mode::DestroySelf: engine().destroy(&game_object()); break;
            case Mode::DestroyOther: engine().destroy(&other.game_object()); break;
            case Mode::DeactivateOther: other.game_object().set_active(false); break;
            case Mode::DisableOwnCollider: get_component<Collider>()->set_enabled(false); break;
        }
    }
    void on_trigger_stay(Collider&) override { ++stays; }
    Mode mode;
    int stays = 0;
};

TEST_F(PhysicsTest, ACoinDestroyingItselfInItsHookStillCountsForThePlayer) {
    GameObject* coin = sphere("coin", {0, 0, 0}, 0.5f, true);
    coin->add_component<Remover>(Remover::Mode::DestroySelf);
    record(coin);
    record(sphere("coin2", {0.6f, 0, 0}, 0.5f, true));
    record(kinematic(sphere("player", {0.3f, 0, 0})));
    record(kinematic(sphere("magnet", {-0.6f, 0, 0})));
    Ref<GameObject> coin_ref(coin);
    frames(1);
    // The coin's first hook (its pair with the player) destroyed it; every pair the step found is
    // still told, on both sides, and the object goes at the end of the frame.
    EXPECT_EQ(journal.lines, (Lines{"coin:enter:player", "player:enter:coin", "coin:enter:magnet", "magnet:enter:coin",
                                    "coin2:enter:player", "player:enter:coin2"}));
    EXPECT_FALSE(coin_ref);
    journal.clear();
    frames(2);
    EXPECT_EQ(journal.lines,
              (Lines{"coin2:stay:player", "player:stay:coin2", "coin2:stay:player", "player:stay:coin2"}));
}

struct RemovalCase {
    const char* name;
    Remover::Mode mode;
    size_t v1_hears_trap;  // v1's own side of its pair with the trap
    bool others_gone;
};

class HookRemovals : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(HookRemovals, LeaveTheRestOfTheStepIntactAndEndPairsSilently) {
    const RemovalCase& c = GetParam();
    Journal j;
    Engine e;
    auto make = [&](const char* name, const Vec3& p, float r) {
        GameObject* o = e.create(name);
        o->transform().set_position(p);
        o->add_component<SphereCollider>(r)->set_trigger(true);
        o->add_component<Recorder>(j);
        return o;
    };
    GameObject* trap = make("trap", {0, 0, 0}, 1.0f);
    trap->add_component<Rigidbody>()->set_kinematic(true);
    auto* remover = trap->add_component<Remover>(c.mode);  // after the trap's recorder
    GameObject* v1 = make("v1", {0.9f, 0, 0}, 0.5f);
    GameObject* v2 = make("v2", {-0.9f, 0, 0}, 0.5f);
    // Overlaps v1 only; that pair is told after the trap's two.
    make("w", {1.7f, 0, 0}, 0.5f)->add_component<Rigidbody>()->set_kinematic(true);
    Ref<GameObject> r1(v1), r2(v2);
    e.step(kDt);
    EXPECT_EQ(j.count("trap:enter:v1"), 1u);
    EXPECT_EQ(j.count("v1:enter:trap"), c.v1_hears_trap);
    EXPECT_EQ(j.count("trap:enter:v2"), 1u);
    EXPECT_EQ(j.count("w:enter:v1"), 1u);
    j.clear();
    e.step(kDt);
    e.step(kDt);
    // Whatever left the world took its pairs with it, without exit events.
    EXPECT_EQ(j.count("w:exit:v1"), 0u);
    EXPECT_EQ(j.count("trap:exit:v1"), 0u);
    EXPECT_EQ(j.count("trap:exit:v2"), 0u);
    EXPECT_EQ(remover->stays, 0);
    EXPECT_EQ(j.count("w:stay:v1"), c.others_gone ? 0u : 2u);
    if (c.mode == Remover::Mode::DestroyOther) {
        EXPECT_FALSE(r1);
        EXPECT_FALSE(r2);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HookRemovals,
                         ::testing::Values(RemovalCase{"destroy_other", Remover::Mode::DestroyOther, 1, true},
                                           // an inactive object's components hear nothing more
                                           RemovalCase{"deactivate_other", Remover::Mode::DeactivateOther, 0, true},
                                           RemovalCase{"disable_own_collider", Remover::Mode::DisableOwnCollider, 1,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zg::test
