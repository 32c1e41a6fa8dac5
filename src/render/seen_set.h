#pragma once
// What a frame has already drawn, as 64-bit hashes: features skip an item identical to one drawn
// before it (crowd figures, shadows and shots stacked on one spot). Open addressing, cleared each
// frame; it grows with the frame's items and then allocates nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/math.h"

namespace zg {

// FNV-1a over 32-bit words.
struct ItemHash {
    uint64_t value = 1469598103934665603ull;
    void add(uint32_t w) { value = (value ^ w) * 1099511628211ull; }
    void add(float f) {
        uint32_t w;  // the float's bits (memcpy: the browser build's library has no bit_cast)
        std::memcpy(&w, &f, sizeof w);
        add(w);
    }
    void add(const Color& c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
    // Positions within a millimetre are one place.
    void add_place(float v) { add(static_cast<uint32_t>(std::lround(v * 1024.0f))); }
};

class SeenSet {
public:
    void clear() {
        std::fill(slots_.begin(), slots_.end(), 0ull);
        used_ = 0;
    }
    // True the first time `hash` is offered this frame.
    bool first(uint64_t hash) {
        hash |= 1;  // 0 marks an empty slot
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const size_t mask = slots_.size() - 1;
        size_t at = hash & mask;
        while (slots_[at]) {
            if (slots_[at] == hash) return false;
            at = (at + 1) & mask;
        }
        slots_[at] = hash;
        ++used_;
        return true;
    }

private:
    void grow() {
        std::vector<uint64_t> old(std::max<size_t>(256, slots_.size() * 2), 0ull);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (uint64_t k : old)
            if (k) {
                size_t at = k & mask;
                while (slots_[at]) at = (at + 1) & mask;
                slots_[at] = k;
            }
    }
    std::vector<uint64_t> slots_;
    size_t used_ = 0;
};

}  // namespace zg
