#pragma once
// A picture read back from the GPU: RGBA bytes, rows bottom-up as GL hands them over (flipping is
// left to whoever writes the file, off the frame path).
#include <cassert>
#include <cstdint>
#include <vector>

#include "platform/scene3d/rgba8.h"

namespace zg {

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, bottom row first

    // The pixel at screen position (x, y): origin top-left, y down, like the pointer.
    Rgba8 pixel(int x, int y) const {
        assert(x >= 0 && x < width && y >= 0 && y < height);
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace zg
