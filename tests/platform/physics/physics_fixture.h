/*
 * Builds physics scenes in a few calls and turns the contact events they raise into lines of text
 * that a test can compare. A test places objects through the fixture, attaches recorders to those
 * it wants to hear, then advances the engine in fixed steps. During a step the engine calls the
 * recorders' hooks, and each hook appends to the journal they share. Lines pile up across frames
 * until the journal is cleared, and they keep the order in which the hooks were called.
 */
#pragma once
// A small scene builder and an event journal shared by the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace zg::test {

constexpr float kDt = 1.0f / 60.0f;

struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    size_t count(const std::string& s) const {
        size_t n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
    void clear() { lines.clear(); }
};

// Writes "<object>:<event>:<other collider's object>" for every contact hook.
class Recorder : public Component {
public:
    explicit Recorder(Journal& j) : j_(j) {}
    void on_trigger_enter(Collider& o) override { write("enter", o); }
    void on_trigger_stay(Collider& o) override { write("stay", o); }
    void on_trigger_exit(Collider& o) override { write("exit", o); }
    void on_collision_enter(const Collision& c) override {
        last = c;
        write("hit", *c.collider);
    }
    void on_collision_stay(const Collision& c) override {
        last = c;
        write("touch", *c.collider);
    }
    void on_collision_exit(const Collision& c) override { write("part", *c.collider); }
    // Copy of the contact from the latest enter or stay; an exit leaves it as it was.
    Collision last;

private:
    void write(const char* what, Collider& other) {
        j_.add(game_object().name() + ":" + what + ":" + other.game_object().name());
    }
    Journal& j_;
};

class PhysicsTest : public ::testing::Test {
protected:
    Journal journal;  // declared first: it outlives the engine's teardown
    Engine engine;
    PhysicsWorld& physics() { return engine.physics(); }

    GameObject* object(const std::string& name, const Vec3& position, GameObject* parent = nullptr) {
        GameObject* o = engine.create(name, parent);
        // World position, set after parenting, so a child lands here even under a moved or scaled
        // parent.
        o->transform().set_position(position);
        return o;
    }
    GameObject* box(const std::string& name, const Vec3& position, const Vec3& size = {2, 2, 2}) {
        GameObject* o = object(name, position);
        o->add_component<BoxCollider>(size);
        return o;
    }
    GameObject* sphere(const std::string& name, const Vec3& position, float radius = 0.5f, bool trigger = false) {
        GameObject* o = object(name, position);
        o->add_component<SphereCollider>(radius)->set_trigger(trigger);
        return o;
    }
    // Each call adds one more Recorder, so recording an object twice doubles its lines unless one
    // is disabled.
    Recorder* record(GameObject* o) { return o->add_component<Recorder>(journal); }
    // Moved by game code; a body on one side is what lets a trigger pair report.
    GameObject* kinematic(GameObject* o) {
        o->add_component<Rigidbody>()->set_kinematic(true);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
};

}  // namespace zg::test
