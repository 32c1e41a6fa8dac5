#include "battle/HpFill.h"

#include <algorithm>

#include "platform/game_object.h"

void HpFill::set_fill_amount(float amount) {
    fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
    apply();
}

void HpFill::apply() {
    zg::Transform& t = transform();
    // Never a zero scale: the box keeps a valid transform at an empty bar.
    const float w = std::max(width * fill_amount_, 1e-4f);
    t.set_local_scale({w, thickness, thickness});
    zg::Vec3 p = t.local_position();
    p.x = -0.5f * width + 0.5f * w;
    t.set_local_position(p);
}
