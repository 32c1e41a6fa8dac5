#pragma once
// A floor plate of the track: stepping on it runs its actions; it dips and lights up for 2 s.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "runner/Run_Action.h"

namespace zg {
class MeshRenderer;
}

class Run_Switch : public zg::Component {
public:
    static constexpr float kDip = 0.1f;
    static constexpr float kRestoreSeconds = 2.0f;
    static inline const zg::Color _orange{0.9f, 0.5f, 0.1f, 1.0f};
    static inline const zg::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static inline const zg::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};

    zg::Ref<zg::MeshRenderer> mesh;
    Run_ActionList onPick;
    bool danger = false;
    zg::Vec3 _init{0};

    void OnPick();
    void start() override;
    void on_trigger_enter(zg::Collider& other) override;

private:
    zg::Color RestColor() const { return danger ? _orange : kGreen; }
};
