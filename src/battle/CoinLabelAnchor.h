#pragma once
// Holds an enemy's floating coin labels over its head. There is no world-space canvas, so this
// rectangle (on a small screen canvas of its own) follows a world point through the main camera
// every late_update, and scales itself to the camera's canvas units per world unit at that point:
// a label under it that moves its anchored y from 0 to 1 rises one world unit, and a label scale of
// 0.01 reads as a hundredth of a world unit per canvas unit, as on a world-space canvas.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace zg {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace zg

class CoinLabelAnchor : public zg::Component {
public:
    zg::Ref<zg::GameObject> follow;               // the world point the labels start from
    zg::Vec3 offset{0.0f};                        // added to follow's position
    static constexpr float kNearestDepth = 1.0f;  // nearer to the camera than this, nothing shows

    void awake() override;
    void late_update() override;

private:
    zg::Ref<zg::RectTransform> rect_;
    zg::Ref<zg::Canvas> canvas_;
};
