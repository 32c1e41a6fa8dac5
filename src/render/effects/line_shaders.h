#pragma once
// GLSL ES 3.00 sources of the line feature. The patterns (line_pattern.h) are drawn here rather
// than read from textures: a beam or a dashed aiming line needs no image, stays sharp at any
// width and scrolls by its texture offset alone.

namespace zg::line_shaders {

inline constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_along_across_pattern;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
uniform vec3 u_camera_forward;
out vec2 v_coord;
flat out int v_pattern;
out vec4 v_color;
out highp float v_depth;
void main() {
    v_coord = a_along_across_pattern.xy;
    v_pattern = int(a_along_across_pattern.z + 0.5);
    v_color = a_color;
    v_depth = dot(a_position - u_camera_position, u_camera_forward);
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// Pattern numbers follow LinePattern: 0 solid, 1 dash, 2 beam, 3 dots, 4 arrows.
inline constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 v_coord;
flat in int v_pattern;
in vec4 v_color;
in float v_depth;
uniform vec2 u_fog;
uniform vec3 u_fog_color;
out vec4 o_color;
void main() {
    float along = v_coord.x;
    float across = abs(v_coord.y);
    float f = fract(along);
    vec3 rgb = v_color.rgb;
    float a = v_color.a * (1.0 - smoothstep(0.8, 1.0, across));
    if (v_pattern == 1) {
        if (f >= 0.5) discard;
    } else if (v_pattern == 2) {
        float core = 1.0 - across;
        float band = 0.7 + 0.3 * sin(6.2831853 * along);
        rgb = mix(rgb * band, vec3(1.0), 0.6 * core * core);
        a *= 0.55 + 0.45 * core;
    } else if (v_pattern == 3) {
        if (length(vec2(2.0 * f - 1.0, across)) > 0.8) discard;
    } else if (v_pattern == 4) {
        if (fract(along - 0.25 * across) >= 0.45) discard;
    }
    float visible = clamp(v_depth * u_fog.x + u_fog.y, 0.0, 1.0);
    o_color = vec4(mix(u_fog_color, clamp(rgb, 0.0, 1.0), visible), a);
}
)";

}  // namespace zg::line_shaders
