// One frame of a backward run: the squad at its cap of members running and shooting back at 40
// chasers (simulation only, no renderer). The squad is immune, so the chasers that reach it take
// nobody; chasers shot down are replaced, with the timer paused, so every frame has 40.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/home_scene.h"
#include "content/runner_stage_layout.h"
#include "content/track_builder.h"
#include "core/game_layers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/prefab.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_Control.h"
#include "runner/Run_LevelController.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr size_t kChasers = 40;

TrackFile long_backward_track() {
    TrackFile t;
    t.data.forward = false;
    t.pieces.push_back({TrackPieceKind::Floor, {0, -0.25f, 2000}, {12, 0.5f, 4100}, {0.7f, 0.75f, 0.8f, 1}});
    t.pieces.push_back({TrackPieceKind::Wall, {-6.25f, 0.6f, 2000}, {0.5f, 1.2f, 4100}, {0.3f, 0.3f, 0.4f, 1}});
    t.pieces.push_back({TrackPieceKind::Wall, {6.25f, 0.6f, 2000}, {0.5f, 1.2f, 4100}, {0.3f, 0.3f, 0.4f, 1}});
    t.finish.pos = {0, 1, 4000};
    t.finish.size = {12, 2, 2};
    t.finish.posCenter = {0, 0, 4005};
    return t;
}

void BM_RunnerBackwardFrame(benchmark::State& state) {
    const auto track = make_track_template(long_backward_track(), 0);
    zg::Engine engine;
    game_layers::register_names();
    Run_LevelController* lc = nullptr;
    zg::GameObject* camera = nullptr;
    {
        zg::Engine::BuildScope scope(engine);
        build_home_scene(engine);
        camera = engine.create("Main Camera");
        lc = engine.create("Run_LevelController")->add_component<Run_LevelController>();
        lc->maps.push_back(track.get());
        lc->datas.push_back(long_backward_track().data);
    }
    RunnerStage stage = build_runner_stage(engine, *camera);
    for (int i = 0; i < 8; ++i) engine.step(kDt);
    Run_Control* squad = stage.squad;
    stage.canvas->PlayGameRun();
    for (int i = 0; i < 30; ++i) engine.step(kDt);
    squad->immortal = true;
    // Asked for 500; the squad holds at most kMaxMembers.
    squad->AddAlly(500);
    for (int i = 0; i < 120; ++i) engine.step(kDt);
    for (auto _ : state) {
        state.PauseTiming();
        while (lc->enemies.size() < kChasers) {
            const size_t before = lc->enemies.size();
            lc->InsEnemyChase();
            if (lc->enemies.size() == before) break;
        }
        state.ResumeTiming();
        engine.step(kDt);
    }
    state.counters["members"] = static_cast<double>(squad->GetCount());
    state.counters["chasers"] = static_cast<double>(lc->enemies.size());
}
BENCHMARK(BM_RunnerBackwardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
