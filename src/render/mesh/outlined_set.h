#pragma once
// Which drawn components an Outline covers this frame. Outlines are few (the one held unit), so
// each one's subtree is searched once per frame instead of every drawn component walking its
// parents; lookups are a binary search. Steady frames reuse the storage.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene3d/outline.h"

namespace zg {

template <class T>
class OutlinedSet {
public:
    void collect(const Engine& engine) {
        entries_.clear();
        for (const Outline* o : Outline::all(engine)) {
            scratch_.clear();
            o->game_object().get_components_in_children<T>(scratch_);
            for (const T* t : scratch_) entries_.emplace_back(t, o);
        }
        std::sort(entries_.begin(), entries_.end());
    }
    void clear() { entries_.clear(); }
    // The outline covering `t`, or nullptr.
    const Outline* outline_of(const T* t) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), t,
                                   [](const auto& e, const T* k) { return e.first < k; });
        return it != entries_.end() && it->first == t ? it->second : nullptr;
    }

private:
    std::vector<std::pair<const T*, const Outline*>> entries_;
    std::vector<T*> scratch_;
};

}  // namespace zg
