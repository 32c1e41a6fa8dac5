/*
 * Looks up a unit's row by kind and evolution: list_for picks the list, entry indexes it, and
 * getData and is_laser read from that row.
 */
#include "core/animal_level_data.h"

#include <cassert>

const std::vector<dic_item>& AnimalLevelData::list_for(animal_type animalType) const {
    return animalType == animal_type::human ? human_levels : animal_levels;
}

const dic_item& AnimalLevelData::entry(animal_type animalType, evolution e) const {
    const auto& list = list_for(animalType);
    const auto index = static_cast<size_t>(evolution_index(e));
    // The loader guarantees fifteen rows per kind and callers pass a valid evolution.
    assert(index < list.size());
    return list[index];
}

unit_stats AnimalLevelData::getData(animal_type animalType, evolution e) const {
    const dic_item& item = entry(animalType, e);
    return unit_stats{item.hp, item.damage, kUnitAttackDuration, kUnitMoveSpeed};
}

// Passes human, not humanLaser, because list_for would send the latter to animal_levels.
bool AnimalLevelData::is_laser(evolution e) const { return entry(animal_type::human, e).laser; }
