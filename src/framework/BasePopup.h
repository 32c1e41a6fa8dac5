#pragma once
// An on-demand popup with its own opening: Show() activates it, fills its anchor area and scales
// `main` up from 0.67 over 0.33 s; Hide() deactivates it at once. The close button, when set,
// hides it on press.
#include "framework/ButtonEffectLogic.h"
#include "framework/PopupSingleton.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

template <class T>
class BasePopup : public PopupSingleton<T> {
public:
    static constexpr float kShowFromScale = 0.67f;
    static constexpr float kShowSeconds = 0.33f;

    zg::Ref<zg::GameObject> main;
    zg::Ref<ButtonEffectLogic> btnClose;

    void awake() override {
        if (ButtonEffectLogic* b = btnClose.get()) {
            zg::Ref<BasePopup> self(this);
            b->onDown.add([self] {
                if (BasePopup* p = self.get()) p->Hide();
            });
        }
    }

    virtual T* Show() {
        this->game_object().set_active(true);
        if (auto* rect = this->template get_component<zg::RectTransform>()) {
            rect->set_offset_min({0, 0});
            rect->set_offset_max({0, 0});
        }
        if (zg::GameObject* panel = main.get()) {
            panel->transform().set_local_scale(zg::Vec3(kShowFromScale));
            this->engine().tweens().scale(*panel, 1.0f, kShowSeconds);
        }
        return static_cast<T*>(this);
    }
    virtual void Hide() { this->game_object().set_active(false); }
};

// A plain record a popup may be shown with.
template <class T>
class BasePopupData {
public:
    virtual ~BasePopupData() = default;
    virtual void Show() {}
};
