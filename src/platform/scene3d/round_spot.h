#pragma once
// A soft round spot at its object's position, for what is many and small: a shot in flight (a
// glowing dot facing the camera, with a paler core) or the shadow under a runner (a dark disc
// lying on the ground). Spots are drawn unlit and blended, all of a frame in one draw call, so a
// thousand shots cost about what one mesh of a thousand triangles does; spots of one look on one
// spot are drawn once (a crowd standing on one place casts one shadow, not a black hole).
//
// The diameter is in world units times the object's largest scale, so a shrinking tween shrinks
// the spot too. Hidden spots and spots on layers the camera leaves out draw nothing.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zg {

enum class SpotFacing : uint8_t {
    Camera,  // a dot turned to the viewer, brighter at its core
    Ground,  // a disc lying flat (on the object's world XZ plane), even all over
};

class RoundSpot final : public Component {
public:
    explicit RoundSpot(const Color& color = Color::white(), float diameter = 1.0f,
                       SpotFacing facing = SpotFacing::Camera)
        : color_(color), diameter_(diameter), facing_(facing) {}

    // Every enabled spot of the engine, in the order they were enabled.
    static const std::vector<RoundSpot*>& all(const Engine& engine);

    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }
    float diameter() const { return diameter_; }
    void set_diameter(float d) { diameter_ = d < 0 ? 0 : d; }
    SpotFacing facing() const { return facing_; }
    void set_facing(SpotFacing f) { facing_ = f; }
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    int layer() const;

private:
    void on_enable() override;
    void on_disable() override;

    Color color_;
    float diameter_;
    SpotFacing facing_;
    bool visible_ = true;
};

}  // namespace zg
