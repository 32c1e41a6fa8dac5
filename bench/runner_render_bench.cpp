// One frame of a backward run as the player sees it: the squad of 500 running and shooting back at
// 40 chasers on a long backward track, stepped and drawn at 540 x 960 on the offscreen GL context
// (Mesa's software rasteriser on the build machines), GPU work included (glFinish each frame).
// The scene is the game's: the bare home scene, the battle board's camera, light and fog, the
// runner stage and its pools. Target: 6 ms a frame, wall time.
//
// The squad holds at most Run_Control::kMaxMembers members; past it the bench adds the rest the
// way a recruit joins (Run_Control::AddAlly(Run_Ally&) without the limit), so the frame always
// has 500. The formation places 32 and the rest run at the squad's centre. The counters say what
// was drawn; `merged` counts the figures, spots and bursts drawn once for several on one place.
// BM_RunnerBackwardDrawnSpread stands those past the formation's places in rows behind it instead,
// every one drawn. ZG_BENCH_PICTURE=FILE keeps the last frame as a PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "content/battle_board.h"
#include "content/home_scene.h"
#include "content/runner_stage_layout.h"
#include "content/track_builder.h"
#include "core/game_layers.h"
#include "framework/ObjectPool.h"
#include "long_backward_track.h"
#include "offscreen_bench.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/prefab.h"
#include "runner/Run_Ally.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_Control.h"
#include "runner/Run_Formation.h"
#include "runner/Run_LevelController.h"
#include "runner/runner_layers.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr size_t kChasers = 40;
constexpr int32_t kMembers = 500;

// Members past the squad's limit join as a recruit does, without the limit.
void fill_squad(Run_Control& squad, int32_t target) {
    ObjectPool* pool = ObjectPool::instance();
    while (pool && squad.GetCount() < target) {
        zg::GameObject* o = pool->Get(pool->runAlly);
        Run_Ally* a = o ? o->get_component<Run_Ally>() : nullptr;
        if (!a) return;
        o->set_parent(&squad.game_object(), false);
        a->Init();
        o->transform().set_local_position({0, 0, 0});
        o->set_active(true);
        a->JoinPlayer();
        squad.allies.emplace_back(a);
        o->set_layer(runner_layers::member);
    }
    if (Run_Formation* f = squad.runFormation.get()) f->SetFormation(squad.allies);
    squad.CheckShoot(false);
    squad.CheckLose();  // the badge shows the count
}

// The members past the formation's places in rows behind it, as a formation for the whole squad
// would stand them (the game today runs them on the squad's centre).
void spread_out(Run_Control& squad) {
    constexpr int32_t kPlaced = 32, kRow = 14;
    for (size_t i = kPlaced; i < squad.allies.size(); ++i)
        if (Run_Ally* a = squad.allies[i].get()) {
            const auto k = static_cast<int32_t>(i) - kPlaced;
            a->transform().set_local_position(
                {static_cast<float>(k % kRow) * 0.8f - 5.2f, 0.0f, 4.0f + 0.9f * static_cast<float>(k / kRow)});
        }
}

void draw_backward_run(benchmark::State& state, bool spread) {
    zg::bench::Offscreen gl(state);
    if (!gl.renderer) return;
    const auto track = make_track_template(long_backward_track(), 0);
    zg::Engine engine;
    gl.window->sync_screen_size(engine);
    game_layers::register_names();
    Run_LevelController* lc = nullptr;
    zg::GameObject* camera = nullptr;
    {
        zg::Engine::BuildScope scope(engine);
        build_home_scene(engine);
        camera = build_battle_board(engine).camera;
        lc = engine.create("Run_LevelController")->add_component<Run_LevelController>();
        lc->maps.push_back(track.get());
        lc->datas.push_back(long_backward_track().data);
    }
    RunnerStage stage = build_runner_stage(engine, *camera);
    // The bare home screen's flat backdrop stands where the board would be.
    if (zg::GameObject* backdrop = engine.find("Canvas/background")) backdrop->set_active(false);
    for (int i = 0; i < 8; ++i) engine.step(kDt);
    Run_Control* squad = stage.squad;
    stage.canvas->PlayGameRun();
    for (int i = 0; i < 30; ++i) engine.step(kDt);
    squad->immortal = true;
    squad->AddAlly(kMembers);
    for (int i = 0; i < 60; ++i) engine.step(kDt);
    fill_squad(*squad, kMembers);
    for (int i = 0; i < 120; ++i) engine.step(kDt);
    if (spread) spread_out(*squad);
    const auto top_up = [&] {
        while (lc->enemies.size() < kChasers) {
            const size_t before = lc->enemies.size();
            lc->InsEnemyChase();
            if (lc->enemies.size() == before) break;
        }
    };
    for (int i = 0; i < 3; ++i) {
        top_up();
        engine.step(kDt);
        gl.draw(engine);
    }
    for (auto _ : state) {
        // The step is the simulation's benchmark (runner_backward_bench.cpp); this one times the
        // drawing. A step of this squad takes far longer than a frame, and after such a pause the
        // rasteriser's threads start cold (the same frame then draws in about twice the time), so
        // the frame is drawn once untimed before the timed draw, as a game running at 60 frames a
        // second keeps them warm. The timed draw does all of the frame's work again.
        state.PauseTiming();
        top_up();
        engine.step(kDt);
        gl.draw(engine);
        state.ResumeTiming();
        gl.draw(engine);
    }
    if (const char* picture = std::getenv("ZG_BENCH_PICTURE")) {
        std::string error;
        if (!gl.renderer->save_screenshot(picture, error)) state.SkipWithError(error.c_str());
    }
    gl.report(state);
    state.counters["merged"] = gl.renderer->stats().merged;
    state.counters["members"] = static_cast<double>(squad->GetCount());
    state.counters["chasers"] = static_cast<double>(lc->enemies.size());
}
void BM_RunnerBackwardDrawn(benchmark::State& state) { draw_backward_run(state, false); }
BENCHMARK(BM_RunnerBackwardDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RunnerBackwardDrawnSpread(benchmark::State& state) { draw_backward_run(state, true); }
BENCHMARK(BM_RunnerBackwardDrawnSpread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
