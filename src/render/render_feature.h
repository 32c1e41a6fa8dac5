#pragma once
// One kind of thing the renderer draws (meshes now; characters, particles, lines and the UI next).
// Each frame the renderer asks every feature to collect its items into the draw list, sorts the
// list, and then hands each run of the feature's items back to draw, with the pass's GL state
// already set (see Renderer::begin_pass): colour mask, depth, culling, blending, stencil test. A
// feature may change any of it within its run; the next run starts from the pass's state again.
#include <algorithm>
#include <span>

#include "platform/math.h"
#include "platform/scene3d/render_settings.h"
#include "render/draw_list.h"

namespace zg {

class Camera;
class Engine;

// What every feature needs to know about the frame being drawn.
struct FrameContext {
    const Engine* engine = nullptr;
    const Camera* camera = nullptr;  // nullptr: no camera, only screen-space passes draw
    int width = 0, height = 0;       // pixels of the target
    Mat4 view{1.0f}, projection{1.0f}, view_projection{1.0f};
    Vec3 camera_position{0}, camera_forward{0, 0, 1};
    uint32_t culling_mask = 0;
    Vec4 frustum[6];  // inward planes (xyz normal of unit length, w offset)
    bool orthographic = false;
    float focal_pixels = 1;  // pixels per world unit at distance 1 (at any distance when orthographic)
    Vec3 to_light{0, 1, 0};  // unit vector towards the light
    Vec3 light_color{0};     // colour times intensity; zero with no light
    Vec3 ambient{0};
    Fog fog;

    // Radius on the screen, in pixels, of a sphere `distance` in front of the camera.
    float projected_radius(float radius, float distance) const {
        return orthographic ? radius * focal_pixels : radius * focal_pixels / std::max(distance, 1e-3f);
    }
    // A world-space sphere at least partly inside the view.
    bool sphere_visible(const Vec3& centre, float radius) const {
        for (const Vec4& p : frustum)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

class RenderFeature {
public:
    virtual ~RenderFeature() = default;
    // Adds this frame's items (`feature_id` goes into each key).
    virtual void collect(const FrameContext& frame, uint16_t feature_id, DrawList& list) = 0;
    // Draws a run of this feature's items, all of one pass, in sorted order.
    virtual void draw(const FrameContext& frame, RenderPass pass, std::span<const DrawItem> items) = 0;
};

}  // namespace zg
