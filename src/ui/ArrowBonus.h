#pragma once
// The arrow of the result popup's bonus panel. While shown it sweeps to and fro over the row of
// multiplier boxes (a linear ping-pong of its x); after each frame's tweens it finds the box under
// its tip, and on coming over a new one takes that box's multiplier and calls onChangeBonus.
//
// The tip is the arrow's pivot: the boxes sit side by side, so it is over exactly one of them
// or, past either end, over none (the last box stays taken).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class BoxRW;

class ArrowBonus : public zg::Component {
public:
    // Set with the screen layout: the boxes, and the x range of the sweep (anchored x of the
    // arrow at either end) with the seconds of one way.
    std::vector<zg::Ref<BoxRW>> boxes;
    float sweep_from_x = -400.0f;
    float sweep_to_x = 400.0f;
    float sweep_seconds = 1.6f;

    int32_t bonus = 0;
    std::function<void()> onChangeBonus;

    // The box under the tip as last seen, -1 for none.
    int32_t current_box() const { return current_box_; }

    void on_enable() override;
    void on_disable() override;
    void late_update() override;

private:
    int32_t BoxUnderTip() const;

    int32_t current_box_ = -1;
};
