// One frame of a merge-battle fight: 15 allies (melee, throwers, lasers) against 30 enemies
// (melee and throwers), in steady state. The armies are set up again, with the timer paused,
// whenever one side has won, so every measured frame is a fighting frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "battle/LevelControl.h"
#include "content/unit_templates.h"
#include "core/animal_level_data.h"
#include "core/game_layers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/prefab.h"
#include "platform/scene3d/camera.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

AnimalLevelData fight_table() {
    AnimalLevelData t;
    for (int i = 0; i < kEvolutionCount; ++i) {
        dic_item row;
        row.laser = i >= evolution_index(evolution::e10);
        t.animal_levels.push_back(row);
        t.human_levels.push_back(row);
    }
    return t;
}

struct Placed {
    zg::Vec3 at;
    unit_stats data;
};

struct FightScene {
    std::unique_ptr<zg::Engine> engine = std::make_unique<zg::Engine>();
    std::shared_ptr<const UnitTemplates> templates;
    LevelControl* lc = nullptr;
    std::vector<Ally*> allies;
    std::vector<Enemy*> enemies;
    std::vector<Placed> ally_places, enemy_places;
    long resets = 0;

    FightScene() {
        game_layers::register_names();
        templates = make_unit_templates(fight_table());
        zg::GameObject* cam = engine->create("Main Camera");
        cam->set_tag(zg::Camera::kMainTag);
        cam->transform().set_position({0, 16, -8});
        cam->transform().look_at({0, 0, 8});
        cam->add_component<zg::Camera>();
        lc = engine->create("LevelControl")->add_component<LevelControl>();
        lc->set_enabled(false);  // keeps the armies and decides the result; loads no level

        // Allies on the 5 x 3 board: a row of melee, a row of throwers, lasers and throwers behind.
        for (int k = 0; k < 15; ++k) {
            const int row = k / 5, col = k % 5;
            const animal_type kind = row == 0 ? animal_type::animal : animal_type::human;
            const bool laser = row == 2 && col % 2 == 0;
            const evolution e = laser ? evolution::e10 : static_cast<evolution>(col);
            const auto& list = kind == animal_type::animal ? templates->animal_evolutions : templates->human_evolutions;
            zg::GameObject* o = engine->instantiate(*list[static_cast<size_t>(evolution_index(e))]);
            allies.push_back(o->get_component<Ally>());
            ally_places.push_back(
                {{-4.0f + 2.0f * col, 0.0f, 4.0f - 2.0f * row}, {900, 24, kUnitAttackDuration, kUnitMoveSpeed}});
        }
        // Enemies: 18 melee in front, 12 throwers behind.
        for (int k = 0; k < 30; ++k) {
            const int row = k / 6, col = k % 6;
            const animal_type kind = row < 3 ? animal_type::animal : animal_type::human;
            const auto& list = kind == animal_type::animal ? templates->enemy_animal_evolutions
                                                           : templates->enemy_human_evolutions;
            zg::GameObject* o = engine->instantiate(*list[static_cast<size_t>(col)]);
            enemies.push_back(o->get_component<Enemy>());
            enemy_places.push_back(
                {{-5.0f + 2.0f * col, 0.0f, 10.0f + 2.0f * row}, {500, 20, kUnitAttackDuration, kUnitMoveSpeed}});
        }
        engine->step(kDt);
        reset();
    }

    // Both armies back on their places with full hit points, fighting.
    void reset() {
        lc->allies.clear();
        lc->enemies.clear();
        lc->allies_dead.clear();
        lc->winstatus = winstatus::none;
        lc->stop_all_sequences();
        for (size_t i = 0; i < allies.size(); ++i) {
            allies[i]->transform().set_position(ally_places[i].at);
            allies[i]->SetData(ally_places[i].data);
        }
        for (size_t i = 0; i < enemies.size(); ++i) {
            enemies[i]->transform().set_position(enemy_places[i].at);
            enemies[i]->SetData(enemy_places[i].data);
        }
        for (Ally* a : allies) a->StartAttack();
        for (Enemy* e : enemies) e->StartAttack();
        ++resets;
        // Into the fight proper: the first projectiles are out, the melee lines have met.
        for (int i = 0; i < 150; ++i) engine->step(kDt);
    }

    bool fighting() const { return lc->winstatus == winstatus::none && !lc->allies.empty() && !lc->enemies.empty(); }
};

void BM_FightFrame(benchmark::State& state) {
    FightScene scene;
    // Grow every pool (tweens, sequences, contacts) over one whole fight before measuring.
    while (scene.fighting()) scene.engine->step(kDt);
    scene.reset();
    for (auto _ : state) {
        if (!scene.fighting()) {
            state.PauseTiming();
            scene.reset();
            state.ResumeTiming();
        }
        scene.engine->step(kDt);
    }
    state.counters["resets"] = static_cast<double>(scene.resets);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
