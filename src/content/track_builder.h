#pragma once
// The track templates built from the track files: each a prefab whose builder lays out the
// track's floors and walls, its start, obstacle parent, finish and devices, with their action
// lists wired. The track is laid out so that its finish ends just behind the battle board (the
// board's camera looks away from it), so the survivors walk from the finish to their cells.
//
// Actions that name a key or a fence reach the instance the runner's controller placed for that
// record entry when they run (`Run_LevelController::PlacedKey` / `PlacedFence`): keys and fences
// come from the pools at every build of the track, after the template.
#include <memory>
#include <vector>

#include "content/track_file.h"

namespace zg {
class GameObject;
class Prefab;
}  // namespace zg

// Where the far end of every track (its finish, its last-stand point and props, its last floor)
// lies in z: just behind the board's back row of cells.
inline constexpr float kTrackEndZ = -14.0f;

// The offset of the track root that puts the track's far end at kTrackEndZ.
float track_root_z(const TrackFile& track);

// Builds the track under `root` (the instantiated template's root).
void build_track(zg::GameObject& root, const TrackFile& track);

// The template of one track; it keeps its own copy of the file.
std::shared_ptr<const zg::Prefab> make_track_template(const TrackFile& track, size_t index);
std::vector<std::shared_ptr<const zg::Prefab>> make_track_templates(const std::vector<TrackFile>& tracks);
