#pragma once
// A small fight stage for the unit tests: a headless engine with the game's layers, a camera, a
// battle controller (kept disabled, so it loads no level: it only keeps the two armies and decides
// the result), a home controller with three key slots, and units made from the real templates and
// placed by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "battle/LevelBonus.h"
#include "battle/LevelControl.h"
#include "content/unit_templates.h"
#include "core/animal_level_data.h"
#include "core/game_layers.h"
#include "core/pref_data.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/prefab.h"
#include "platform/scene3d/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "ui/BonusLevelPopup.h"
#include "ui/UIController.h"

namespace unit_test {

inline constexpr double kDt = 1.0 / 60.0;
// The shipped table's laser rows start at e10.
inline constexpr evolution kLaserEvolution = evolution::e10;

inline AnimalLevelData small_table() {
    AnimalLevelData t;
    for (int i = 0; i < kEvolutionCount; ++i) {
        dic_item row;
        row.hp = 100 * (i + 1);
        row.damage = 10 * (i + 1);
        t.animal_levels.push_back(row);
        row.laser = i >= evolution_index(kLaserEvolution);
        t.human_levels.push_back(row);
    }
    return t;
}

inline unit_stats stats(int32_t hp, int32_t damage) { return {hp, damage, kUnitAttackDuration, kUnitMoveSpeed}; }

class UnitFixture : public ::testing::Test {
protected:
    UnitFixture() {
        game_layers::register_names();
        templates = make_unit_templates(small_table());
        zg::GameObject* cam = engine.create("Main Camera");
        cam->set_tag(zg::Camera::kMainTag);
        cam->transform().set_position({0, 14, -9});
        cam->transform().look_at({0, 0, 4});
        cam->add_component<zg::Camera>();
        lc = engine.create("LevelControl")->add_component<LevelControl>();
        lc->set_enabled(false);
        zg::Canvas* canvas = zg::make_canvas(engine, "Canvas");
        ui = canvas->game_object().add_component<UIController>();
        for (int i = 0; i < 3; ++i) {
            zg::RectTransform* slot = zg::make_rect(canvas->game_object(), "key_" + std::to_string(i), {60, 60});
            slot->set_anchored_position({-100.0f + 100.0f * static_cast<float>(i), 800.0f});
            ui->keys.emplace_back(&slot->game_object());
        }
        engine.step(kDt);  // a frame has passed: the frame time is the fixed one from here on
    }
    ~UnitFixture() override { BonusOff(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }

    // Frames (1 = the next) in which `victim` lost hit points, over the next `n` frames.
    template <class Unit>
    std::vector<int> hit_frames(Unit& victim, int n) {
        std::vector<int> out;
        int32_t last = victim.curhp;
        for (int i = 1; i <= n; ++i) {
            engine.step(kDt);
            if (victim.curhp != last) out.push_back(i);
            last = victim.curhp;
        }
        return out;
    }

    const zg::Prefab& ally_template(animal_type kind, evolution e) const {
        const auto& list = kind == animal_type::animal ? templates->animal_evolutions : templates->human_evolutions;
        return *list[static_cast<size_t>(evolution_index(e))];
    }
    const zg::Prefab& enemy_template(animal_type kind, evolution e) const {
        const auto& list = kind == animal_type::animal ? templates->enemy_animal_evolutions
                                                       : templates->enemy_human_evolutions;
        return *list[static_cast<size_t>(evolution_index(e))];
    }

    // Placed as a level places them: made, put down, data set (which enters the army).
    Ally* ally(animal_type kind, const zg::Vec3& at, int32_t hp = 1000, int32_t damage = 10,
               evolution e = evolution::e1) {
        zg::GameObject* o = engine.instantiate(ally_template(kind, e));
        o->transform().set_position(at);
        Ally* a = o->get_component<Ally>();
        a->SetData(stats(hp, damage));
        return a;
    }
    Enemy* enemy(animal_type kind, const zg::Vec3& at, int32_t hp = 1000, int32_t damage = 10,
                 evolution e = evolution::e1) {
        zg::GameObject* o = engine.instantiate(enemy_template(kind, e));
        o->transform().set_position(at);
        Enemy* en = o->get_component<Enemy>();
        en->SetData(stats(hp, damage));
        return en;
    }

    // Hit points full, as the fight's start gives them, for a unit that stands and takes hits.
    template <class Unit>
    static Unit* standing(Unit* u) {
        u->curhp = u->hp;
        return u;
    }

    // A bonus level is being played while a LevelBonus exists.
    void BonusOn() { LevelBonus::instance = engine.create("LevelBonus")->add_component<LevelBonus>(); }
    void BonusOff() {
        LevelBonus::instance.reset();
        BonusLevelPopup::by_video = false;
    }

    PrefData prefs() { return PrefData(engine); }

    zg::Engine engine;
    std::shared_ptr<const UnitTemplates> templates;
    LevelControl* lc = nullptr;
    UIController* ui = nullptr;
};

}  // namespace unit_test
