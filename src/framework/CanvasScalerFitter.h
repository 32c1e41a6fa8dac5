#pragma once
// On a canvas: tall screens (height / width of at least 1.78) fit the reference width, the
// others the reference height, so the layout never spills off the sides.
#include "platform/component.h"

class CanvasScalerFitter : public zg::Component {
public:
    static constexpr float kTallRatio = 1.78f;
    // 0 (match the width) or 1 (match the height) for a screen of the given pixels.
    static float MatchFor(int width, int height);
    void start() override;
};
