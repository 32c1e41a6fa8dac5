#pragma once
// GLSL ES 3.00 sources of the mesh feature.
//
// Per instance: the object's world matrix as three rows (an affine 3 x 4), its colour, and
// params = (weight of the vertex colours, outline width in pixels, unused, unused).
// Lighting is per vertex (Lambert from one directional light plus ambient), which suits flat
// low-poly shapes and keeps the software rasteriser's fragment work small; fog is per fragment so
// that it stays right on large triangles that cross its start or end.

namespace zg::mesh_shaders {

inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 i_row0;
layout(location = 4) in vec4 i_row1;
layout(location = 5) in vec4 i_row2;
layout(location = 6) in vec4 i_color;
layout(location = 7) in vec4 i_params;
uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
uniform vec3 u_camera_forward;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
out vec4 v_color;
out highp float v_depth;
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p));
    // The inverse transpose of rotation times scale is the same matrix with each axis divided by
    // its squared length.
    vec3 c0 = vec3(i_row0.x, i_row1.x, i_row2.x);
    vec3 c1 = vec3(i_row0.y, i_row1.y, i_row2.y);
    vec3 c2 = vec3(i_row0.z, i_row1.z, i_row2.z);
    vec3 n = a_normal / max(vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2)), vec3(1e-12));
    vec3 wn = normalize(vec3(dot(i_row0.xyz, n), dot(i_row1.xyz, n), dot(i_row2.xyz, n)));
    vec4 base = i_color * mix(vec4(1.0), a_color, i_params.x);
    float diffuse = max(dot(wn, u_to_light), 0.0);
    v_color = vec4(base.rgb * (u_ambient + u_light_color * diffuse), base.a);
    v_depth = dot(world - u_camera_position, u_camera_forward);
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec4 v_color;
in float v_depth;
uniform vec2 u_fog;  // share of the surface left visible = clamp(depth * x + y)
uniform vec3 u_fog_color;
out vec4 o_color;
void main() {
    float visible = clamp(v_depth * u_fog.x + u_fog.y, 0.0, 1.0);
    o_color = vec4(mix(u_fog_color, clamp(v_color.rgb, 0.0, 1.0), visible), v_color.a);
}
)";

// The outline's band: the object's own triangles pushed outwards on the screen, away from the
// object's origin, by the width in pixels. Convex shapes (all the primitives) grow evenly.
inline constexpr const char* kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_row0;
layout(location = 4) in vec4 i_row1;
layout(location = 5) in vec4 i_row2;
layout(location = 6) in vec4 i_color;
layout(location = 7) in vec4 i_params;
uniform mat4 u_view_projection;
uniform vec2 u_pixel_to_ndc;
uniform float u_expand;  // 0 marks the silhouette, 1 draws the band
out vec4 v_color;
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p));
    vec4 clip = u_view_projection * vec4(world, 1.0);
    vec4 origin = u_view_projection * vec4(i_row0.w, i_row1.w, i_row2.w, 1.0);
    vec2 away = (clip.xy / clip.w - origin.xy / origin.w) / u_pixel_to_ndc;
    float len = length(away);
    if (len > 1e-4 && origin.w > 0.0)
        clip.xy += away / len * (i_params.y * u_expand) * u_pixel_to_ndc * clip.w;
    gl_Position = clip;
    v_color = i_color;
}
)";

inline constexpr const char* kOutlineFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

}  // namespace zg::mesh_shaders
