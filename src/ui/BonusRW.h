#pragma once
// The bonus panel of the result popup: the arrow sweeping over the multiplier boxes, and the
// label with the payout of the box under it (the box's multiplier times the bonus base).
#include <cstdint>

#include "platform/component.h"
#include "platform/object.h"

class ArrowBonus;
namespace zg {
class Text;
}

class BonusRW : public zg::Component {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.1f;

    // Set with the screen layout.
    zg::Ref<zg::Text> txtBonus;
    zg::Ref<ArrowBonus> arrow;

    int64_t reward = 0;

    void awake() override;

private:
    void OnChangeBonus();
};
