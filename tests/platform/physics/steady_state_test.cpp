// A scene in steady motion steps without allocating, on our side or in Bullet, once its pools have
// grown: the per-frame path stays free of the allocator.
#include <LinearMath/btAlignedAllocator.h>

#include <cmath>
#include <cstdlib>

#include "physics_fixture.h"
#include "support/allocation_counter.h"

namespace {

void* bullet_alloc(size_t size) {
    zg::testing::note_allocation();
    return std::malloc(size);
}
void bullet_free(void* p) { std::free(p); }

}  // namespace

namespace zg::test {
namespace {

class Bouncer : public Component {
public:
    void on_trigger_enter(Collider&) override { ++events; }
    void on_trigger_stay(Collider&) override { ++events; }
    void on_trigger_exit(Collider&) override { ++events; }
    void on_collision_stay(const Collision&) override { ++events; }
    long events = 0;
};

TEST(SteadyState, StepsAllocateNothingOnceWarm) {
    btAlignedAllocSetCustom(bullet_alloc, bullet_free);
    {
        Engine engine;
        std::vector<Transform*> movers;
        for (int i = 0; i < 200; ++i) {
            GameObject* o = engine.create("mover");
            o->transform().set_position({(i % 20) * 1.1f, 0, (i / 20) * 1.1f});
            o->add_component<SphereCollider>(0.5f)->set_trigger(i % 2 == 0);
            o->add_component<Rigidbody>()->set_kinematic(true);
            o->add_component<Bouncer>();
            movers.push_back(&o->transform());
        }
        // Bodies resting on a floor keep a contact and a push-out every step.
        GameObject* floor = engine.create("floor");
        floor->transform().set_position({0, -5, 0});
        floor->add_component<BoxCollider>(Vec3(40, 1, 40));
        for (int i = 0; i < 20; ++i) {
            GameObject* b = engine.create("body");
            b->transform().set_position({i * 1.5f - 15, -4, 10});
            b->add_component<BoxCollider>(Vec3(1, 1, 1));
            b->add_component<Rigidbody>();
            b->add_component<Bouncer>();
        }
        auto move = [&](int k) {
            for (size_t i = 0; i < movers.size(); ++i) {
                float t = k / 60.0f + 0.37f * static_cast<float>(i);
                movers[i]->set_local_position(
                    {(i % 20) * 1.1f + 1.5f * std::sin(t), 0, (i / 20) * 1.1f + 1.5f * std::cos(1.3f * t)});
            }
        };
        std::vector<RaycastHit> hits;
        hits.reserve(64);
        // The physics step alone (the rest of the frame belongs to other systems). The motion
        // repeats every few hundred steps; two rounds grow every pool to its peak.
        int k = 0;
        for (; k < 1200; ++k) {
            move(k);
            engine.physics().step(kDt);
            engine.physics().raycast({-5, 0, 5}, {1, 0, 0});
            engine.physics().raycast_all({-5, 0, 5}, {1, 0, 0}, 50, layers::All, hits);
        }
        zg::testing::AllocationCounter allocations;
        for (; k < 1500; ++k) {
            move(k);
            engine.physics().step(kDt);
            engine.physics().raycast({-5, 0, 5}, {1, 0, 0});
            engine.physics().raycast_all({-5, 0, 5}, {1, 0, 0}, 50, layers::All, hits);
        }
        allocations.stop();
        EXPECT_EQ(allocations.count(), 0);
        EXPECT_GT(engine.physics().contact_count(), 20u);
    }
    btAlignedAllocSetCustom(nullptr, nullptr);
}

// Pooled colliders leaving and coming back every step (a volley of shots fired from one spot,
// some of them hopping between two layers) cost no allocation either, in our tables or in
// Bullet's trees.
TEST(SteadyState, CollidersLeavingAndComingBackEveryStepAllocateNothing) {
    Engine engine;
    constexpr int kLayerShots = 20, kLayerOther = 21;
    // Shots never meet shots, as in a run.
    engine.physics().set_layer_collision(kLayerShots, kLayerShots, false);
    engine.physics().set_layer_collision(kLayerOther, kLayerOther, false);
    engine.physics().set_layer_collision(kLayerShots, kLayerOther, false);
    std::vector<GameObject*> shots;
    for (int i = 0; i < 300; ++i) {
        GameObject* o = engine.create("shot");
        o->set_layer(kLayerShots);
        o->add_component<SphereCollider>(0.2f)->set_trigger(true);
        o->add_component<Rigidbody>()->set_kinematic(true);
        o->add_component<Bouncer>();
        shots.push_back(o);
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* t = engine.create("target");
        t->transform().set_position({(i % 8) * 2.0f - 8, 0, 6 + (i / 8) * 2.0f});
        t->add_component<SphereCollider>(0.8f);
        t->add_component<Rigidbody>()->set_kinematic(true);
    }
    // Each step a tenth of the shots comes back at the muzzle (equal boxes) and flies on; the
    // oldest tenth leaves.
    auto step = [&](int k) {
        for (int i = 0; i < 300; ++i) {
            GameObject* o = shots[static_cast<size_t>(i)];
            const int age = (k - i / 30 + 1000) % 10;
            if (age == 0) {
                o->set_active(false);
                if (i % 7 == 0) o->set_layer(o->layer() == kLayerShots ? kLayerOther : kLayerShots);
                o->transform().set_position({0, 0, 0});
                o->set_active(true);
            } else {
                o->transform().set_position({(i % 30 - 15) * 0.05f * age, 0, 1.5f * age});
            }
        }
        engine.step(kDt);  // the frame, so the engine's own lists of what came back settle too
    };
    int k = 0;
    for (; k < 200; ++k) step(k);
    zg::testing::AllocationCounter allocations;
    for (; k < 500; ++k) step(k);
    allocations.stop();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_GT(engine.physics().contact_count(), 0u);
}

}  // namespace
}  // namespace zg::test
