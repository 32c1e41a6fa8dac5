#pragma once
// One runner track as its file under data/tracks/ describes it: the placed-objects record the
// runner controller reads (Run_DataMap) and the template the track scene is built from: its floor
// and walls, the start point, the parent of keys and fences, the finish, and the fixed hazards
// and devices with the action lists that link them. World units, the track root at the origin,
// +z the way the squad runs, x across, y up. The rules a file must meet are in docs/content.md.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "runner/Run_DataMap.h"

enum class TrackPieceKind : int32_t { Floor, Wall };

// A box of the track's geometry: `pos` is its centre, `size` its full extent on each axis.
struct TrackPiece {
    TrackPieceKind kind = TrackPieceKind::Floor;
    zg::Vec3 pos{};
    zg::Vec3 size{};
    zg::Color colour{};
};

// A box of scenery under the finish's last-stand point, shown when the squad gets there.
struct TrackProp {
    zg::Vec3 pos{};  // relative to posCenter
    zg::Vec3 size{};
    zg::Color colour{};
};

struct TrackFinish {
    zg::Vec3 pos{};  // centre of the finish's trigger box (tag "Finish")
    zg::Vec3 size{};
    zg::Vec3 posCenter{};  // where a backward squad makes its last stand, relative to the track root
    std::vector<TrackProp> props;
};

enum class TrackDeviceKind : int32_t { Trigger, Switch, Bridge, Bomb, Obstacle, Ramp };

// The operations an action list may call, each valid on one kind of target.
enum class TrackCall : int32_t { Explosive, RemoveA, MergeBridge, Die, DropKey, Flicker };

// What an action names: a fixed device, or a key or fence of the placed-objects record.
enum class TrackTargetKind : int32_t { Device, Key, Fence };

struct TrackAction {
    TrackTargetKind target = TrackTargetKind::Device;
    int32_t index = 0;  // into `devices`, `data.keys` or `data.fences`
    TrackCall call = TrackCall::Explosive;
};

// A fixed hazard or device of the template. Only the fields of its kind are read.
struct TrackDevice {
    std::string id;
    TrackDeviceKind kind = TrackDeviceKind::Trigger;
    zg::Vec3 pos{};  // centre of its box, relative to the track root
    zg::Vec3 size{};
    zg::Vec3 angle{};  // Euler angles in degrees

    std::string tagCompare;            // trigger: the tag that fires it
    std::vector<TrackAction> actions;  // trigger: onTrigger; switch: onPick
    bool danger = false;               // switch: orange plate
    int32_t triggerDie = -1;           // bridge: the index in `devices` of the trigger in its gap
    zg::Vec3 posRevive{};              // bridge: where a revived squad goes on
    bool half = false;                 // bomb
    bool lotOf = false;                // bomb
    bool explode = true;               // bomb: has an explosion effect
    bool isCollision = false;          // obstacle: harmless
    zg::Vec3 posTo{};                  // ramp: landing point, relative to the track root
    bool flyUp = false;                // ramp
};

struct TrackFile {
    Run_DataMap data;
    zg::Vec3 start{};             // posStart, relative to the track root
    PosAngleObj obstacle_parent;  // parentObs: keys and fences are placed under it
    std::vector<TrackPiece> pieces;
    TrackFinish finish;
    std::vector<TrackDevice> devices;
    int32_t bridge = -1;                 // the index in `devices` of the track's bridge, or -1
    std::vector<std::string> key_ids;    // per entry of data.keys, its id or empty
    std::vector<std::string> fence_ids;  // per entry of data.fences, its id or empty
};

// The obstacle parent's local point in the track root's frame.
zg::Vec3 track_obstacle_point(const TrackFile& track, const zg::Vec3& local);
