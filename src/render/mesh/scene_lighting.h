#pragma once
// The frame's camera, light, ambient and fog, set on a lit program. Every lit pass (meshes,
// figures) names these uniforms alike, so one function sets them for any of their uniform sets.
#include <algorithm>

#include "render/gl/gl_functions.h"
#include "render/render_feature.h"

namespace zg {

template <class Uniforms>
void set_scene_lighting(const GlFunctions& gl, const Uniforms& u, const FrameContext& f) {
    gl.UniformMatrix4fv(u.view_projection, 1, GL_FALSE, &f.view_projection[0][0]);
    gl.Uniform3f(u.camera_position, f.camera_position.x, f.camera_position.y, f.camera_position.z);
    gl.Uniform3f(u.camera_forward, f.camera_forward.x, f.camera_forward.y, f.camera_forward.z);
    gl.Uniform3f(u.to_light, f.to_light.x, f.to_light.y, f.to_light.z);
    gl.Uniform3f(u.light_color, f.light_color.x, f.light_color.y, f.light_color.z);
    gl.Uniform3f(u.ambient, f.ambient.x, f.ambient.y, f.ambient.z);
    // Linear fog: visible share = (end - depth) / (end - start).
    if (f.fog.enabled) {
        const float span = std::max(f.fog.end - f.fog.start, 1e-4f);
        gl.Uniform2f(u.fog, -1.0f / span, f.fog.end / span);
    } else {
        gl.Uniform2f(u.fog, 0.0f, 1.0f);
    }
    gl.Uniform3f(u.fog_color, f.fog.color.r, f.fog.color.g, f.fog.color.b);
}

}  // namespace zg
