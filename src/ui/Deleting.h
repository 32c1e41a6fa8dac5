#pragma once
// The delete zone of the home screen: reports whether the finger is over it while a unit is
// dragged, and turns red meanwhile. Leaving counts one frame late, so a drag released in the
// frame the finger slipped off the zone still lands in it.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/sequence.h"
#include "platform/ui/pointer_handler.h"

class Deleting : public zg::Component, public zg::PointerHandler {
public:
    static inline bool holding = false;

    static constexpr zg::Color kOverColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr zg::Color kIdleColor{1.0f, 1.0f, 1.0f, 1.0f};

    void on_pointer_enter(const zg::PointerEvent& e) override;
    void on_pointer_exit(const zg::PointerEvent& e) override;
    void on_disable() override;

private:
    zg::Sequence IELeave();
    void Release();
    void Tint(const zg::Color& color);

    zg::SequenceHandle ieLeave;
};
