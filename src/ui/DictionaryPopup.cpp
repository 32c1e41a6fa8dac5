/*
 * Fills the dictionary rows of both kinds from the level table and the highest evolutions stored.
 * awake looks up the parts of each row once and keeps them in lists that run parallel to the rows.
 * Each time the popup is enabled, Reload goes through those lists by index, so progress made since
 * the last opening shows up.
 */
#include "ui/DictionaryPopup.h"

#include "core/animal_level_data.h"
#include "core/pref_data.h"
#include "framework/ref_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "ui/Utils.h"

using namespace zg;

namespace {

// Looks the part up with find, while part_text uses find_deep because the stat labels sit deeper,
// inside the unlocked panel. A missing row or part gives an empty Ref.
Ref<GameObject> part_object(GameObject* row, const char* name) {
    return Ref<GameObject>(row ? row->find(name) : nullptr);
}

Ref<Text> part_text(GameObject* row, const char* name) {
    GameObject* o = row ? row->find_deep(name) : nullptr;
    return Ref<Text>(o ? o->get_component<Text>() : nullptr);
}

}  // namespace

void DictionaryPopup::awake() {
    const auto fill = [](const std::vector<Ref<GameObject>>& rows, std::vector<Ref<Text>>& hps,
                         std::vector<Ref<Text>>& damages, std::vector<Ref<Text>>& names,
                         std::vector<Ref<GameObject>>& locks, std::vector<Ref<GameObject>>& unlocks) {
        hps.clear();
        damages.clear();
        names.clear();
        locks.clear();
        unlocks.clear();
        // Every row adds one entry to each list, an empty one where a part is missing. Skipping an
        // entry would shift the later rows, and Reload would write into the wrong ones.
        for (const auto& r : rows) {
            GameObject* row = r.get();
            hps.push_back(part_text(row, kHpLabel));
            damages.push_back(part_text(row, kDamageLabel));
            names.push_back(part_text(row, kNameLabel));
            locks.push_back(part_object(row, kLockedOverlay));
            unlocks.push_back(part_object(row, kUnlockedPanel));
        }
    };
    fill(animal_items, animal_hps, animal_damages, animal_names, animal_locks, animal_unlocks);
    fill(human_items, human_hps, human_damages, human_names, human_locks, human_unlocks);
}

void DictionaryPopup::on_enable() {
    Reload(true);
    Reload(false);
}

void DictionaryPopup::Reload(bool melee) {
    const PrefData pref(engine());
    const int32_t reached = melee ? pref.animal_level() : pref.human_level();
    // The row count also bounds the lists built in awake, so rows must not be added after that
    // without filling the lists again.
    const size_t n = (melee ? animal_items : human_items).size();
    const std::vector<dic_item>* table =
        AnimalLevelData ? (melee ? &AnimalLevelData->animal_levels : &AnimalLevelData->human_levels) : nullptr;
    for (size_t p = 0; p < n; ++p) {
        // Row p stands for evolution p + 1: a stored level of 3 opens rows 0, 1 and 2.
        const bool open = static_cast<int32_t>(p) < reached;
        const dic_item* r = table && p < table->size() ? &(*table)[p] : nullptr;
        if (r) {
            set_text((melee ? animal_hps : human_hps)[p], Utils::GetNumberAroundString(r->hp));
            set_text((melee ? animal_damages : human_damages)[p], Utils::GetNumberAroundString(r->damage));
        }
        // A reached row without a table entry also reads as locked here, though its unlocked panel
        // is shown; its stat labels keep their layout text.
        set_text((melee ? animal_names : human_names)[p], open && r ? r->name : kLocked);
        set_active((melee ? animal_locks : human_locks)[p], !open);
        set_active((melee ? animal_unlocks : human_unlocks)[p], open);
    }
}
