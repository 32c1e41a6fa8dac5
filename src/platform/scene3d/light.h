#pragma once
// The sun of a scene: a directional light shining along its object's +Z (forward). The renderer
// uses the first enabled light; with none, surfaces get the ambient colour alone.
#include "platform/component.h"
#include "platform/math.h"

namespace zg {

class Light final : public Component {
public:
    explicit Light(const Color& color = Color::white(), float intensity = 1.0f)
        : color_(color), intensity_(intensity) {}

    // The light the scene is lit by: the first enabled one, or nullptr.
    static Light* main(const Engine& engine);

    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void set_intensity(float i) { intensity_ = i < 0 ? 0 : i; }
    // World direction the light travels in.
    Vec3 direction() const;

private:
    void on_enable() override;
    void on_disable() override;

    Color color_;
    float intensity_;
};

}  // namespace zg
