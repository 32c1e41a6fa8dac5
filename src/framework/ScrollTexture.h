#pragma once
// Scrolls the texture of its object's line renderer (the laser beam) at scrollSpeedX texture
// widths per second of game time.
#include "platform/component.h"
#include "platform/object.h"

namespace zg {
class LineRenderer;
}

class ScrollTexture : public zg::Component {
public:
    float ScrollSpeedX() const { return scrollSpeedX; }
    void ScrollSpeedX(float speed) { scrollSpeedX = speed; }

    void start() override;
    void update() override;

private:
    float scrollSpeedX = 0.5f;
    zg::Ref<zg::LineRenderer> lineRenderer;
};
