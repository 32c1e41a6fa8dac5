/*
 * Fills and lays out the two lists of units sold for gems, one for animals and one for humans, and
 * passes a pressed row on to the battle. The labels and markers are looked up once per row and
 * kept in lists that run parallel to the rows. Each opening then reads the stored levels again,
 * writes the texts, hides what is not reached and moves the shown rows together. Throughout, the
 * flag `melee` picks the animal side when true and the human side when false.
 */
#include "ui/SummonPopup.h"

#include <string>

#include "core/animal_level_data.h"
#include "core/pref_data.h"
#include "framework/ref_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/BattleLink.h"
#include "ui/Utils.h"

using namespace zg;

namespace {

// A missing row, child or component gives an empty Ref instead of failing.
template <class T>
Ref<T> part(GameObject* row, const char* name) {
    GameObject* o = row ? row->find(name) : nullptr;
    return Ref<T>(o ? o->get_component<T>() : nullptr);
}

Ref<GameObject> part_object(GameObject* row, const char* name) {
    return Ref<GameObject>(row ? row->find(name) : nullptr);
}

}  // namespace

// Each row adds exactly one entry to every list, an empty Ref where a part is missing, so index p
// means the same row everywhere. Reload indexes these lists without a check, so this must run
// before it. Clearing first keeps a second run from doubling the entries.
void SummonPopup::awake() {
    const auto fill = [](const std::vector<Ref<GameObject>>& rows, std::vector<Ref<Text>>& hps,
                         std::vector<Ref<Text>>& damages, std::vector<Ref<Text>>& names, std::vector<Ref<Text>>& gems,
                         std::vector<Ref<GameObject>>& summons) {
        hps.clear();
        damages.clear();
        names.clear();
        gems.clear();
        summons.clear();
        for (const auto& r : rows) {
            GameObject* row = r.get();
            hps.push_back(part<Text>(row, kHpLabel));
            damages.push_back(part<Text>(row, kDamageLabel));
            names.push_back(part<Text>(row, kNameLabel));
            gems.push_back(part<Text>(row, kGemLabel));
            summons.push_back(part_object(row, kSummonMarker));
        }
    };
    fill(animal_items, animal_hps, animal_damages, animal_names, animal_gems, animal_summons);
    fill(human_items, human_hps, human_damages, human_names, human_gems, human_summons);
}

void SummonPopup::on_enable() {
    Reload(true);
    Reload(false);
}

// With 10 rows and level 3 reached, rows 7, 8 and 9 stand for indexes 2, 1 and 0 and are shown;
// row 7 carries the marker.
void SummonPopup::Reload(bool melee) {
    const PrefData pref(engine());
    const int32_t reached = melee ? pref.animal_level() : pref.human_level();
    const auto& rows = melee ? animal_items : human_items;
    const size_t n = rows.size();
    // Without the level data the texts stay as they are, but the rows are still shown, hidden and
    // stacked.
    const std::vector<dic_item>* table =
        AnimalLevelData ? (melee ? &AnimalLevelData->animal_levels : &AnimalLevelData->human_levels) : nullptr;
    for (size_t p = 0; p < n; ++p) {
        const int32_t index = RowEvolution(n, p);
        if (table && index >= 0 && static_cast<size_t>(index) < table->size()) {
            const dic_item& r = (*table)[static_cast<size_t>(index)];
            set_text((melee ? animal_hps : human_hps)[p], Utils::GetNumberAroundString(r.hp));
            set_text((melee ? animal_damages : human_damages)[p], Utils::GetNumberAroundString(r.damage));
            set_text((melee ? animal_gems : human_gems)[p], std::to_string(r.cost_gem));
            set_text((melee ? animal_names : human_names)[p], r.name);
        }
        set_active(rows[p], index < reached);
        // The same row as index == reached - 1. The signed casts keep n - reached from wrapping
        // when more levels are reached than there are rows; no row is marked then.
        set_active((melee ? animal_summons : human_summons)[p],
                   static_cast<int64_t>(p) == static_cast<int64_t>(n) - reached);
    }
    // Must follow the loop, because the stacking goes by which rows it left active.
    StackShownRows(rows, melee ? animal_places_ : human_places_);
}

void SummonPopup::StackShownRows(const std::vector<Ref<GameObject>>& rows, std::vector<Vec2>& places) {
    // The layout's places are read only while none are kept for these rows. Later calls find rows
    // already moved, and reading them again would lose the original places.
    if (places.size() != rows.size()) {
        places.clear();
        for (const auto& r : rows) {
            const RectTransform* rect = r ? r->get_component<RectTransform>() : nullptr;
            places.push_back(rect ? rect->anchored_position() : Vec2(0.0f));
        }
    }
    // `next` advances only for shown rows: if rows 7, 8 and 9 are shown, they take places 0, 1 and
    // 2. It never passes the row's own index, so it stays within `places`.
    size_t next = 0;
    for (const auto& r : rows) {
        GameObject* row = r.get();
        if (!row || !row->active_self()) continue;
        if (RectTransform* rect = row->get_component<RectTransform>()) rect->set_anchored_position(places[next]);
        ++next;
    }
}

void SummonPopup::SummonAnimal(int32_t p) { Summon(true, p); }
void SummonPopup::SummonHuman(int32_t p) { Summon(false, p); }

// p comes from the layout's buttons, so it is checked against the list before it is turned into an
// index. The level is read from the store at the press, not taken from what the list last showed.
// The battle receives the 0-based index, while the log line names the evolution from 1.
void SummonPopup::Summon(bool melee, int32_t p) {
    const size_t n = (melee ? animal_items : human_items).size();
    if (p < 0 || static_cast<size_t>(p) >= n) return;
    const int32_t index = RowEvolution(n, static_cast<size_t>(p));
    const PrefData pref(engine());
    // Only reached evolutions are on offer; a row that is not shown sells nothing.
    if (index < 0 || index >= (melee ? pref.animal_level() : pref.human_level())) {
        log_warning("summon shop: evolution " + std::to_string(index + 1) + " is not reached; nothing bought");
        return;
    }
    BattleLink* battle = BattleLink::instance;
    if (!battle) return;
    if (melee)
        battle->BuyAnimalGem(index);
    else
        battle->BuyBowGem(index);
}
