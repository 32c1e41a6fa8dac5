// Physics step cost on the shared crowd workload (crowd_workload.h): 500 members, 40 chasers and
// pooled shots, 600 steps, moving everything included. The peer engine reports 1,620 shot hits,
// 316 chaser kills and no member-chaser begins on it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "crowd_workload.h"

namespace {

// The whole run per iteration, from a fresh scene (set up outside the timing).
void BM_PhysicsCrowd500(benchmark::State& state) {
    crowd::Counts last;
    long steps = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<crowd::Scene>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < crowd::kSteps; ++k) scene->run_step(k);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        last = scene->counts;
        steps += crowd::kSteps;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["step_us"] = seconds * 1e6 / static_cast<double>(steps);
    state.counters["bullet_hits"] = static_cast<double>(last.bullet_hits);
    state.counters["chaser_kills"] = static_cast<double>(last.chaser_kills);
    state.counters["member_chaser_begins"] = static_cast<double>(last.member_chaser_begins);
}
BENCHMARK(BM_PhysicsCrowd500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The engine-free reference, for its counts (and its cost, for scale).
void BM_PhysicsCrowdReference(benchmark::State& state) {
    crowd::Counts counts;
    for (auto _ : state) counts = crowd::reference(crowd::kSteps);
    state.counters["bullet_hits"] = static_cast<double>(counts.bullet_hits);
    state.counters["chaser_kills"] = static_cast<double>(counts.chaser_kills);
    state.counters["member_chaser_begins"] = static_cast<double>(counts.member_chaser_begins);
}
BENCHMARK(BM_PhysicsCrowdReference)->Unit(benchmark::kMillisecond);

}  // namespace
