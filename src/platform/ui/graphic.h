#pragma once
// Something the UI draws: a colour, and whether a finger on it counts as touching the UI. A
// disabled Graphic is neither drawn nor hit; its alpha does not matter to the hit test, so a
// clear full-screen image still blocks touches to the scene below. An object has one Graphic;
// the hit test and the renderer use the first.
#include "platform/component.h"
#include "platform/math.h"

namespace zg {

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void set_alpha(float a) { color_.a = a; }
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool on) { raycast_target_ = on; }

    // Derived graphics that override it call this first.
    void awake() override;

protected:
    explicit Graphic(bool raycast_target) : raycast_target_(raycast_target) {}

private:
    Color color_ = Color::white();
    bool raycast_target_;
};

}  // namespace zg
