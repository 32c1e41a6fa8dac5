#pragma once
// GLSL ES 3.00 sources of the particle feature: each particle a quad facing the camera, drawn as
// a soft round spot with a paler core, fogged like the surfaces around it.
//
// Per vertex: the quad's corner (-0.5..0.5). Per instance: centre and size, colour.

namespace zg::particle_shaders {

inline constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_centre_size;
layout(location = 2) in vec4 i_color;
uniform mat4 u_view_projection;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_camera_position;
uniform vec3 u_camera_forward;
out vec2 v_spot;
out vec4 v_color;
out highp float v_depth;
void main() {
    vec3 world = i_centre_size.xyz + (u_right * a_corner.x + u_up * a_corner.y) * i_centre_size.w;
    v_spot = a_corner * 2.0;
    v_color = i_color;
    v_depth = dot(world - u_camera_position, u_camera_forward);
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

inline constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_spot;
in vec4 v_color;
in highp float v_depth;
uniform vec2 u_fog;
uniform vec3 u_fog_color;
out vec4 o_color;
void main() {
    float r2 = dot(v_spot, v_spot);
    if (r2 >= 1.0) discard;
    float core = (1.0 - r2) * (1.0 - r2);
    vec3 rgb = mix(v_color.rgb, vec3(1.0), 0.35 * core);
    float visible = clamp(v_depth * u_fog.x + u_fog.y, 0.0, 1.0);
    o_color = vec4(mix(u_fog_color, rgb, visible), v_color.a * min(1.0, 2.5 * (1.0 - r2)));
}
)";

}  // namespace zg::particle_shaders
