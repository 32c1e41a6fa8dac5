#pragma once
// The unit templates of both sides, one per kind and evolution, as the battle's pools take them.
// The scene content builds them (content/unit_templates.h).
#include <memory>
#include <vector>

#include "platform/prefab.h"

struct UnitTemplates {
    std::vector<std::unique_ptr<zg::Prefab>> owned;
    // Position = evolution index. Ranged rows flagged as laser in the table make laser allies.
    std::vector<const zg::Prefab*> enemy_animal_evolutions, enemy_human_evolutions, animal_evolutions, human_evolutions;
};
