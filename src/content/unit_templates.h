#pragma once
// The unit templates of both sides, one per kind and evolution: model (the authored look of
// unit_look), picking and body colliders, hit-point bar, projectiles or beam, effects, coin
// labels and key (enemies), and the clip length of every animation state.
#include <memory>

#include "battle/UnitTemplates.h"

class AnimalLevelData;

std::shared_ptr<const UnitTemplates> make_unit_templates(const AnimalLevelData& table);
