#pragma once
// The map bar under the level title: a fill that grows with the level number towards the last
// map, and marks along it (the next maps' locks, the last map's star) that open as the player
// reaches their levels.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace zg {
class Image;
}  // namespace zg

class MapProgress : public zg::Component {
public:
    struct Mark {
        zg::Ref<zg::Image> image;
        int32_t level = 0;               // the level number that opens it
        const char* locked = "lock";     // its sprite before
        const char* reached = "unlock";  // and from that level on
    };

    // Set with the screen layout.
    zg::Ref<zg::Image> fill;
    int32_t first_level = 1, last_level = 33;  // the bar runs from empty to full between them
    std::vector<Mark> marks;

    // Shows the bar for level number `level`.
    void Show(int32_t level);
    // How much of the bar is filled at `level`, 0 to 1.
    float Share(int32_t level) const;
};
