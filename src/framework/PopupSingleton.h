#pragma once
// An on-demand popup: Instance() makes it on first use from the template "Popup/" + T's class
// name (T::kPopupName) under the popup canvas, and returns the live one afterwards. A class that
// must outlive scene loads says so with
//     static constexpr ContDestroyOnloadAttribute kContDestroyOnload{true};
// and is placed under UIManagerDontDestroyOnload instead of UIManager.
#include <string>

#include "framework/EventBehaviour.h"
#include "framework/PopupTemplates.h"
#include "framework/UIManager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

struct ContDestroyOnloadAttribute {
    bool isTrue = false;
};

template <class T>
class PopupSingleton : public EventBehaviour {
public:
    // nullptr (logged) when the template, its T component or the canvas is missing.
    static T* Instance() {
        if (T* t = instance.get(); t && !t->game_object().destroy_pending()) return t;
        instance = nullptr;
        const bool persistent = ContDestroyOnload().isTrue;
        zg::Component* canvas = persistent ? static_cast<zg::Component*>(UIManagerDontDestroyOnload::Instance())
                                           : static_cast<zg::Component*>(UIManager::Instance());
        const std::string path = "Popup/" + std::string(T::kPopupName);
        const zg::Prefab* prefab = PopupTemplates::Find(path);
        if (!prefab || !canvas) {
            zg::log_error("popup " + path + (prefab ? ": no popup canvas" : ": no template"));
            return nullptr;
        }
        zg::GameObject* copy = canvas->engine().instantiate(*prefab, &canvas->game_object());
        T* t = copy->get_component<T>();
        if (!t) {
            zg::log_error("popup " + path + ": the template has no " + std::string(T::kPopupName));
            return nullptr;
        }
        copy->transform().set_local_scale(zg::Vec3(1.0f));
        copy->transform().set_local_position(zg::Vec3(0.0f));
        instance = t;
        return t;
    }

protected:
    static inline zg::Ref<T> instance;

private:
    static constexpr ContDestroyOnloadAttribute ContDestroyOnload() {
        if constexpr (requires { T::kContDestroyOnload; })
            return T::kContDestroyOnload;
        else
            return {};
    }
};
