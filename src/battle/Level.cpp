/*
 * Gives each spawned enemy the next free slot and keeps one map visible. Reload refills the queue
 * from the full slot list, so it has to run before a level's first Spawn.
 */
#include "battle/Level.h"

#include <algorithm>

#include "framework/ObjectPool.h"
#include "framework/Pool.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "ui/UIController.h"

void Level::awake() {
    for (const auto& slot : slots)
        if (slot && slot->child_count() > 0) slot->child(0)->set_active(false);
}

void Level::Reload(int32_t map_index) {
    queues.clear();
    for (const auto& slot : slots) queues.push_back(slot);
    for (const auto& m : maps)
        if (m) m->set_active(false);
    if (maps.empty()) return;
    // With 5 maps, index 10 shows map 4. The empty check above keeps the upper bound from falling
    // below 0.
    const size_t shown = static_cast<size_t>(std::clamp(map_index, 0, static_cast<int32_t>(maps.size()) - 1));
    if (maps[shown]) maps[shown]->set_active(true);
}

zg::GameObject* Level::Spawn(Pool& pool) {
    ObjectPool* store = ObjectPool::instance();
    // More enemies than slots is a content fault (the level list is checked against the board);
    // the extra ones are left out rather than stacked.
    if (!store || queues.empty()) {
        zg::log_error("Level: no free enemy slot for " + pool.name);
        return nullptr;
    }
    // The slot is used up even if the pool then gives no object; the next enemy takes the one
    // after it.
    zg::GameObject* slot = queues.pop_front().get();
    zg::GameObject* o = store->Get(pool);
    if (!o) return nullptr;
    o->set_active(true);
    if (slot) o->transform().set_position(slot->transform().position());
    return o;
}

void Level::OnClickGift() {
    if (UIController* ui = UIController::instace) ui->ShowGift();
}
