#pragma once
// The enabled components of one kind, per engine, in the order they were enabled. The renderer and
// Camera::main read these lists every frame instead of walking the scene.
//
// A component joins in on_enable and leaves in on_disable, which the engine also calls when the
// object is deactivated or destroyed, so a listed pointer is always a live, active component.
#include <algorithm>
#include <utility>
#include <vector>

namespace zg {

class Engine;

template <class T>
class EnabledList {
public:
    static const std::vector<T*>& of(const Engine& engine) {
        if (auto* list = find(engine)) return *list;
        static const std::vector<T*> none;
        return none;
    }

    static void add(const Engine& engine, T* item) {
        if (auto* list = find(engine)) {
            list->push_back(item);
            return;
        }
        entries().push_back({&engine, {item}});
    }

    // Keeps the order of the others, so "the first enabled" stays meaningful. The search runs from
    // the back because scenes are torn down newest first.
    static void remove(const Engine& engine, T* item) {
        auto* list = find(engine);
        if (!list) return;
        auto it = std::find(list->rbegin(), list->rend(), item);
        if (it != list->rend()) list->erase(std::next(it).base());
    }

private:
    // An entry outlives its engine, but only empty (every component leaves on teardown), so an
    // engine later built at the same address starts with an empty list; keeping the entry keeps its
    // storage, so toggling objects allocates nothing.
    static std::vector<std::pair<const Engine*, std::vector<T*>>>& entries() {
        static std::vector<std::pair<const Engine*, std::vector<T*>>> e;
        return e;
    }
    static std::vector<T*>* find(const Engine& engine) {
        for (auto& e : entries())
            if (e.first == &engine) return &e.second;
        return nullptr;
    }
};

}  // namespace zg
