#pragma once
// The templates and starting sizes of ObjectPool's six runner pools. The runner stage is not
// built yet: until it is, each template is an empty, inactive stand-in named "<pool>Placeholder",
// so the pools fill and hand out copies as they will with the real pieces.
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
