#include "content/runner_scene.h"

#include <string>

#include "content/game_data.h"
#include "content/runner_stage_layout.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "runner/Run_CamController.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_Control.h"
#include "runner/Run_LevelController.h"
#include "ui/UIController.h"

namespace {

constexpr int kSkullEffects = 6;
const zg::Color kSkullColour{0.92f, 0.92f, 0.88f, 1.0f};

zg::ParticleEffect* skull_effect(zg::GameObject& parent, int i) {
    auto* p =
        parent.engine().create("particleSkull_" + std::to_string(i), &parent)->add_component<zg::ParticleEffect>();
    p->set_play_on_awake(false);
    p->set_duration(0.3f);
    p->look.color = kSkullColour;
    p->look.count = 6;
    p->look.speed = 2.5f;
    p->look.lifetime = 0.8f;
    p->look.size = 0.45f;
    return p;
}

void hide_in_run(Run_LevelController& lc, zg::GameObject* o) {
    if (o) lc.deActives.emplace_back(o);
}

}  // namespace

Run_LevelController* build_runner(zg::Engine& engine, const GameData& data, zg::GameObject* camera,
                                  zg::GameObject* battle_ui, const UIController* ui) {
    zg::GameObject* root = engine.create("Run_LevelController");
    auto* lc = root->add_component<Run_LevelController>();
    if (data.track_templates.size() == data.tracks.size()) {
        for (size_t i = 0; i < data.tracks.size(); ++i) {
            lc->maps.push_back(data.track_templates[i].get());
            lc->datas.push_back(data.tracks[i].data);
        }
    }
    zg::GameObject* skulls = engine.create("particleSkulls", root);
    for (int i = 0; i < kSkullEffects; ++i) lc->particleSkulls.emplace_back(skull_effect(*skulls, i));
    if (!camera || lc->maps.empty()) return lc;

    // The board's preparation panel and the home screen's side buttons belong to the battle
    // presentation; the home screen's refresh after the hand-over sets the side buttons again.
    hide_in_run(*lc, battle_ui);
    if (ui) {
        hide_in_run(*lc, ui->btn_lucky_wheel.get());
        hide_in_run(*lc, ui->btn_card.get());
        hide_in_run(*lc, ui->btn_summon.get());
    }
    // The camera is built in its board pose: a won run carries it back there.
    const zg::Vec3 board_pos = camera->transform().position();
    const zg::Vec3 board_euler = camera->transform().euler_angles();
    RunnerStage stage = build_runner_stage(engine, *camera);
    if (stage.camera) {
        stage.camera->posGameMerge = board_pos;
        stage.camera->angleGameMerge = board_euler;
    }
    // Built in the scene's build scope, the controller is not awake yet: it is given its runner
    // objects here rather than through its instance.
    if (lc->runs.empty()) {
        if (stage.canvas) lc->runs.emplace_back(&stage.canvas->game_object());
        if (stage.squad) lc->runs.emplace_back(&stage.squad->game_object());
    }
    return lc;
}
