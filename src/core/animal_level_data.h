#pragma once
// The unit stat table: one row per kind and evolution, read-only once loaded.
#include <vector>

#include "core/animal_type.h"
#include "core/unit_stats.h"

class AnimalLevelData {
public:
    std::vector<dic_item> human_levels;   // ranged kind; position = evolution index
    std::vector<dic_item> animal_levels;  // melee kind; position = evolution index

    // Ranged units read human_levels; melee and laser units both read animal_levels (laser
    // units hit as hard as the melee unit of their evolution).
    unit_stats getData(animal_type animalType, evolution e) const;

    const dic_item& entry(animal_type animalType, evolution e) const;
    const std::vector<dic_item>& list_for(animal_type animalType) const;
    // Whether the ranged template of this evolution is a laser unit.
    bool is_laser(evolution e) const;
};
