#pragma once
#include <cstdint>

namespace zg {

// What the last frame cost in GL terms, for the benchmarks and the batching tests.
struct RenderStats {
    uint32_t draw_calls = 0;
    uint32_t instances = 0;  // objects drawn, counting an outlined one again per outline step
    uint32_t triangles = 0;  // submitted, back faces included
    uint32_t culled = 0;     // renderers outside the view
    uint32_t merged = 0;     // crowd figures not drawn: another draws the same pose on the same spot
};

}  // namespace zg
