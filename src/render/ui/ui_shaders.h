#pragma once
// GLSL ES 3.00 sources of the UI feature: screen-space triangles with a colour, an atlas sample
// and a rounded-box coverage, alpha blended by the overlay pass.
//
// The coverage is the signed distance to the rounded box, in pixels, turned into half a pixel of
// smoothing on either side of the edge; it antialiases rotated panels and round corners at any
// size without baking a picture per radius. Shapes that need none (glyphs, icons) carry a box far
// larger than themselves, so the fragment stage has no branch: the software rasteriser pays the
// same few operations for every pixel.

namespace zg::ui_shaders {

inline constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec3 a_box;
layout(location = 4) in vec4 a_color;
uniform vec2 u_pixel_to_ndc;
out highp vec2 v_uv;
out highp vec2 v_local;
flat out highp vec3 v_box;
out lowp vec4 v_color;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_box = a_box;
    v_color = a_color;
    gl_Position = vec4(a_position.x * u_pixel_to_ndc.x - 1.0, 1.0 - a_position.y * u_pixel_to_ndc.y, 0.0, 1.0);
}
)";

inline constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_atlas;
in highp vec2 v_uv;
in highp vec2 v_local;
flat in highp vec3 v_box;  // half size less the corner radius (xy), corner radius (z), pixels
in lowp vec4 v_color;
out vec4 o_color;
void main() {
    highp vec2 q = abs(v_local) - v_box.xy;
    highp float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_box.z;
    vec4 c = texture(u_atlas, v_uv) * v_color;
    o_color = vec4(c.rgb, c.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

}  // namespace zg::ui_shaders
