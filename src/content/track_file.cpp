/*
 * Rotates a parent-local point by the obstacle parent's angles, then adds its position.
 */
#include "content/track_file.h"

zg::Vec3 track_obstacle_point(const TrackFile& track, const zg::Vec3& local) {
    return track.obstacle_parent.localPos + zg::math::euler(track.obstacle_parent.localAngle) * local;
}
