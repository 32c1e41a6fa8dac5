#pragma once
// One row of the unit stat table, and what a lookup hands to a unit when it is placed.
#include <cstdint>
#include <string>

struct dic_item {
    std::string name;  // shown in the summon shop, the dictionary and the new-unit popup
    int32_t damage = 0;
    int32_t hp = 0;
    int32_t cost_gem = 0;
    // Ranged rows only: this evolution's template fires a beam (its kind is humanLaser).
    bool laser = false;
};

struct unit_stats {
    int32_t hp = 0;
    int32_t damage = 0;
    float attack_dur = 0.0f;  // seconds per attack cycle
    float move_speed = 0.0f;  // world units per second
    bool operator==(const unit_stats&) const = default;
};

// Every unit shares one attack rhythm and one walking speed; only hp and damage grow.
inline constexpr float kUnitAttackDuration = 1.3333334f;
inline constexpr float kUnitMoveSpeed = 3.0f;
