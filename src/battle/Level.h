#pragma once
// The enemy half of the board: the enemy slots, taken in order by the level's army, and the map
// decorations, one of which is shown per level.
#include <vector>

#include "framework/FifoQueue.h"
#include "platform/component.h"
#include "platform/object.h"

class Pool;
namespace zg {
class GameObject;
}

class Level : public zg::Component {
public:
    std::vector<zg::Ref<zg::GameObject>> slots;  // each slot's first child is its marker
    FifoQueue<zg::Ref<zg::GameObject>> queues;   // slots not yet used in this level
    std::vector<zg::Ref<zg::GameObject>> maps;   // position = map index

    void Reload(int32_t map_index);
    // An enemy object from `pool`, active, standing on the next free slot (nullptr when the
    // slots are used up).
    zg::GameObject* Spawn(Pool& pool);
    void OnClickGift();

    void awake() override;
};
