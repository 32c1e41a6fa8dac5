#pragma once
// The templates and starting sizes of ObjectPool's six runner pools: a runner ally (recruit,
// squad member and, after a won run, the battle's e1 ranged unit), a runner enemy, a gate with
// its panel and label, a key, a flickering fence and a member's shot.
#include <cstdint>

namespace zg {
class Prefab;
}

struct RunnerPoolTemplate {
    const zg::Prefab* go;
    int32_t count;
};

struct RunnerPoolTemplates {
    RunnerPoolTemplate runBullet, runAlly, runEnemy, runBoard, runKey, runFence;
};

// The templates live for the whole program; pools keep pointers to them.
const RunnerPoolTemplates& runner_pool_templates();
