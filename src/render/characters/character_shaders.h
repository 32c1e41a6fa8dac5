#pragma once
// GLSL ES 3.00 vertex stages of the character figures (see character_figure.h). Each instance is
// a figure whose row of u_figures, a float texture, holds its bones (three texels each: the rows
// of the bone's world matrix), its palette (rgb, glow) and its outline (rgb, width). A vertex
// carries its bone and palette slot. The fragment stages are the mesh feature's (fog, flat colour).
//
// Lighting is the mesh feature's: Lambert per vertex from one directional light plus ambient; a
// slot's glow mixes towards its own colour whatever the light (laser lenses, orbs, hostile eyes).

namespace zg::character_shaders {

#define ZG_FIGURE_COMMON                                  \
    "layout(location = 0) in vec3 a_position;\n"          \
    "layout(location = 1) in vec3 a_normal;\n"            \
    "layout(location = 2) in vec4 a_tint;\n"              \
    "layout(location = 3) in vec2 a_bone_slot;\n"         \
    "uniform highp sampler2D u_figures;\n"                \
    "uniform int u_first_row;\n"                          \
    "uniform mat4 u_view_projection;\n"                   \
    "int row() { return u_first_row + gl_InstanceID; }\n" \
    "vec4 texel(int x) { return texelFetch(u_figures, ivec2(x, row()), 0); }\n"

inline constexpr const char* kVertex = "#version 300 es\n" ZG_FIGURE_COMMON R"(
uniform vec3 u_camera_position;
uniform vec3 u_camera_forward;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
out vec4 v_color;
out highp float v_depth;
void main() {
    int bone = int(a_bone_slot.x + 0.5) * 3;
    vec4 r0 = texel(bone), r1 = texel(bone + 1), r2 = texel(bone + 2);
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(r0, p), dot(r1, p), dot(r2, p));
    // The inverse transpose of rotation times scale: each axis divided by its squared length.
    vec3 c0 = vec3(r0.x, r1.x, r2.x), c1 = vec3(r0.y, r1.y, r2.y), c2 = vec3(r0.z, r1.z, r2.z);
    vec3 n = a_normal / max(vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2)), vec3(1e-12));
    vec3 wn = normalize(vec3(dot(r0.xyz, n), dot(r1.xyz, n), dot(r2.xyz, n)));
    vec4 slot = texel(27 + int(a_bone_slot.y + 0.5));
    vec3 base = slot.rgb * a_tint.rgb;
    vec3 lit = base * (u_ambient + u_light_color * max(dot(wn, u_to_light), 0.0));
    v_color = vec4(mix(lit, base, slot.a), 1.0);
    v_depth = dot(world - u_camera_position, u_camera_forward);
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

// The outline band, as the mesh feature draws it: each part pushed outwards on the screen from
// its bone's origin by the width in pixels.
inline constexpr const char* kOutlineVertex = "#version 300 es\n" ZG_FIGURE_COMMON R"(
uniform vec2 u_pixel_to_ndc;
uniform float u_expand;  // 0 marks the silhouette, 1 draws the band
out vec4 v_color;
void main() {
    int bone = int(a_bone_slot.x + 0.5) * 3;
    vec4 r0 = texel(bone), r1 = texel(bone + 1), r2 = texel(bone + 2);
    vec4 p = vec4(a_position, 1.0);
    vec4 clip = u_view_projection * vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
    vec4 origin = u_view_projection * vec4(r0.w, r1.w, r2.w, 1.0);
    vec4 outline = texel(37);
    vec2 away = (clip.xy / clip.w - origin.xy / origin.w) / u_pixel_to_ndc;
    float len = length(away);
    if (len > 1e-4 && origin.w > 0.0)
        clip.xy += away / len * (outline.a * u_expand) * u_pixel_to_ndc * clip.w;
    gl_Position = clip;
    v_color = vec4(outline.rgb, 1.0);
}
)";

#undef ZG_FIGURE_COMMON

}  // namespace zg::character_shaders
