// One frame of a backward run: a squad of 200 members, and one at its cap of 500, running and
// shooting back at 40 chasers (simulation only, no renderer). The squad is immune, so the chasers that reach it take
// nobody; chasers shot down are replaced, with the timer paused, so every frame has 40.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/home_scene.h"
#include "content/runner_stage_layout.h"
#include "content/track_builder.h"
#include "core/game_layers.h"
#include "long_backward_track.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/prefab.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_Control.h"
#include "runner/Run_LevelController.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr size_t kChasers = 40;

// The squad running backwards with `members` (at most its cap), shooting, with its chasers kept
// at 40.
class BackwardRun {
public:
    explicit BackwardRun(int32_t members) : track_(make_track_template(long_backward_track(), 0)) {
        game_layers::register_names();
        zg::GameObject* camera = nullptr;
        {
            zg::Engine::BuildScope scope(engine_);
            build_home_scene(engine_);
            camera = engine_.create("Main Camera");
            lc_ = engine_.create("Run_LevelController")->add_component<Run_LevelController>();
            lc_->maps.push_back(track_.get());
            lc_->datas.push_back(long_backward_track().data);
        }
        RunnerStage stage = build_runner_stage(engine_, *camera);
        for (int i = 0; i < 8; ++i) engine_.step(kDt);
        squad_ = stage.squad;
        stage.canvas->PlayGameRun();
        for (int i = 0; i < 30; ++i) engine_.step(kDt);
        squad_->immortal = true;
        squad_->AddAlly(members - squad_->GetCount());
        // Past a shot's whole flight, so the pools of shots and chasers have grown.
        for (int i = 0; i < 240; ++i) frame();
    }

    void refill_chasers() {
        while (lc_->enemies.size() < kChasers) {
            const size_t before = lc_->enemies.size();
            lc_->InsEnemyChase();
            if (lc_->enemies.size() == before) break;
        }
    }
    void frame() {
        refill_chasers();
        engine_.step(kDt);
    }
    // Kept out of line so a profiler can count this alone.
    [[gnu::noinline]] void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    void report(benchmark::State& state) {
        state.counters["members"] = static_cast<double>(squad_->GetCount());
        state.counters["chasers"] = static_cast<double>(lc_->enemies.size());
        state.counters["colliders"] = static_cast<double>(engine_.physics().collider_count());
        state.counters["pairs"] = static_cast<double>(engine_.physics().broadphase_pair_count());
        state.counters["touching"] = static_cast<double>(engine_.physics().contact_count());
    }

    zg::Engine& engine() { return engine_; }

private:
    zg::Engine engine_;
    std::shared_ptr<const zg::Prefab> track_;
    Run_LevelController* lc_ = nullptr;
    Run_Control* squad_ = nullptr;
};

void BM_RunnerBackwardFrame(benchmark::State& state) {
    BackwardRun run(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        run.refill_chasers();
        state.ResumeTiming();
        run.engine().step(kDt);
    }
    run.report(state);
}
BENCHMARK(BM_RunnerBackwardFrame)
    ->Arg(200)
    ->Arg(Run_Control::kMaxMembers)
    ->ArgName("members")
    ->Unit(benchmark::kMicrosecond);

// Ten seconds of the same run in one go (chasers refilled inside the timing): the figure to count
// instructions on, with a profiler told to count BackwardRun::frames alone.
void BM_RunnerBackwardTenSeconds(benchmark::State& state) {
    BackwardRun run(Run_Control::kMaxMembers);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.frames(600);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_us"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * 600);
    run.report(state);
}
BENCHMARK(BM_RunnerBackwardTenSeconds)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
