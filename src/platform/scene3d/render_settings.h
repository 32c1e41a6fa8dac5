#pragma once
// How a scene looks beyond its lights: the ambient colour and linear distance fog.
//
// The settings belong to the scene, as a phone engine's lighting settings do: they live in a
// component on a scene object (made on demand by of()), so loading another scene starts again
// from the defaults unless that scene sets its own. The renderer reads the first enabled one, or
// the defaults when there is none.
#include "platform/component.h"
#include "platform/math.h"

namespace zg {

// Linear fog on the distance along the camera's forward axis: no fog up to `start`, the fog
// colour alone from `end` on.
struct Fog {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float start = 0.0f;
    float end = 300.0f;
};

class RenderSettings final : public Component {
public:
    static constexpr Color kDefaultAmbient{0.35f, 0.35f, 0.35f, 1.0f};

    // The scene's settings, or nullptr when it has none (the renderer then uses the defaults).
    static RenderSettings* find(const Engine& engine);
    // The scene's settings, made on a new root object "RenderSettings" when there are none.
    // Game code only: the renderer never creates objects.
    static RenderSettings& of(Engine& engine);

    const Color& ambient_color() const { return ambient_; }
    void set_ambient_color(const Color& c) { ambient_ = c; }

    const Fog& fog() const { return fog_; }
    void set_fog(const Fog& fog);
    void set_fog_enabled(bool on) { fog_.enabled = on; }
    void set_fog_color(const Color& c) { fog_.color = c; }
    // Keeps end >= start.
    void set_fog_distances(float start, float end);

private:
    void on_enable() override;
    void on_disable() override;

    Color ambient_ = kDefaultAmbient;
    Fog fog_;
};

}  // namespace zg
