#pragma once
// GLSL ES 3.00 sources of the particle feature: each particle and each round spot a quad, its
// corners placed on the CPU (facing the camera, or lying on the ground for a shadow), drawn as a
// soft round spot, with a paler core where the spot glows, fogged like the surfaces around it.
//
// Per vertex: world position and core brightness, the corner's place on the spot (-1..1), colour.

namespace zg::particle_shaders {

inline constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec4 a_world_core;
layout(location = 1) in vec2 a_spot;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
uniform vec3 u_camera_forward;
out vec2 v_spot;
out vec4 v_color;
out float v_core;
out highp float v_depth;
void main() {
    vec3 world = a_world_core.xyz;
    v_spot = a_spot;
    v_color = a_color;
    v_core = a_world_core.w;
    v_depth = dot(world - u_camera_position, u_camera_forward);
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

inline constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_spot;
in vec4 v_color;
in float v_core;
in highp float v_depth;
uniform vec2 u_fog;
uniform vec3 u_fog_color;
out vec4 o_color;
void main() {
    float r2 = dot(v_spot, v_spot);
    if (r2 >= 1.0) discard;
    float core = (1.0 - r2) * (1.0 - r2);
    vec3 rgb = mix(v_color.rgb, vec3(1.0), v_core * core);
    float visible = clamp(v_depth * u_fog.x + u_fog.y, 0.0, 1.0);
    o_color = vec4(mix(u_fog_color, rgb, visible), v_color.a * min(1.0, 2.5 * (1.0 - r2)));
}
)";

}  // namespace zg::particle_shaders
