#pragma once
// A scene component found on demand: Instance() returns the stored live one, or looks up the
// first active object of class T among the live ones (creation order) and stores it. A live
// instance is one whose object is not destroyed or on its way out; once it is gone the next
// lookup finds the next one, or none.
//
// Creation step: a second object of the class destroys its whole scene object when a live
// instance is already stored (it never stores itself; only the lookup does).
#include <algorithm>
#include <vector>

#include "framework/EventBehaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"

template <class T>
class SingletonBehivour : public EventBehaviour {
public:
    static T* Instance() {
        if (T* live = stored()) return live;
        instance = nullptr;
        for (const zg::Ref<SingletonBehivour>& r : registry()) {
            SingletonBehivour* b = r.get();
            if (!b) continue;
            T* t = static_cast<T*>(b);
            if (usable(*t) && t->game_object().active_in_hierarchy()) {
                instance = t;
                break;
            }
        }
        return instance.get();
    }

    void awake() override {
        if (stored() && stored() != static_cast<T*>(this)) engine().destroy(&game_object());
    }

protected:
    // The registry holds the base: T is not yet constructed while this constructor runs.
    SingletonBehivour() { registry().push_back(zg::Ref<SingletonBehivour>(this)); }
    ~SingletonBehivour() override {
        auto& r = registry();
        // Dead entries (this one, and any whose slot has gone) leave together.
        std::erase_if(r, [this](const zg::Ref<SingletonBehivour>& e) { return !e || e.get() == this; });
    }

    static inline zg::Ref<T> instance;

private:
    static bool usable(const T& t) { return !t.destroy_pending() && !t.game_object().destroy_pending(); }
    static T* stored() {
        T* t = instance.get();
        return t && usable(*t) ? t : nullptr;
    }
    // Every live component of the class, in creation order.
    static std::vector<zg::Ref<SingletonBehivour>>& registry() {
        static std::vector<zg::Ref<SingletonBehivour>> r;
        return r;
    }
};
