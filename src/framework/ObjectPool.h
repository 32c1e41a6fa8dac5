#pragma once
// The scene's store of pools: owns every pool, knows which pool made each copy, and takes every
// copy back at once when a level is cleared. Its object is the parent of every copy it makes.
//
// The six runner pools are filled in by the scene and initialised in the store's first frame;
// the battle registers one pool per unit template with TryAddPoolByScript.
#include <memory>
#include <vector>

#include "framework/Pool.h"
#include "platform/component.h"

class ObjectPool : public zg::Component {
public:
    // The scene's store, or nullptr.
    static ObjectPool* instance();

    Pool runBullet, runAlly, runEnemy, runBoard, runKey, runFence;
    CloneMap dicClones;
    std::vector<Pool*> pools;  // registration order

    // Registers and initialises `p`, or, when a pool of the same template exists, warns
    // "existed pool: <template name>" and returns that one (p is dropped).
    Pool& TryAddPoolByScript(Pool p);
    // A copy from `p` (made when its queue is empty); neither activated nor placed.
    zg::GameObject* Get(Pool& p);
    // Gives a copy back to its pool; an object no pool made is logged by name and left alone.
    void Return(zg::GameObject* clone, bool deactive = true);
    // Takes back every handed-out copy, each pool's newest first.
    void ReturnAllPool();

    void awake() override;
    void start() override;
    void on_destroy() override;

private:
    std::vector<std::unique_ptr<Pool>> script_pools_;  // owns the pools registered by script
    static inline zg::Ref<ObjectPool> instance_;
};
