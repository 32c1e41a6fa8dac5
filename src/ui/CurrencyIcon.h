#pragma once
// One flying currency icon of a panel's burst: it glides, leg by leg, from where it stands to a
// point of its canvas. The tweens drive progress 0..1 and the icon places itself, so each leg
// starts from wherever the icon is when that leg begins.
#include "platform/component.h"
#include "platform/math.h"

class CurrencyIcon : public zg::Component {
public:
    void BeginLeg(zg::Vec2 to);
    void Place(float progress);

private:
    zg::Vec2 from_{0, 0};
    zg::Vec2 to_{0, 0};
};
