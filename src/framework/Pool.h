#pragma once
// One template's copies: handed out first in, first out, taken back, never destroyed. Made and
// driven by ObjectPool (InitaPool, Get, Return are its calls).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/FifoQueue.h"
#include "platform/object.h"

namespace zg {
class GameObject;
class Prefab;
}  // namespace zg

class Pool;
// Which pool made each copy, by the copy's registry identity.
using CloneMap = std::unordered_map<uint64_t, Pool*>;
uint64_t clone_key(const zg::GameObject& copy);

class Pool {
public:
    Pool() = default;
    Pool(std::string name, const zg::Prefab* go, int32_t count) : name(std::move(name)), go(go), count(count) {}

    std::string name;
    const zg::Prefab* go = nullptr;                // the template copied
    int32_t count = 0;                             // copies made when the pool is initialised
    std::vector<zg::Ref<zg::GameObject>> actives;  // handed out, in hand-out order
    FifoQueue<zg::Ref<zg::GameObject>> deactives;  // ready, oldest first

    void InitaPool(zg::GameObject& container, CloneMap& dicClones);
    zg::GameObject* Get(zg::GameObject& container, CloneMap& dicClones);
    void Return(zg::GameObject& go, bool deactive);

private:
    void MakeCopy(zg::GameObject& container, CloneMap& dicClones);
};
