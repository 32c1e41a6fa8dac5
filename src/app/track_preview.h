#pragma once
// `zorblin --track-preview N FILE.png`: a runner track drawn from above, for whoever authors
// tracks. The track runs up each column and on into the next: floor and walls in their colours,
// gates with their labels, recruits, enemies, hazards and devices in the colours of the legend,
// the start and the finish, and every action of a trigger or switch as a line to what it calls.
#include <cstddef>
#include <string>

#include "app/preview_canvas.h"
#include "content/track_file.h"
#include "render/text/font_face.h"

namespace zg {

// The legend's band at the foot of the picture.
inline constexpr int kTrackPreviewLegendHeight = 64;
inline constexpr const char* kTrackPreviewFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

PreviewCanvas draw_track_preview(const TrackFile& track, size_t index, const FontFace& font);

// Draws track `index` and writes it to `png_path`; false with `error` set when the file cannot be
// written.
bool write_track_preview(const TrackFile& track, size_t index, const std::string& png_path, std::string& error);

}  // namespace zg
