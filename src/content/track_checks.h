#pragma once
// The rules a track must meet beyond its fields being well formed: what stands on the track
// stands on its floor inside the playable width, between the start and the finish; gates of a
// row are listed together; a bridge has its gap and a device that lowers it before the gap; a
// bomb is fired by something; a ramp lands on a floor. The first broken rule is reported through
// the reader, naming the field (docs/content.md lists them).
#include <optional>

#include "content/content_json.h"
#include "content/track_file.h"

// Half the width across which gates, recruits, enemies, keys and fences may stand.
inline constexpr float kTrackPlayableHalfWidth = 6.0f;
// Gates side by side are at least this far apart, centre to centre, so their panels do not overlap.
inline constexpr float kTrackGateSpacing = 4.0f;
// How far behind the squad chasers appear on a backward track.
inline constexpr float kTrackChaseDistance = 35.0f;

void check_track(ContentReader& r, const TrackFile& track);

// The top of the highest floor under (x, z) that is not above y (with a small tolerance), or
// nothing when no floor is under it.
std::optional<float> track_floor_under(const TrackFile& track, const zg::Vec3& point);
