#pragma once
// One multiplier box of the result popup's bonus panel: an area tagged "reward" that the arrow
// sweeps over.
#include <cstdint>

#include "platform/component.h"

class BoxRW : public zg::Component {
public:
    static constexpr const char* kTag = "reward";

    int32_t RW = 1;

    void awake() override;
};
