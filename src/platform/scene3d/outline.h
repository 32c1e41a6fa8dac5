#pragma once
// The outline effect of a highlighted object (one being dragged): while enabled, every renderer on
// its object and below it is drawn with a band of `color`, `width` screen pixels wide, around its
// silhouette. The band shows over whatever is in front, so a held object stays visible.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zg {

class Outline final : public Component {
public:
    explicit Outline(const Color& color = {1.0f, 0.85f, 0.2f, 1.0f}, float width = 4.0f)
        : color_(color), width_(width) {}

    // Every enabled outline of the engine, in the order they were enabled.
    static const std::vector<Outline*>& all(const Engine& engine);

    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }
    // Pixels of the drawn picture.
    float width() const { return width_; }
    void set_width(float w) { width_ = w < 0 ? 0 : w; }

private:
    void on_enable() override;
    void on_disable() override;

    Color color_;
    float width_;
};

}  // namespace zg
