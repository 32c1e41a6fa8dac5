// Component hooks, activation, deferred destruction and references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/scene_manager.h"

using namespace zg;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The shared log of a test: each hook appends "name.hook", so comparing the lines checks which
// hooks ran and in what order, across components too.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    void clear() { lines.clear(); }
};

class Hooks : public Component {
public:
    // Keeps a reference to the journal, not a copy, so the journal has to outlive the component.
    Hooks(Journal& j, std::string n) : j_(j), n_(std::move(n)) {}
    void awake() override { j_.add(n_ + ".awake"); }
    void start() override { j_.add(n_ + ".start"); }
    void update() override { j_.add(n_ + ".update"); }
    void late_update() override { j_.add(n_ + ".late"); }
    void on_enable() override { j_.add(n_ + ".enable"); }
    void on_disable() override { j_.add(n_ + ".disable"); }
    void on_destroy() override { j_.add(n_ + ".destroy"); }

private:
    Journal& j_;
    std::string n_;
};

using Lines = std::vector<std::string>;

TEST(Lifecycle, HookOrderOverAFrame) {
    Journal j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* o = engine.create("o");
    o->add_component<Hooks>(j, "a");
    // On an active object, awake and enable run inside add_component, before any frame; start
    // waits for the next step.
    EXPECT_EQ(j.lines, (Lines{"a.awake", "a.enable"}));
    j.clear();
    engine.step(kDt);
    EXPECT_EQ(j.lines, (Lines{"a.start", "a.update", "a.late"}));
    j.clear();
    // In the second frame start is missing, because it runs once, ahead of the first update.
    engine.step(kDt);
    EXPECT_EQ(j.lines, (Lines{"a.update", "a.late"}));
}

TEST(Lifecycle, InactiveObjectsWaitForActivation) {
    Journal j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* parent = engine.create("parent");
    // The parent is off before the child gets its component, so awake is held back as well, not
    // just the updates. The child's own flag stays on; only its state in the hierarchy is off.
    parent->set_active(false);
    GameObject* child = engine.create("child", parent);
    child->add_component<Hooks>(j, "c");
    EXPECT_FALSE(child->active_in_hierarchy());
    EXPECT_TRUE(child->active_self());
    engine.step(kDt);
    EXPECT_TRUE(j.lines.empty());
    parent->set_active(true);
    // Switching the parent on wakes the child's component at once, but start still waits for a
    // frame.
    EXPECT_EQ(j.lines, (Lines{"c.awake", "c.enable"}));
    j.clear();
    parent->set_active(false);
    EXPECT_EQ(j.lines, (Lines{"c.disable"}));
    j.clear();
    // The parent went off again before any step, so the pending start does not run either.
    engine.step(kDt);
    EXPECT_TRUE(j.lines.empty());
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesButKeepsItsObject) {
    Journal j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto* h = engine.create("o")->add_component<Hooks>(j, "a");
    engine.step(kDt);
    // The disable hook logs a line here, which the clear below removes, so that the next check
    // sees only what the frame adds.
    h->set_enabled(false);
    j.clear();
    engine.step(kDt);
    EXPECT_TRUE(j.lines.empty());
    h->set_enabled(true);
    // Enabling again brings only the enable hook; awake does not run a second time.
    EXPECT_EQ(j.lines, (Lines{"a.enable"}));
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
    Journal j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* o = engine.create("o");
    GameObject* child = engine.create("kid", o);
    auto* h = o->add_component<Hooks>(j, "a");
    child->add_component<Hooks>(j, "k");
    // These references do not keep their targets alive: they turn null once the object or
    // component is gone, as checked at the end.
    Ref<GameObject> ref_o(o);
    Ref<Hooks> ref_h(h);
    Ref<GameObject> ref_child(child);
    engine.step(kDt);
    j.clear();

    engine.destroy(o);
    engine.destroy(o);                     // twice is harmless
    EXPECT_TRUE(ref_o);                    // still there until the frame ends
    EXPECT_EQ(engine.find("o"), nullptr);  // but no longer found
    engine.step(kDt);
    // The doomed objects still get their full last frame. After it every disable comes before the
    // first destroy, with the parent ahead of its child in each round, and the second destroy call
    // adds no lines.
    EXPECT_EQ(j.lines,
              (Lines{"a.update", "k.update", "a.late", "k.late", "a.disable", "k.disable", "a.destroy", "k.destroy"}));
    // Destroying the object also clears the references to its component and to its child.
    EXPECT_FALSE(ref_o);
    EXPECT_FALSE(ref_h);
    EXPECT_FALSE(ref_child);
    EXPECT_EQ(ref_h.get(), nullptr);
}

// Destroying during update of another component, and a hook destroying more objects.
class Killer : public Component {
public:
    Ref<GameObject> victim;
    void update() override {
        // Once the victim is gone the reference gives null, so later frames do nothing.
        if (auto* v = victim.get()) engine().destroy(v);
    }
};
class Chain : public Component {
public:
    Ref<GameObject> next;
    // Runs while the end-of-frame destruction is under way, so the object it destroys is added to
    // work already in progress.
    void on_destroy() override {
        if (auto* n = next.get()) engine().destroy(n);
    }
};

TEST(Lifecycle, DestroyFromHooksCascades) {
    Engine engine;
    GameObject* a = engine.create("a");
    GameObject* b = engine.create("b");
    GameObject* c = engine.create("c");
    a->add_component<Killer>()->victim = b;
    b->add_component<Chain>()->next = c;
    Ref<GameObject> rb(b), rc(c);
    // One step is enough for both: a's update destroys b, and b's destroy hook then destroys c.
    // Objects queued during the cleanup must therefore go in the same cleanup, not a frame later.
    engine.step(kDt);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rc);
    // Only a is left among the root objects.
    EXPECT_EQ(engine.roots().size(), 1u);
}

TEST(Lifecycle, ComponentDestroyLeavesItsObject) {
    Journal j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* o = engine.create("o");
    auto* h = o->add_component<Hooks>(j, "a");
    engine.step(kDt);
    j.clear();
    engine.destroy(h);
    // The component can no longer be looked up as soon as destroy is called, yet the lines below
    // show that it still updates until the frame ends.
    EXPECT_EQ(o->get_component<Hooks>(), nullptr);
    engine.step(kDt);
    EXPECT_EQ(j.lines, (Lines{"a.update", "a.late", "a.disable", "a.destroy"}));
    // The object itself survives, now with no components.
    EXPECT_TRUE(o->components().empty());
}

// A prefab's components all wake after the whole tree is built, so awake can look anywhere in it.
class NeedsSibling : public Component {
public:
    bool found = false;
    // Looks for a grandchild by its path, which exists only when the builder has finished.
    void awake() override { found = game_object().find("arm/hand") != nullptr; }
};

TEST(Prefabs, AwakeRunsAfterTheTreeIsBuilt) {
    Engine engine;
    // The component is added before "arm" and "hand" exist, so its search succeeds only if awake
    // is held back until this function returns.
    Prefab unit("Unit", [](GameObject& root) {
        root.add_component<NeedsSibling>();
        GameObject* arm = root.engine().create("arm", &root);
        root.engine().create("hand", arm);
        root.set_tag("ally");
    });
    // Each call runs the builder again, giving separate objects that take the prefab's name and
    // point back to it.
    GameObject* a = engine.instantiate(unit);
    GameObject* b = engine.instantiate(unit);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->get_component<NeedsSibling>()->found);
    EXPECT_EQ(a->source_prefab(), &unit);
    EXPECT_EQ(b->tag(), "ally");
    EXPECT_EQ(a->name(), "Unit");
}

TEST(Hierarchy, FindByNamePathAndTag) {
    Engine engine;
    GameObject* canvas = engine.create("Canvas");
    GameObject* panel = engine.create("Panel", canvas);
    GameObject* button = engine.create("btn_start", panel);
    button->set_tag("Respawn");
    // A plain name is found at any depth, while a name with slashes is followed as a path from a
    // root object.
    EXPECT_EQ(engine.find("btn_start"), button);
    EXPECT_EQ(engine.find("Canvas/Panel/btn_start"), button);
    // A path given to an object starts at its children, so its own name is left out.
    EXPECT_EQ(canvas->find("Panel/btn_start"), button);
    EXPECT_EQ(engine.find("Canvas/Nope"), nullptr);
    EXPECT_EQ(engine.find_with_tag("Respawn"), button);
    EXPECT_EQ(button->path(), "Canvas/Panel/btn_start");
    panel->set_active(false);
    // Engine-wide finds see only active objects; a parent's find sees inactive children too.
    EXPECT_EQ(engine.find("btn_start"), nullptr);
    EXPECT_EQ(engine.find_with_tag("Respawn"), nullptr);
    EXPECT_EQ(canvas->find("Panel/btn_start"), button);
}

TEST(Hierarchy, ReparentingKeepsWorldPoseOrLocalValues) {
    Engine engine;
    GameObject* a = engine.create("a");
    a->transform().set_position({10, 0, 0});
    a->transform().set_euler_angles({0, 90, 0});
    a->transform().set_local_scale({2, 2, 2});
    GameObject* b = engine.create("b");
    b->transform().set_position({1, 2, 3});

    // With true the world pose stays: b remains at (1, 2, 3), and its world scale stays 1 under a
    // parent of scale 2, which takes a local scale of 0.5.
    b->set_parent(a, true);
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(b->transform().lossy_scale().x, 1, 1e-5);

    GameObject* c = engine.create("c");
    c->transform().set_local_position({1, 0, 0});
    // With false the local values stay, and the parent's transform now applies to them: (1, 0, 0)
    // is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (10, 0, -2).
    c->set_parent(a, false);
    Vec3 q = c->transform().position();  // a's +X after turning 90 degrees about Y is world -Z
    EXPECT_NEAR(q.x, 10, 1e-4);
    EXPECT_NEAR(q.z, -2, 1e-4);

    // No cycles: an object cannot go under its own descendant.
    a->set_parent(c);
    // c already sits under a, so the request is refused and a remains a root.
    EXPECT_EQ(a->parent(), nullptr);

    // Inactive parents make new children inactive in the hierarchy.
    a->set_active(false);
    GameObject* d = engine.create("d");
    d->set_parent(a);
    EXPECT_FALSE(d->active_in_hierarchy());
}

TEST(Transforms, EulerAnglesDirectionsAndLookAt) {
    Engine engine;
    Transform& t = engine.create("t")->transform();
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    // Forward is +Z when nothing is turned. A yaw of 90 degrees turns it to +X, and a positive
    // pitch looks down, towards -Y.
    for (Case c : {Case{{0, 0, 0}, {0, 0, 1}}, Case{{0, 90, 0}, {1, 0, 0}}, Case{{0, 180, 0}, {0, 0, -1}},
                   Case{{90, 0, 0}, {0, -1, 0}}, Case{{-90, 0, 0}, {0, 1, 0}}}) {
        t.set_euler_angles(c.euler);
        EXPECT_NEAR(glm::length(t.forward() - c.forward), 0, 1e-5) << c.euler.x << "," << c.euler.y;
    }
    // All three axes are turned at once, so the angles come back unchanged only if they are read
    // in the same order in which they are applied.
    t.set_euler_angles({30, 200, 10});
    Vec3 e = t.euler_angles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    t.set_euler_angles({0, -90, 0});
    EXPECT_NEAR(t.euler_angles().y, 270, 1e-3);  // reported in [0, 360)

    t.set_position({0, 0, 0});
    // From the origin the target lies midway between +Z and +X, which is a yaw of 45 degrees, with
    // the right-hand side pointing along (1, 0, -1).
    t.look_at({5, 0, 5});
    EXPECT_NEAR(t.euler_angles().y, 45, 1e-3);
    EXPECT_NEAR(glm::length(t.right() - glm::normalize(Vec3(1, 0, -1))), 0, 1e-5);
}

TEST(Scenes, LoadingReplacesAllButSurvivors) {
    Engine engine;
    // Counts the runs of the Splash builder, to show at the end that loading the other scene did
    // not build it again.
    int built = 0;
    engine.scenes().register_scene(0, "Splash", [&](Engine& e) {
        ++built;
        e.create("splash_logo");
    });
    engine.scenes().register_scene(1, "Game", [&](Engine& e) { e.create("board"); });
    // No scene is registered under 7, so load returns false.
    EXPECT_FALSE(engine.scenes().load(7));
    ASSERT_TRUE(engine.scenes().load(0));
    engine.step(kDt);
    EXPECT_NE(engine.find("splash_logo"), nullptr);
    GameObject* ads = engine.create("ads");
    // Marks the object to outlive the scene it was created in; the logo is not marked and goes
    // with its scene.
    ads->dont_destroy_on_load();

    auto op = engine.scenes().load_async(1, 4);
    ASSERT_TRUE(op);
    // Holds the finished load back: the progress stops at 0.9 and the old scene stays, however
    // many frames pass.
    op->allow_activation = false;
    for (int i = 0; i < 10; ++i) engine.step(kDt);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->is_done());
    EXPECT_NE(engine.find("splash_logo"), nullptr);
    // One step after the release the new scene takes over: the logo is gone, while "board" and the
    // marked "ads" are there.
    op->allow_activation = true;
    engine.step(kDt);
    EXPECT_TRUE(op->is_done());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.find("splash_logo"), nullptr);
    EXPECT_NE(engine.find("board"), nullptr);
    EXPECT_NE(engine.find("ads"), nullptr);
    EXPECT_EQ(engine.scenes().current(), 1);
    EXPECT_EQ(built, 1);
}

TEST(Clocks, GameRealAndFrameTime) {
    Engine engine;
    const double dt = 1.0 / 60.0;
    for (int i = 0; i < 60; ++i) engine.step(dt);
    EXPECT_NEAR(engine.time().game_time, 1.0, 1e-9);
    engine.set_time_scale(0.5f);
    for (int i = 0; i < 60; ++i) engine.step(dt);
    // The second 60 frames run at half speed: 1.0 + 0.5 = 1.5 s of game time against 2.0 s of
    // unscaled time.
    EXPECT_NEAR(engine.time().game_time, 1.5, 1e-9);
    EXPECT_NEAR(engine.time().unscaled_time, 2.0, 1e-9);
    // The frame's delta is scaled too, so code that moves things by it slows down with the game.
    EXPECT_FLOAT_EQ(engine.time().delta_time, kDt * 0.5f);
    EXPECT_EQ(engine.time().frame_count, 120u);
}

TEST(Random, SeedReplaysAndRangesHold) {
    // Two generators with the same seed must give the same numbers at every draw, which is what
    // makes a replay possible.
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next_u64(), b.next_u64());
    Random r(7);
    // With 10000 draws from 15 values, missing either end by chance is practically impossible, so
    // these flags show that 0 and 14 can both come up.
    bool seen_low = false, seen_high = false;
    for (int i = 0; i < 10000; ++i) {
        // The integer range leaves out its upper end, giving 0 to 14; the float range below may
        // reach its own.
        int v = r.range(0, 15);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 15);
        seen_low |= v == 0;
        seen_high |= v == 14;
        float f = r.range(0.1f, 0.2f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.2f);
    }
    EXPECT_TRUE(seen_low && seen_high);
    // An empty range is allowed and returns its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
}

}  // namespace
