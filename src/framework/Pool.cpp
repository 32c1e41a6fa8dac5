/*
 * Moves copies of one template between a ready queue and a handed-out list, making a new one only
 * when none is ready.
 */
#include "framework/Pool.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefab.h"

uint64_t clone_key(const zg::GameObject& copy) {
    // The slot fills the high half and the generation the low half, so slot 3 in generation 2
    // gives 0x300000002. A reused slot gets a different key once its generation changes.
    return (static_cast<uint64_t>(copy.handle_slot()) << 32) | copy.handle_generation();
}

void Pool::MakeCopy(zg::GameObject& container, CloneMap& dicClones) {
    if (!go) {
        zg::log_error("pool \"" + name + "\" has no template");
        return;
    }
    // Counted before the new copy joins a list, so the first copy's name ends in 0.
    const size_t number = actives.size() + deactives.size();
    zg::GameObject* copy = container.engine().instantiate(*go, &container);
    copy->transform().set_local_scale(zg::Vec3(1.0f));
    copy->set_name(copy->name() + std::to_string(number));
    deactives.push_back(copy);
    dicClones[clone_key(*copy)] = this;
}

void Pool::InitaPool(zg::GameObject& container, CloneMap& dicClones) {
    actives.clear();
    deactives.clear();
    for (int32_t i = 0; i < count; ++i) MakeCopy(container, dicClones);
}

zg::GameObject* Pool::Get(zg::GameObject& container, CloneMap& dicClones) {
    // A copy destroyed behind the pool's back cannot be handed out again.
    while (!deactives.empty() && !deactives.front()) deactives.pop_front();
    if (deactives.empty()) MakeCopy(container, dicClones);
    // Still empty only when the pool has no template, so callers must expect nullptr.
    if (deactives.empty()) return nullptr;
    zg::Ref<zg::GameObject> copy = deactives.pop_front();
    actives.push_back(copy);
    return copy.get();
}

void Pool::Return(zg::GameObject& go, bool deactive) {
    if (deactive) go.set_active(false);
    const zg::Ref<zg::GameObject> ref(&go);
    // A copy is in one of the two lists at most: one handed out is not among the ready ones.
    const auto mine = [&go](const zg::Ref<zg::GameObject>& r) { return r.refers_to(go); };
    // Erasing in place keeps the hand-out order. A copy returned twice is not queued twice, which
    // would give it to two users.
    if (auto it = std::find_if(actives.begin(), actives.end(), mine); it != actives.end()) {
        actives.erase(it);
        deactives.push_back(ref);
    } else if (!deactives.contains(ref)) {
        deactives.push_back(ref);
    }
}
