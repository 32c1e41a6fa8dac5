#pragma once
// A scene component that exists once and survives scene loads: the first one stores itself and
// moves its object to the persistent roots; any later one destroys its whole scene object.
#include "framework/EventBehaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"

template <class T>
class SingletonDontDestroy : public EventBehaviour {
public:
    // The live instance, or nullptr.
    static T* Instance() {
        T* t = instance_.get();
        return t && !t->destroy_pending() && !t->game_object().destroy_pending() ? t : nullptr;
    }

    void awake() override {
        if (T* live = Instance(); live && live != static_cast<T*>(this)) {
            engine().destroy(&game_object());
            return;
        }
        instance_ = static_cast<T*>(this);
        game_object().dont_destroy_on_load();
    }

private:
    static inline zg::Ref<T> instance_;
};
