#pragma once
// What a frame draws, as items from every render feature, sorted once so that each pass runs in
// order and, inside a pass, items that share state sit together.
//
// An item's key: pass (4 bits) | order (48 bits) | feature (12 bits). The order is the feature's:
// its batching state in the opaque passes, the distance (far first) in the transparent pass, the
// hierarchy sequence in the overlay. The renderer hands each run of consecutive items of one
// feature and one pass back to that feature to draw.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zg {

// In drawing order.
enum class RenderPass : uint8_t {
    Opaque = 0,       // 3D meshes, characters: depth tested and written
    Transparent = 1,  // 3D with alpha, particles, lines: depth tested, far to near
    Outline = 2,      // bands around highlighted objects, over the 3D picture
    Overlay = 3,      // the UI, in hierarchy order, over everything
};
constexpr int kRenderPassCount = 4;

struct DrawItem {
    uint64_t key = 0;
    uint32_t index = 0;  // the feature's own record for this item

    RenderPass pass() const { return static_cast<RenderPass>(key >> 60); }
    uint16_t feature() const { return static_cast<uint16_t>(key & 0xfff); }
    uint64_t order() const { return (key >> 12) & ((uint64_t(1) << 48) - 1); }
};

class DrawList {
public:
    static constexpr uint64_t kOrderMask = (uint64_t(1) << 48) - 1;

    void clear() { items_.clear(); }
    void add(RenderPass pass, uint16_t feature, uint64_t order, uint32_t index) {
        items_.push_back({uint64_t(pass) << 60 | (order & kOrderMask) << 12 | (feature & 0xfffu), index});
    }
    // Ties keep the order items were added in, so a frame sorts the same every time.
    void sort() {
        std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.key != b.key ? a.key < b.key : a.index < b.index;
        });
    }
    const std::vector<DrawItem>& items() const { return items_; }

    // Transparent order for a distance in front of the camera: farther sorts first.
    static uint64_t far_first(float distance) {
        if (!(distance > 0)) distance = 0;
        uint32_t bits;
        std::memcpy(&bits, &distance, sizeof bits);  // positive floats order like their bits
        return uint64_t(~bits) << 16;
    }

private:
    std::vector<DrawItem> items_;
};

}  // namespace zg
