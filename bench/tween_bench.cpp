// Cost of the tween phase: 2,000 running move tweens, a mix of transform tweens, and a frame in
// which many short tweens are made and end.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine.h"
#include "platform/tween/tween_manager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_TweenUpdate2000Moves(benchmark::State& state) {
    zg::Engine engine;
    for (int i = 0; i < 2000; ++i) {
        zg::GameObject* o = engine.create("mover");
        engine.tweens().move(*o, {float(i % 40), 2, float(i / 40)}, 1.5f).set_loops(-1, zg::LoopType::Yoyo);
    }
    engine.step(kDt);
    for (auto _ : state) engine.tweens().update(kDt, kDt);
    state.counters["tweens"] = static_cast<double>(engine.tweens().active_count());
}
BENCHMARK(BM_TweenUpdate2000Moves)->Unit(benchmark::kMicrosecond);

// Moves of children (world position through a parent), rotations, scales and curved paths.
void BM_TweenUpdate2000Mixed(benchmark::State& state) {
    zg::Engine engine;
    zg::GameObject* root = engine.create("root");
    root->transform().set_position({0, 0, 5});
    for (int i = 0; i < 500; ++i) {
        zg::GameObject* o = engine.create("thing", root);
        auto& tw = engine.tweens();
        tw.move(*o, {float(i % 20), 1, 0}, 1.0f).set_loops(-1, zg::LoopType::Yoyo);
        tw.rotate(*o, {0, 180, 0}, 2.0f).set_loops(-1, zg::LoopType::Incremental);
        tw.scale(*o, 1.5f, 0.7f).set_loops(-1, zg::LoopType::Yoyo).set_ease(zg::Ease::OutBack);
        tw.value<float>(
              o, [] { return 0.0f; }, [o](const float& v) { o->transform().set_local_scale(zg::Vec3(v)); }, 1.0f, 0.9f)
            .set_loops(-1);
    }
    engine.step(kDt);
    for (auto _ : state) engine.tweens().update(kDt, kDt);
    state.counters["tweens"] = static_cast<double>(engine.tweens().active_count());
}
BENCHMARK(BM_TweenUpdate2000Mixed)->Unit(benchmark::kMicrosecond);

// 200 delayed calls made per frame, each ending in the next: the pool's reuse path.
void BM_TweenChurn200PerFrame(benchmark::State& state) {
    zg::Engine engine;
    int fired = 0;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) engine.tweens().delayed_call(0.0f, [&fired] { ++fired; });
        engine.step(kDt);
    }
    benchmark::DoNotOptimize(fired);
    state.counters["pool"] = static_cast<double>(engine.tweens().pool_size());
}
BENCHMARK(BM_TweenChurn200PerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
