// Physics step cost on the shared trigger workload: 100 static boxes and 1,000 trigger spheres moved
// every step, 600 steps at 60 steps per second, counting overlap begins and ends per kind of pair.
// The peer engine counts 17,230 sphere-sphere begin pairs, 16,527 end pairs, 5,422 sphere-box begins
// and 4,901 ends on the same workload.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using zg::Vec3;

struct Counts {
    long sphere_begins = 0;  // each sphere-sphere pair is heard by both spheres: halved at the end
    long sphere_ends = 0;
    long box_begins = 0;
    long box_ends = 0;
};

class OverlapCounter : public zg::Component {
public:
    explicit OverlapCounter(Counts& counts) : counts_(counts) {}
    void on_trigger_enter(zg::Collider& other) override {
        (other.shape_type() == zg::ShapeType::Sphere ? counts_.sphere_begins : counts_.box_begins)++;
    }
    void on_trigger_exit(zg::Collider& other) override {
        (other.shape_type() == zg::ShapeType::Sphere ? counts_.sphere_ends : counts_.box_ends)++;
    }

private:
    Counts& counts_;
};

struct TriggerScene {
    std::unique_ptr<zg::Engine> engine = std::make_unique<zg::Engine>();
    std::vector<zg::Transform*> spheres;
    std::vector<Vec3> bases;
    Counts counts;

    TriggerScene() {
        for (int i = 0; i < 100; ++i) {
            zg::GameObject* box = engine->create("box");
            box->transform().set_position({(i % 10) * 4.0f - 18.0f, 0.0f, (i / 10) * 4.0f - 18.0f});
            box->add_component<zg::BoxCollider>(Vec3(2, 2, 2));
        }
        for (int i = 0; i < 1000; ++i) {
            zg::GameObject* s = engine->create("sphere");
            bases.push_back({(i % 32) * 1.25f - 20.0f, 0.0f, (i / 32) * 1.25f - 20.0f});
            spheres.push_back(&s->transform());
            place(i, 0);
            s->add_component<zg::SphereCollider>(0.5f)->set_trigger(true);
            // Moved by game code: a kinematic body, which is what lets a trigger pair report (the
            // peer's moving areas are the same thing).
            s->add_component<zg::Rigidbody>()->set_kinematic(true);
            s->add_component<OverlapCounter>(counts);
        }
    }
    void place(int i, int step) {
        const double t = step / 60.0;
        const double p = 0.37 * i;
        spheres[static_cast<size_t>(i)]->set_position(bases[static_cast<size_t>(i)] +
                                                      Vec3(static_cast<float>(1.5 * std::sin(2.0 * t + p)), 0.0f,
                                                           static_cast<float>(1.5 * std::cos(1.3 * t + p))));
    }
    void run_step(int k) {
        for (int i = 0; i < 1000; ++i) place(i, k);
        engine->physics().step(1.0f / 60.0f);
    }
};

void report(benchmark::State& state, const Counts& c, double seconds, long steps) {
    state.counters["step_us"] = seconds * 1e6 / static_cast<double>(steps);
    state.counters["ss_begin_pairs"] = static_cast<double>(c.sphere_begins / 2);
    state.counters["ss_end_pairs"] = static_cast<double>(c.sphere_ends / 2);
    state.counters["sb_begins"] = static_cast<double>(c.box_begins);
    state.counters["sb_ends"] = static_cast<double>(c.box_ends);
}

// The whole 600-step run per iteration, from a fresh scene (set up outside the timing).
void BM_PhysicsTriggers1000(benchmark::State& state) {
    Counts last;
    long steps = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<TriggerScene>();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < 600; ++k) scene->run_step(k);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        last = scene->counts;
        steps += 600;
        scene.reset();
        state.ResumeTiming();
    }
    report(state, last, seconds, steps);
}
BENCHMARK(BM_PhysicsTriggers1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same scene in steady motion, one step per iteration: the per-step figure without set-up.
void BM_PhysicsTriggersStep(benchmark::State& state) {
    TriggerScene scene;
    int k = 0;
    for (int i = 0; i < 120; ++i) scene.run_step(k++);
    for (auto _ : state) scene.run_step(k++);
    state.counters["touching"] = static_cast<double>(scene.engine->physics().contact_count());
    state.counters["broadphase_pairs"] = static_cast<double>(scene.engine->physics().broadphase_pair_count());
}
BENCHMARK(BM_PhysicsTriggersStep)->Unit(benchmark::kMicrosecond);

// A ray across the field of the trigger scene, between steps; with sync, the query first brings
// colliders moved since the last step up to date, a scan of all 1,100 here.
void BM_PhysicsRaycast(benchmark::State& state) {
    TriggerScene scene;
    int k = 0;
    for (int i = 0; i < 120; ++i) scene.run_step(k++);
    std::vector<zg::RaycastHit> hits;
    hits.reserve(256);
    const bool all = state.range(0) != 0;
    scene.engine->physics().set_auto_sync_transforms(state.range(1) != 0);
    int i = 0;
    long found = 0;
    for (auto _ : state) {
        const Vec3 origin(-25.0f, 0.0f, -20.0f + 0.37f * static_cast<float>(i++ % 100));
        if (all)
            found += static_cast<long>(
                scene.engine->physics().raycast_all(origin, {1, 0, 0.05f}, 60.0f, zg::layers::All, hits));
        else
            found += scene.engine->physics().raycast(origin, {1, 0, 0.05f}, 60.0f).has_value();
    }
    state.counters["hits_per_ray"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsRaycast)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"all", "sync"})->Unit(benchmark::kMicrosecond);

}  // namespace
