/*
 * Hands copies out of pools and routes them back. Each pool records its copies in the shared
 * dicClones map, so Return needs only the object to find the pool it came from.
 */
#include "framework/ObjectPool.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/tween/tween_manager.h"

ObjectPool* ObjectPool::instance() {
    ObjectPool* p = instance_.get();
    // A store already marked for destruction counts as absent, so no caller takes copies from a
    // scene that is going away.
    return p && !p->game_object().destroy_pending() ? p : nullptr;
}

void ObjectPool::awake() { instance_ = this; }

void ObjectPool::start() {
    for (Pool* p : {&runBullet, &runAlly, &runEnemy, &runBoard, &runKey, &runFence}) pools.push_back(p);
    for (Pool* p : pools) p->InitaPool(game_object(), dicClones);
}

Pool& ObjectPool::TryAddPoolByScript(Pool p) {
    for (Pool* existing : pools) {
        if (existing->go == p.go) {
            zg::log_warning("existed pool: " + (p.go ? p.go->name() : std::string()));
            return *existing;
        }
    }
    // Each pool is allocated separately because pools and dicClones hold its address, which must
    // survive the vector growing.
    script_pools_.push_back(std::make_unique<Pool>(std::move(p)));
    Pool& added = *script_pools_.back();
    pools.push_back(&added);
    added.InitaPool(game_object(), dicClones);
    return added;
}

zg::GameObject* ObjectPool::Get(Pool& p) { return p.Get(game_object(), dicClones); }

void ObjectPool::Return(zg::GameObject* clone, bool deactive) {
    if (!clone) return;
    // A tween left running would go on changing the copy after it is handed out again.
    engine().tweens().kill(clone);
    auto it = dicClones.find(clone_key(*clone));
    if (it == dicClones.end()) {
        zg::log_error(clone->name());
        return;
    }
    it->second->Return(*clone, deactive);
}

void ObjectPool::ReturnAllPool() {
    for (Pool* p : pools) {
        while (!p->actives.empty()) {
            // Held as a copy, because Return erases the list element it came from.
            zg::Ref<zg::GameObject> last = p->actives.back();
            if (zg::GameObject* o = last.get())
                p->Return(*o, true);
            else
                p->actives.pop_back();  // destroyed behind the pool's back
        }
    }
}

void ObjectPool::on_destroy() {
    zg::TweenManager& tweens = engine().tweens();
    for (Pool* p : pools) {
        for (const auto& o : p->actives) tweens.kill(o.get());
        for (size_t i = 0; i < p->deactives.size(); ++i) tweens.kill(p->deactives[i].get());
    }
    // Another store may have replaced this one in awake, and its reference must stay.
    if (instance_.get() == this) instance_.reset();
}
