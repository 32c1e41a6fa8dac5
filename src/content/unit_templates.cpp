#include "content/unit_templates.h"

#include <string>

#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "content/unit_looks.h"
#include "content/unit_template_parts.h"
#include "core/animal_level_data.h"
#include "core/game_layers.h"
#include "platform/anim/line_renderer.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace {

const char* kind_name(animal_type kind) {
    switch (kind) {
        case animal_type::animal: return "animal";
        case animal_type::human: return "human";
        case animal_type::humanLaser: return "laser";
    }
    return "unit";
}

// Figures on the board are drawn this much larger than their authored look, so a unit fills
// most of its two-unit cell as seen from the board camera; colliders follow the figure's size.
constexpr float kBoardFigureScale = 1.7f;

zg::CharacterLook board_look(animal_type kind, evolution e) {
    zg::CharacterLook look = unit_look(kind, e);
    look.height *= kBoardFigureScale;
    return look;
}

// Root parts of both sides: the kinematic body the fight's trigger contacts need, the picking
// collider (the unit's shape on the board) and the body collider (its body in the fight), in
// that order, and the aiming line. An enemy's fight start changes no collider, so its picking
// collider is its body in the fight too; both are triggers on the unit's kinematic body.
void add_root_parts(zg::GameObject& root, BattleUnit& unit, float height) {
    auto* body = root.add_component<zg::Rigidbody>();
    body->set_kinematic(true);
    body->set_use_gravity(false);
    auto* pick = root.add_component<zg::BoxCollider>(
        zg::Vec3(0.9f * kBoardFigureScale, height + 0.2f, 0.9f * kBoardFigureScale));
    pick->set_center({0.0f, 0.5f * (height + 0.2f), 0.0f});
    pick->set_trigger(true);
    auto* fight = root.add_component<zg::CapsuleCollider>(0.4f * kBoardFigureScale, height, 1);
    fight->set_center({0.0f, 0.5f * height, 0.0f});
    fight->set_trigger(true);
    unit.pick_collider = pick;
    unit.body_collider = fight;
    auto* line = root.add_component<zg::LineRenderer>();
    line->set_width(0.05f, 0.05f);
    line->set_color({1.0f, 1.0f, 1.0f, 0.6f});
    line->set_texture("dash");
    unit.line = line;
}

void build_ally(zg::GameObject& root, animal_type kind, evolution e) {
    root.set_tag("ally");
    auto* ally = root.add_component<Ally>();
    ally->animalType = kind;
    ally->evolution = e;
    const zg::CharacterLook look = board_look(kind, e);
    const float height = unit_parts::add_figure(root, *ally, look, kAllyTint);
    add_root_parts(root, *ally, height);
    unit_parts::add_hp_bar(root, *ally, height, false);
    unit_parts::add_rank_pips(root, evolution_index(e));
    unit_parts::add_common_effects(root, *ally, {.enemy = false, .e7 = e == evolution::e7});
    unit_parts::add_ally_effects(root, *ally);
    if (kind == animal_type::human) unit_parts::add_ally_throws(root, *ally, e);
    if (kind == animal_type::humanLaser) unit_parts::add_beam(root, *ally, look);
    root.set_layer_recursive(game_layers::ally);
}

void build_enemy(zg::GameObject& root, animal_type kind, evolution e) {
    root.set_tag("enemy");
    auto* enemy = root.add_component<Enemy>();
    enemy->animalType = kind;
    enemy->evolution = e;
    const zg::CharacterLook look = board_look(kind, e);
    const float height = unit_parts::add_figure(root, *enemy, look, kEnemyTint);
    add_root_parts(root, *enemy, height);
    unit_parts::add_hp_bar(root, *enemy, height, true);
    unit_parts::add_rank_pips(root, evolution_index(e));
    unit_parts::add_common_effects(root, *enemy, {.enemy = true, .e7 = e == evolution::e7});
    if (kind != animal_type::animal) unit_parts::add_enemy_throws(root, *enemy, e);
    unit_parts::add_key(root, *enemy, height);
    root.set_layer_recursive(game_layers::enemy);
    // After the layers: the labels live on the UI layer of their own canvas.
    unit_parts::add_coin_labels(root, *enemy, height);
}

std::string template_name(bool enemy, animal_type kind, evolution e) {
    return std::string(enemy ? "enemy_" : "ally_") + kind_name(kind) + "_e" + std::to_string(evolution_number(e));
}

}  // namespace

std::shared_ptr<const UnitTemplates> make_unit_templates(const AnimalLevelData& table) {
    auto t = std::make_shared<UnitTemplates>();
    auto add = [&](bool enemy, animal_type kind, evolution e) {
        auto prefab = std::make_unique<zg::Prefab>(template_name(enemy, kind, e),
                                                   [enemy, kind, e](zg::GameObject& root) {
                                                       if (enemy)
                                                           build_enemy(root, kind, e);
                                                       else
                                                           build_ally(root, kind, e);
                                                   });
        const zg::Prefab* p = prefab.get();
        t->owned.push_back(std::move(prefab));
        return p;
    };
    for (int32_t i = 0; i < kEvolutionCount; ++i) {
        const auto e = static_cast<evolution>(i);
        // Enemies never fire beams: their ranged rows all throw.
        const bool laser = static_cast<size_t>(i) < table.human_levels.size() && table.is_laser(e);
        const animal_type ranged = laser ? animal_type::humanLaser : animal_type::human;
        t->animal_evolutions.push_back(add(false, animal_type::animal, e));
        t->human_evolutions.push_back(add(false, ranged, e));
        t->enemy_animal_evolutions.push_back(add(true, animal_type::animal, e));
        t->enemy_human_evolutions.push_back(add(true, animal_type::human, e));
    }
    return t;
}
