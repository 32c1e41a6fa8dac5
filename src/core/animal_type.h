#pragma once
// The unit and fight vocabulary. The integers are part of the saved team's text and index the
// stat lists, the template lists and the pools, so they never change.
#include <cstdint>

enum class animal_type : int32_t {
    animal = 0,      // melee: walks to the nearest foe and strikes on contact
    human = 1,       // ranged: stands on its cell and throws
    humanLaser = 2,  // ranged template that fires a beam instead of throwing
};

// Evolution index; the evolution number shown and stored in "animal_level"/"human_level" is
// index + 1.
// clang-format off
enum class evolution : int32_t {
    e1 = 0, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12, e13, e14, e15,
};
// clang-format on

enum class winstatus : int32_t {
    none = 0,
    win = 1,
    lose = 2,
};

inline constexpr int32_t kEvolutionCount = 15;
inline constexpr int32_t kAnimalTypeCount = 3;

constexpr bool is_valid_animal_type(int32_t v) { return v >= 0 && v < kAnimalTypeCount; }
constexpr bool is_valid_evolution(int32_t v) { return v >= 0 && v < kEvolutionCount; }
constexpr int32_t evolution_index(evolution e) { return static_cast<int32_t>(e); }
constexpr int32_t evolution_number(evolution e) { return static_cast<int32_t>(e) + 1; }
