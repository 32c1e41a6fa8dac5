#include "content/runner_pool_templates.h"

#include "platform/game_object.h"
#include "platform/prefab.h"

namespace {

// Copies come out inactive, as every pooled runner piece does: the runner activates and places
// each one it takes.
zg::Prefab placeholder(const char* name) {
    return zg::Prefab(name, [](zg::GameObject& root) { root.set_active(false); });
}

}  // namespace

const RunnerPoolTemplates& runner_pool_templates() {
    static const zg::Prefab bullet = placeholder("runBulletPlaceholder");
    static const zg::Prefab ally = placeholder("runAllyPlaceholder");
    static const zg::Prefab enemy = placeholder("runEnemyPlaceholder");
    static const zg::Prefab board = placeholder("runBoardPlaceholder");
    static const zg::Prefab key = placeholder("runKeyPlaceholder");
    static const zg::Prefab fence = placeholder("runFencePlaceholder");
    // Starting sizes only: the runner's tracks will say how many of each are in play at once.
    static const RunnerPoolTemplates templates{
        .runBullet = {&bullet, 30},
        .runAlly = {&ally, 40},
        .runEnemy = {&enemy, 20},
        .runBoard = {&board, 8},
        .runKey = {&key, 3},
        .runFence = {&fence, 6},
    };
    return templates;
}
