#pragma once
// The unit templates of both sides, one per kind and evolution: model (the authored look of
// unit_look), picking and body colliders, hit-point bar, projectiles or beam, effects, coin
// labels and key (enemies), and the clip length of every animation state.
#include <memory>
#include <vector>

#include "platform/prefab.h"

class AnimalLevelData;

struct UnitTemplates {
    std::vector<std::unique_ptr<zg::Prefab>> owned;
    // Position = evolution index. Ranged rows flagged as laser in the table make laser allies.
    std::vector<const zg::Prefab*> enemy_animal_evolutions, enemy_human_evolutions, animal_evolutions,
        human_evolutions;
};

std::shared_ptr<const UnitTemplates> make_unit_templates(const AnimalLevelData& table);
