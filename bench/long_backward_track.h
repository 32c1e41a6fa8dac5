#pragma once
// The runner benchmarks' track: one straight backward stretch, 4 km long between its walls, so a
// squad runs for minutes without reaching the finish.
#include "content/track_file.h"

inline TrackFile long_backward_track() {
    TrackFile t;
    t.data.forward = false;
    t.pieces.push_back({TrackPieceKind::Floor, {0, -0.25f, 2000}, {12, 0.5f, 4100}, {0.7f, 0.75f, 0.8f, 1}});
    t.pieces.push_back({TrackPieceKind::Wall, {-6.25f, 0.6f, 2000}, {0.5f, 1.2f, 4100}, {0.3f, 0.3f, 0.4f, 1}});
    t.pieces.push_back({TrackPieceKind::Wall, {6.25f, 0.6f, 2000}, {0.5f, 1.2f, 4100}, {0.3f, 0.3f, 0.4f, 1}});
    t.finish.pos = {0, 1, 4000};
    t.finish.size = {12, 2, 2};
    t.finish.posCenter = {0, 0, 4005};
    return t;
}
