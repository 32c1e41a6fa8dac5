#include "battle/GridSelection.h"

#include <any>

#include "battle/Ally.h"
#include "battle/LevelBonus.h"
#include "battle/LevelControl.h"
#include "core/game_layers.h"
#include "core/pref_data.h"
#include "framework/Utils.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/mesh_renderer.h"
#include "ui/DeletePopup.h"
#include "ui/Deleting.h"
#include "ui/UIController.h"

namespace {

constexpr float kRayLength = 100.0f;

void show_delete_button(bool on) {
    if (UIController* ui = UIController::instace)
        if (zg::GameObject* b = ui->btn_delete.get()) b->set_active(on);
}

}  // namespace

void GridSelection::awake() {
    if (zg::Camera* c = zg::Camera::main(engine())) cam = c;
    grid_layer = zg::layers::bit(game_layers::grid);
    ground_layer = ~(zg::layers::bit(game_layers::ally) | zg::layers::bit(game_layers::enemy));
    grids.clear();
    for (const auto& s : grid_sprites) grids.emplace_back(s ? &s->game_object() : nullptr);
}

void GridSelection::on_enable() { ShowReward(); }

void GridSelection::ShowReward() {
    if (reward) reward->set_active(PrefData(engine()).level_unlock() > 2);
}

void GridSelection::update() {
    zg::Engine& e = engine();
    const zg::Input& input = e.input();
    if (input.pointer_held() && Utils::IsPointerOverUIElement(e)) return;
    if (LevelBonus::playing()) return;
    LevelControl* lc = LevelControl::instance;
    if (!lc) return;
    if (!cam) cam = zg::Camera::main(e);
    zg::Camera* camera = cam.get();

    // A touch that begins on a unit picks it up; none while the merge camera shows a new unit
    // (the hidden units would still take a drop).
    if (input.pointer_down() && camera && !lc->in_pan_camera && !Utils::IsPointerOverUIElement(e)) {
        const zg::Ray ray = camera->screen_point_to_ray(input.pointer_position());
        if (auto hit = e.physics().raycast(ray.origin, ray.direction, kRayLength, zg::layers::bit(game_layers::ally)))
            if (Ally* ally = hit->collider->game_object().get_component_in_parent<Ally>()) ally->OnMouse();
    }

    const bool lesson = lc->cur_level == 1 && lc->allies.size() == 3;
    Ally* dragged = Ally::current.get();
    if (input.pointer_held() && (lc->cur_level > 1 || lesson)) {
        // The first level's lesson moves the melee unit; its ranged units stay put.
        if (lesson && dragged && dragged->animalType == animal_type::human) return;
        if (!camera) return;
        const zg::Ray ray = camera->screen_point_to_ray(input.pointer_position());
        const auto hit = e.physics().raycast(ray.origin, ray.direction, kRayLength, ground_layer);
        if (hit && dragged) {
            dragged->transform().set_position(hit->point);
            show_delete_button(lc->cur_level > 2);
        }
        zg::GameObject* hit_object = hit ? &hit->collider->game_object() : nullptr;
        if (hit_object && hit_object->layer() == game_layers::grid) {
            for (const auto& s : grid_sprites)
                if (s) s->set_enabled(false);
            if (zg::MeshRenderer* sprite = hit_object->get_component<zg::MeshRenderer>()) sprite->set_enabled(true);
            current_grid = hit_object;
        } else {
            UnSelectGrid();
        }
        return;
    }
    if (!input.pointer_up()) return;

    if (dragged) {
        // Over the delete zone the unit is not dropped: the highlighted cell is the last one the
        // finger crossed before it reached the zone (the zone stops the board from following),
        // and a merge there would hand the delete popup a unit that is already gone.
        zg::GameObject* target = Deleting::holding ? nullptr : current_grid.get();
        zg::GameObject* home = dragged->grid.get();
        if (target) {
            bool occupied = false;
            // By index: a merge changes the list, and the loop stops right after it.
            for (size_t i = 0; i < lc->allies.size(); ++i) {
                Ally* a1 = lc->allies[i].get();
                if (!a1) continue;
                const bool on_target = a1->grid.get() == target;
                if (on_target) occupied = true;
                if (a1 != dragged && on_target && a1->animalType == dragged->animalType &&
                    evolution_index(a1->evolution) <= 8 && a1->evolution == dragged->evolution) {
                    // A merge the store refuses sends the unit back as any refused drop.
                    if (!lc->Merge(*a1, *dragged, a1->animalType) && home) SetAllyToGrid(*dragged, *home);
                    break;
                }
                if (home) SetAllyToGrid(*dragged, *home);
            }
            if (!occupied) SetAllyToGrid(*dragged, *target);
        } else if (home) {
            SetAllyToGrid(*dragged, *home);
        }
        if (Deleting::holding)
            if (UIController* ui = UIController::instace)
                if (DeletePopup* popup = ui->deletePopup.get()) popup->Show(std::any(dragged));
        dragged->PlayAnimFlyDown();
        Ally::current.reset();
    }
    UnSelectGrid();
    show_delete_button(false);
}

void GridSelection::SetAllyToGrid(Ally& ally, zg::GameObject& cell) {
    zg::GameObject* to = &cell;
    // A move the store refuses leaves the unit on its cell.
    if (ally.grid.get() != to)
        if (LevelControl* lc = LevelControl::instance; lc && ally.grid && !lc->MoveAllyToNewGrid(*ally.grid, cell))
            to = ally.grid.get();
    ally.transform().set_position(to->transform().position());
    ally.grid = to;
}

void GridSelection::UnSelectGrid() {
    for (const auto& s : grid_sprites)
        if (s) s->set_enabled(false);
    current_grid.reset();
}

void GridSelection::StartFight() {
    if (grid_obj) grid_obj->set_active(false);
}

void GridSelection::ReloadLevel() {
    if (grid_obj) grid_obj->set_active(true);
    // The board stays active for the whole session, so a level load also brings the reward in
    // once the third level is passed.
    ShowReward();
}
