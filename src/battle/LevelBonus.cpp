/*
 * Runs a bonus board from its showing to the merged unit. awake records where the units and
 * enemies stand; on_enable makes the board the live instance, clears the last play and starts
 * IESetUp and the hand. update links each newly touched unit into line_allies and calls Merge when
 * that list is as long as the row, and IEPlaceMerged then takes the melee unit from the pool.
 * on_disable stops the tweens and gives that unit back.
 */
#include "battle/LevelBonus.h"

#include <algorithm>
#include <string>

#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "battle/LevelControl.h"
#include "core/game_layers.h"
#include "framework/ObjectPool.h"
#include "framework/Pool.h"
#include "framework/Utils.h"
#include "platform/anim/line_renderer.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene3d/camera.h"
#include "platform/tween/tween_manager.h"

namespace {

// The hand glides a little above and in front of each unit; the line runs over their heads.
const zg::Vec3 kHandLift{0.0f, 1.0f, -1.0f};
const zg::Vec3 kLineLift{0.0f, 1.0f, 0.0f};
constexpr float kRayLength = 100.0f;

}  // namespace

// Gives a number from 4 to 10: a row of 6 falls under n <= 7 and gives 7, and 12 or more units
// give 10.
int32_t LevelBonus::MergedEvolution(size_t n) {
    if (n <= 1) return 4;
    if (n <= 4) return 5;
    if (n == 5) return 6;
    if (n <= 7) return 7;
    if (n <= 9) return 8;
    if (n <= 11) return 9;
    return 10;
}

void LevelBonus::awake() {
    renderer = get_component<zg::LineRenderer>();
    init_poses.clear();
    enemies_.clear();
    enemy_poses_.clear();
    for (size_t i = 0; i < game_object().child_count(); ++i) {
        zg::GameObject* child = game_object().child(i);
        if (child->get_component<Ally>()) init_poses.push_back(child->transform().position());
        if (Enemy* e = child->get_component<Enemy>()) {
            // Filled in step with enemy_poses_, so one index serves both lists in IESetUp.
            enemies_.emplace_back(e);
            enemy_poses_.push_back(child->transform().position());
        }
        if (child->name().find(kHandName) != std::string::npos) hand = child;
    }
}

void LevelBonus::on_enable() {
    Ally::current.reset();
    line_allies.clear();
    instance = this;
    merged = false;
    ReturnMerged();
    if (zg::LineRenderer* line = renderer.get()) line->set_position_count(0);
    start_sequence(IESetUp());

    zg::GameObject* h = hand.get();
    if (!h || init_poses.empty()) return;
    h->set_active(true);
    std::vector<zg::Vec3> points;
    points.reserve(init_poses.size());
    for (const zg::Vec3& p : init_poses) points.push_back(p + kHandLift);
    // Without this, an endless path still on the hand would pull against the new one.
    engine().tweens().kill(h);
    engine()
        .tweens()
        .path(*h, std::move(points), kHandPathSeconds)
        .set_ease(zg::Ease::Linear)
        .set_loops(-1, zg::LoopType::Yoyo);
}

void LevelBonus::on_disable() {
    // If another board was enabled before this one went off, instance already points at that board
    // and has to stay.
    if (instance.get() == this) instance.reset();
    Ally::current.reset();
    if (zg::GameObject* h = hand.get()) engine().tweens().kill(h);
    // A board hidden while its row is gathering still has moves on the units; left running, they
    // would pull them to the centre during the next play.
    for (const auto& a : line_allies)
        if (Ally* ally = a.get()) engine().tweens().kill(&ally->game_object());
    // The merged unit goes back while it is still this board's: the pool may hand it out again.
    ReturnMerged();
}

void LevelBonus::ReturnMerged() {
    zg::GameObject* unit = ally_merged.get();
    // Dropped before the return, so a second call finds nothing and the unit is not given back
    // twice.
    ally_merged.reset();
    if (!unit) return;
    if (LevelControl* lc = LevelControl::instance)
        if (Ally* a = unit->get_component<Ally>()) std::erase(lc->allies, zg::Ref<Ally>(a));
    if (ObjectPool* pool = ObjectPool::instance()) pool->Return(unit);
}

zg::Sequence LevelBonus::IESetUp() {
    // The enemies' stats and the enemy list both belong to the controller, so the set-up waits
    // until there is one.
    co_await zg::wait_until([] { return LevelControl::instance != nullptr; });
    LevelControl* lc = LevelControl::instance;
    allies.clear();
    size_t unit = 0;
    for (size_t i = 0; i < game_object().child_count(); ++i) {
        zg::GameObject* child = game_object().child(i);
        if (Ally* a = child->get_component<Ally>()) {
            allies.emplace_back(a);
            // Undoes the last merge, which moved the units to the centre and switched them off.
            child->set_active(true);
            // `unit` counts only children with an Ally, as awake did: if the hand is child 0 and a
            // unit child 1, that unit still takes pose 0.
            if (unit < init_poses.size()) child->transform().set_position(init_poses[unit]);
            child->transform().set_local_scale(zg::Vec3(1.0f));
            a->PlayAnimFlyDown();
            ++unit;
        }
    }
    // Every play starts the enemies afresh, where they first stood (their data lists them).
    for (size_t i = 0; i < enemies_.size(); ++i) {
        Enemy* e = enemies_[i].get();
        if (!e) continue;
        zg::GameObject& o = e->game_object();
        o.set_active(true);
        o.transform().set_position(enemy_poses_[i]);
        e->SetData(lc->animal_level_data.getData(e->animalType, e->evolution));
        lc->AddEnemy(*e);
    }
}

void LevelBonus::update() {
    if (merged) return;
    PickUnderFinger();
    // The touched unit is read back from Ally::current, not returned by the pick.
    Ally* current = Ally::current.get();
    if (!current) return;
    const zg::Ref<Ally> ref(current);
    // The finger stays on a unit for many frames and may cross it again. Counting it twice would
    // complete the row with units still untouched.
    if (std::find(line_allies.begin(), line_allies.end(), ref) != line_allies.end()) return;
    // Only the row links; a unit of the board outside it (none normally) is left alone.
    if (std::find(allies.begin(), allies.end(), ref) == allies.end()) return;
    if (zg::LineRenderer* line = renderer.get()) {
        const int n = line->position_count();
        line->set_position_count(n + 1);
        line->set_position(n, current->transform().position() + kLineLift);
    }
    line_allies.push_back(ref);
    // In a row of 5, the fifth different unit makes the sizes equal and the row merges into
    // evolution 6.
    if (line_allies.size() == allies.size()) Merge();
}

// In a bonus level a unit is picked by the finger passing over it, not by a press on it.
void LevelBonus::PickUnderFinger() {
    zg::Engine& e = engine();
    const zg::Input& input = e.input();
    if (!input.pointer_held() || Utils::IsPointerOverUIElement(e)) return;
    zg::Camera* camera = zg::Camera::main(e);
    if (!camera) return;
    const zg::Ray ray = camera->screen_point_to_ray(input.pointer_position());
    const auto hit = e.physics().raycast(ray.origin, ray.direction, kRayLength, zg::layers::bit(game_layers::ally));
    if (!hit) return;
    // The collider may sit on a child of the unit, so the Ally is looked up through the parents.
    Ally* ally = hit->collider->game_object().get_component_in_parent<Ally>();
    if (ally && ally != Ally::current.get()) ally->OnMouse();
}

void LevelBonus::Merge() {
    // Stops update from picking and linking, so a row merges once per showing.
    merged = true;
    if (zg::LineRenderer* line = renderer.get()) line->set_position_count(0);
    if (zg::GameObject* h = hand.get()) {
        engine().tweens().kill(h);
        h->set_active(false);
    }
    const zg::Vec3 centre = transform().position();
    for (const auto& a : line_allies) {
        Ally* ally = a.get();
        if (!ally) continue;
        const zg::Ref<zg::GameObject> unit(&ally->game_object());
        engine().tweens().move(ally->game_object(), centre, kGatherSeconds).on_complete([unit] {
            if (zg::GameObject* o = unit.get()) o->set_active(false);
        });
    }
    for (const auto& a : allies)
        if (Ally* ally = a.get(); ally && std::find(line_allies.begin(), line_allies.end(), a) == line_allies.end())
            ally->game_object().set_active(false);
    // Cleared directly, because removing the units one by one through RemoveAlly's fight overload
    // would end in an empty list and a lost fight.
    if (LevelControl* lc = LevelControl::instance) lc->allies.clear();
    Ally::current.reset();
    start_sequence(IEPlaceMerged(MergedEvolution(line_allies.size())));
}

zg::Sequence LevelBonus::IEPlaceMerged(int32_t evolution_number) {
    // The gathering takes 2 s, so the merged unit appears at the centre while the row is still
    // closing in on it.
    co_await zg::wait_seconds(kMergedAfterSeconds);
    LevelControl* lc = LevelControl::instance;
    ObjectPool* store = ObjectPool::instance();
    // Evolution numbers start at 1 and the pools at 0: number 4 uses pool 3, and the same index
    // serves as the enum value for the stats.
    const auto index = static_cast<size_t>(evolution_number - 1);
    Pool* pool = lc && index < lc->ally_animals_pool.size() ? lc->ally_animals_pool[index] : nullptr;
    if (!pool || !store) {
        zg::log_error("LevelBonus: no melee template for evolution " + std::to_string(evolution_number));
        co_return;
    }
    zg::GameObject* o = store->Get(*pool);
    Ally* ally = o ? o->get_component<Ally>() : nullptr;
    if (!ally) {
        if (o) store->Return(o);
        co_return;
    }
    o->set_active(true);
    o->transform().set_position(transform().position());
    o->transform().set_euler_angles({0.0f, 0.0f, 0.0f});
    // The merged unit stands on no cell. One left from an earlier use would make GetGridAvailable
    // count that cell as taken.
    ally->grid.reset();
    ally->SetData(lc->animal_level_data.getData(animal_type::animal, static_cast<::evolution>(index)));
    ally_merged = o;
}
