#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/math.h"

namespace zg {

// A colour in 8 bits per channel, as vertex colours and read-back pixels hold it.
struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    static Rgba8 from(const Color& c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }
    static uint8_t to_byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    bool operator==(const Rgba8&) const = default;
};

}  // namespace zg
