#pragma once
// The battle levels: each one's gem reward and enemy army, read-only once loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "core/animal_type.h"

class AnimalLevelData;

struct enemy_data {
    ::animal_type animal_type = ::animal_type::animal;
    ::evolution evolution = ::evolution::e1;
};

struct level {
    std::string name;                 // authoring label, never shown
    int32_t gem = 0;                  // paid when the level is won
    std::vector<enemy_data> enemies;  // placed in this order on the enemy slots
};

class LevelData {
public:
    // The stat table the levels were authored against; not read during play.
    const ::AnimalLevelData* AnimalLevelData = nullptr;
    std::vector<level> levels;  // position = level index ("level_unlock")

    int32_t level_count() const { return static_cast<int32_t>(levels.size()); }
};
