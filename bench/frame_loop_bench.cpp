// Cost of one frame with 2,000 active objects, each with a per-frame component and a running
// timed sequence.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

class Spinner : public zg::Component {
public:
    void update() override {
        angle += engine().time().delta_time * 90.0f;
        if (angle > 360.0f) angle -= 360.0f;
    }
    void start() override { start_sequence(pulse()); }
    zg::Sequence pulse() {
        for (;;) {
            co_await zg::wait_seconds(0.25f);
            ++pulses;
            co_await zg::next_frame();
        }
    }
    float angle = 0;
    int pulses = 0;
};

void BM_FrameLoop2000(benchmark::State& state) {
    zg::Engine engine;
    for (int i = 0; i < 2000; ++i) engine.create("obj")->add_component<Spinner>();
    for (int i = 0; i < 5; ++i) engine.step(1.0f / 60.0f);
    for (auto _ : state) engine.step(1.0f / 60.0f);
    state.counters["objects"] = 2000;
}
BENCHMARK(BM_FrameLoop2000)->Unit(benchmark::kMicrosecond);

}  // namespace
