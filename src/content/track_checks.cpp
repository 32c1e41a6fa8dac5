/*
 * Tests a parsed track against the layout rules and reports a broken one by failing the reader.
 * check_track wraps the reader and the track in a TrackChecks and runs it once: floors and walls
 * first, then start and finish, then what is placed on the floor, then gate rows and devices. The
 * checks share the reader's state and stop once it has failed, so the order of the calls decides
 * which fault is reported first. Placement rests on track_floor_under, which scans the floor
 * pieces for the one below a point.
 */
#include "content/track_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using Path = std::string;

constexpr float kTolerance = 0.05f;  // how near a floor's top something standing on it must be
constexpr float kKeyHover = 3.0f;    // keys may float this far above the floor
constexpr float kRowDepth = 0.01f;   // gates closer in depth than this are one row (the runner's rule)
// Measured in z from the start to the centre of the finish, not to its near face.
constexpr float kMinRunLength = 20.0f;

// "%g" drops trailing zeros, so 35.0f reads "35" in a message and 2.5f reads "2.5".
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string point_text(const zg::Vec3& p) { return "(" + num(p.x) + ", " + num(p.y) + ", " + num(p.z) + ")"; }

// A piece's pos is the centre of its box, so a floor at y -0.5 with height 1 has its top at 0.
float top_of(const TrackPiece& p) { return p.pos.y + p.size.y / 2; }
// Also counted from the centre: a device at z 40 with depth 10 runs from 35 to 45.
float near_z(const TrackDevice& d) { return d.pos.z - d.size.z / 2; }
float far_z(const TrackDevice& d) { return d.pos.z + d.size.z / 2; }

// Looks at the footprint only; height is left to the caller. The tolerance widens each edge, so a
// floor 12 wide centred on x 0 covers x up to 6.05.
bool covers(const zg::Vec3& pos, const zg::Vec3& size, float x, float z) {
    return std::abs(x - pos.x) <= size.x / 2 + kTolerance && std::abs(z - pos.z) <= size.z / 2 + kTolerance;
}

// Holds references only, so the reader and the track must outlive it; check_track uses it as a
// temporary within one call.
class TrackChecks {
public:
    TrackChecks(ContentReader& r, const TrackFile& t) : r_(r), t_(t) {}

    void run() {
        check_pieces();
        stands("start", t_.start, 0);
        if (!t_.data.forward && r_.ok()) {
            // The spawn point keeps the start's height, so a floor that lies higher than the start
            // does not count. With the start at z 0 the floor must reach z -35.
            const zg::Vec3 spawn = t_.start - zg::Vec3(0, 0, kTrackChaseDistance);
            if (!track_floor_under(t_, spawn)) {
                r_.fail("start", "a backward track's floor must reach " + num(kTrackChaseDistance) +
                                     " units behind the start, where the chasers appear (z = " + num(spawn.z) + ")");
            }
        }
        // Comes before the placed things because reach_z measures them against the finish; a
        // misplaced finish is then reported itself, not as a gate standing beyond it.
        check_finish();
        for (size_t i = 0; i < t_.data.localObjOnMap.size(); ++i)
            placed(ContentReader::element("localObjOnMap", i), t_.data.localObjOnMap[i].localPos, 0);
        check_backward_figures();
        for (size_t i = 0; i < t_.data.boards.size(); ++i)
            placed(ContentReader::element("boards", i), t_.data.boards[i].localPos, 0);
        // Keys, like fences, are stored relative to the obstacle parent, so the point is converted
        // before it is compared with floors and the start. Recruits, enemies and gates are
        // compared as they are.
        for (size_t i = 0; i < t_.data.keys.size(); ++i)
            placed(ContentReader::element("keys", i), track_obstacle_point(t_, t_.data.keys[i].localPos), kKeyHover);
        for (size_t i = 0; i < t_.data.fences.size(); ++i)
            placed(ContentReader::element("fences", i), track_obstacle_point(t_, t_.data.fences[i].localPos), 0);
        check_rows();
        check_devices();
    }

private:
    Path field(const Path& path, const char* name) const { return ContentReader::child(path, name); }

    // Something that stands on the floor: over one, at its top (or up to `hover` above it).
    void stands(const Path& path, const zg::Vec3& p, float hover) {
        // Keeps the first failure: callers may chain several placements without testing the reader
        // between them.
        if (!r_.ok()) return;
        // Floors above the point are not considered, so something sunk into a floor with nothing
        // below it is reported as standing over no floor. With a floor top at 0 and a hover of 3,
        // y may be up to 3.05.
        const auto floor = track_floor_under(t_, p);
        if (!floor) {
            r_.fail(path, point_text(p) + " stands over no floor");
        } else if (p.y > *floor + hover + kTolerance) {
            r_.fail(path, "y " + num(p.y) + " floats above the floor under it (its top is at " + num(*floor) + ")");
        }
    }

    // A gate, recruit, enemy, key or fence: on the floor, inside the playable width, where the
    // squad can reach it.
    void placed(const Path& path, const zg::Vec3& p, float hover) {
        const Path where = field(path, "pos");
        stands(where, p, hover);
        // The point may just have failed the floor test, and one fault for a field is enough.
        if (!r_.ok()) return;
        if (std::abs(p.x) > kTrackPlayableHalfWidth) {
            r_.fail(where, "x " + num(p.x) + " is outside the playable width (" + num(-kTrackPlayableHalfWidth) +
                               " to " + num(kTrackPlayableHalfWidth) + ")");
        } else if (p.z < t_.start.z) {
            // The bounds in z are exact and inclusive: standing level with the start or with
            // reach_z is accepted.
            r_.fail(where, "z " + num(p.z) + " is behind the start (z " + num(t_.start.z) + ")");
        } else if (p.z > reach_z()) {
            r_.fail(where, "z " + num(p.z) + " is beyond the " + (t_.data.forward ? "finish (z " : "last stand (z ") +
                               num(reach_z()) + ")");
        }
    }

    // How far the squad gets: the finish on a forward track; on a backward one the last stand,
    // which it moves to from the finish, so what stands on the way joins the stand.
    float reach_z() const {
        // The last stand may lie on either side of the finish, so the farther one counts: a finish
        // at z 100 with posCenter at z 110 lets things stand up to 110.
        return t_.data.forward ? t_.finish.pos.z : std::max(t_.finish.pos.z, t_.finish.posCenter.z);
    }

    // The final wave of a backward track keeps the oldest live enemies, the ones standing on the
    // track: one the squad went past never comes to the stand, which then waits until the
    // members' bullets have worn down its hundred points of health, minutes.
    void check_backward_figures() {
        if (t_.data.forward) return;
        for (size_t i = 0; i < t_.data.localObjOnMap.size() && r_.ok(); ++i) {
            // In this list the calculator tells the two sorts of figure apart: read_standing
            // stores a recruit as Addition and an enemy as Subtraction, so recruits are passed
            // over here.
            if (t_.data.localObjOnMap[i].calculator != Calculator::Subtraction) continue;
            r_.fail(field(ContentReader::element("localObjOnMap", i), "kind"),
                    "a backward track holds no standing enemy: one the squad leaves behind stays for the final "
                    "wave and never comes to the last stand");
        }
    }

    void check_pieces() {
        if (!r_.ok()) return;
        bool floor = false, left = false, right = false;
        for (const TrackPiece& p : t_.pieces) {
            if (p.kind == TrackPieceKind::Floor) floor = true;
            if (p.kind != TrackPieceKind::Wall) continue;
            // A wall counts for a side only when its whole width lies there. One centred on x -7
            // and 1 wide ends at -6.5 and bounds the left; one that crosses x 0 bounds neither
            // side.
            left = left || p.pos.x + p.size.x / 2 <= 0;
            right = right || p.pos.x - p.size.x / 2 >= 0;
        }
        if (!floor) {
            r_.fail("pieces", "holds no floor");
        } else if (!left || !right) {
            // When both sides are open the left one is named, and the right one comes up once the
            // left has its wall.
            r_.fail("pieces",
                    std::string("no wall bounds the squad on the ") + (left ? "right (x > 0)" : "left (x < 0)"));
        }
    }

    void check_finish() {
        if (!r_.ok()) return;
        // finish.pos is the centre of the finish box, so half the height is taken off to test its
        // foot: a finish 4 high at y 2 stands on a floor whose top is at 0.
        stands("finish.pos", t_.finish.pos - zg::Vec3(0, t_.finish.size.y / 2, 0), 0);
        if (r_.ok() && t_.finish.pos.z < t_.start.z + kMinRunLength) {
            r_.fail("finish.pos", "z " + num(t_.finish.pos.z) + " is less than " + num(kMinRunLength) +
                                      " beyond the start (z " + num(t_.start.z) + ")");
        }
        stands("finish.posCenter", t_.finish.posCenter, 0);
    }

    void check_rows() {
        const auto& boards = t_.data.boards;
        // Index of the first gate of the row being walked. The loop starts at the second gate, so
        // an empty list or a single gate passes.
        size_t row_start = 0;
        for (size_t i = 1; i < boards.size() && r_.ok(); ++i) {
            const InforObject& b = boards[i];
            const Path where = field(ContentReader::element("boards", i), "pos");
            if (std::abs(b.localPos.z - boards[i - 1].localPos.z) < kRowDepth) {
                // Gate i is at the depth of its predecessor, so a distance of 2 from row_start
                // makes it the third: with three gates at z 50, i is 2 and row_start is still 0.
                if (i - row_start >= 2) {
                    r_.fail(where,
                            "a row holds two gates at most (of three, taking the last would leave the first "
                            "standing); boards[" +
                                std::to_string(row_start) + "] begins this row");
                } else if (std::abs(b.localPos.x - boards[i - 1].localPos.x) < kTrackGateSpacing) {
                    // Exactly the spacing is enough: gates at x -2 and x 2 are 4 apart and pass.
                    r_.fail(where, "less than " + num(kTrackGateSpacing) + " across from boards[" +
                                       std::to_string(i - 1) + "] beside it");
                }
                // The row goes on, so row_start must stay where it is for the count of the next
                // gate.
                continue;
            }
            row_start = i;
            // A new depth must not have been used before. The gate just before is skipped because
            // it was compared above. Depths 50, 80, 50 fail at the third gate, which matches
            // boards[0].
            for (size_t k = 0; k + 1 < i; ++k) {
                if (std::abs(b.localPos.z - boards[k].localPos.z) < kRowDepth) {
                    r_.fail(where, "at the depth of boards[" + std::to_string(k) +
                                       "], so it must be listed next to it (a row's gates are consecutive)");
                    // Leaves both loops, so the message names the earliest gate at that depth.
                    return;
                }
            }
        }
    }

    // The devices whose actions call `call` on device `index`.
    std::vector<size_t> callers(size_t index, TrackCall call) const {
        std::vector<size_t> out;
        for (size_t i = 0; i < t_.devices.size(); ++i) {
            for (const TrackAction& a : t_.devices[i].actions) {
                // The kind must be tested with the index, since keys and fences are numbered in
                // lists of their own and key 0 is not device 0. A device that makes the same call
                // twice is listed twice, which the callers of this method tolerate.
                if (a.target == TrackTargetKind::Device && static_cast<size_t>(a.index) == index && a.call == call)
                    out.push_back(i);
            }
        }
        return out;
    }

    void check_devices() {
        for (size_t i = 0; i < t_.devices.size() && r_.ok(); ++i) {
            const TrackDevice& d = t_.devices[i];
            const Path path = ContentReader::element("devices", i);
            switch (d.kind) {
                case TrackDeviceKind::Bridge: check_bridge(i, path); break;
                case TrackDeviceKind::Bomb:
                    if (d.lotOf && !d.half) {
                        // RemoveA counts as firing the bomb just as Explosive does; one caller of
                        // either is enough.
                        r_.fail(field(path, "lotOf"), "takes one more of half the squad; without half it does nothing");
                    } else if (callers(i, TrackCall::Explosive).empty() && callers(i, TrackCall::RemoveA).empty()) {
                        r_.fail(path, "the bomb \"" + d.id + "\" is fired by no trigger or switch (Explosive)");
                    } else {
                        check_fired_once(i);
                    }
                    break;
                case TrackDeviceKind::Ramp: check_ramp(d, path); break;
                default: break;
            }
        }
    }

    // A trigger on anything but the squad's body fires once for every member or figure that
    // enters, so a bomb would take its share again and again.
    void check_fired_once(size_t bomb) {
        for (const TrackCall call : {TrackCall::Explosive, TrackCall::RemoveA}) {
            for (const size_t caller : callers(bomb, call)) {
                const TrackDevice& c = t_.devices[caller];
                // Only triggers are held to this; a switch that fires the bomb passes whatever its
                // tagCompare holds.
                if (c.kind == TrackDeviceKind::Trigger && c.tagCompare != "Player") {
                    r_.fail(ContentReader::child(ContentReader::element("devices", caller), "tagCompare"),
                            "\"" + c.tagCompare + "\" fires once for each that enters, so the bomb \"" +
                                t_.devices[bomb].id + "\" would go off again and again; fire it on \"Player\"");
                    return;
                }
            }
        }
    }

    void check_bridge(size_t index, const Path& path) {
        const TrackDevice& bridge = t_.devices[index];
        // Relies on triggerDie being a valid index. resolve_bridge sets it, and parse_track_data
        // runs the checks only when that succeeded.
        const TrackDevice& gap = t_.devices[static_cast<size_t>(bridge.triggerDie)];
        const Path gap_path = field(path, "triggerDie");
        const auto die = callers(index, TrackCall::Die);
        const bool gap_calls_die = std::find(die.begin(), die.end(), static_cast<size_t>(bridge.triggerDie)) !=
                                   die.end();
        if (!gap_calls_die) {
            r_.fail(gap_path, "the trigger \"" + gap.id + "\" does not call Die on the bridge \"" + bridge.id + "\"");
            return;
        }
        // The gap is known to call Die by now, so what is left is to refuse a second device that
        // does.
        for (const size_t caller : die) {
            if (caller != static_cast<size_t>(bridge.triggerDie)) {
                r_.fail(ContentReader::element("devices", caller),
                        "calls Die on the bridge \"" + bridge.id + "\", which only its gap \"" + gap.id + "\" may do");
                return;
            }
        }
        if (gap.tagCompare != "Player") {
            r_.fail(gap_path,
                    "the gap \"" + gap.id + "\" must fire on \"Player\" (the squad), not \"" + gap.tagCompare + "\"");
        } else if (!covers(bridge.pos, bridge.size, gap.pos.x, gap.pos.z)) {
            // Only the gap's centre has to lie over the bridge's footprint; its edges may stick
            // out and its height is not compared.
            r_.fail(gap_path, "the gap \"" + gap.id + "\" lies outside the bridge \"" + bridge.id + "\"");
        }
        if (!r_.ok()) return;
        const auto lowering = callers(index, TrackCall::MergeBridge);
        bool before = false;
        // The whole lowering device must end before the gap begins. A switch at z 30 with depth 4
        // ends at 32, before a gap at z 40 with depth 6 that begins at 37. One such device is
        // enough, and others may lie farther on.
        for (const size_t caller : lowering) before = before || far_z(t_.devices[caller]) < near_z(gap);
        if (!before) {
            r_.fail(path, "nothing before its gap lowers the bridge \"" + bridge.id +
                              "\" (a switch or trigger that calls MergeBridge)");
            return;
        }
        stands(field(path, "posRevive"), bridge.posRevive, 0);
        // A point level with the bridge's far edge is still refused; it has to be past it.
        if (r_.ok() && bridge.posRevive.z <= far_z(bridge)) {
            r_.fail(field(path, "posRevive"),
                    "z " + num(bridge.posRevive.z) + " is not beyond the bridge (z " + num(far_z(bridge)) + ")");
        }
    }

    void check_ramp(const TrackDevice& ramp, const Path& path) {
        const Path where = field(path, "posTo");
        stands(where, ramp.posTo, 0);
        if (!r_.ok()) return;
        // The foot is the underside of the ramp's box: a ramp 2 high centred on y 1 has its foot
        // at 0, so with flyUp it must land above 0 and without it below.
        const float base = ramp.pos.y - ramp.size.y / 2;
        if (ramp.posTo.z <= far_z(ramp)) {
            r_.fail(where, "z " + num(ramp.posTo.z) + " is not beyond the ramp (z " + num(far_z(ramp)) + ")");
        } else if (ramp.flyUp && ramp.posTo.y <= base) {
            // A landing at exactly the height of the foot fails whichever way flyUp is set.
            r_.fail(where, "y " + num(ramp.posTo.y) + " is not above the ramp's foot (y " + num(base) +
                               ") though flyUp is set");
        } else if (!ramp.flyUp && ramp.posTo.y >= base) {
            r_.fail(where, "y " + num(ramp.posTo.y) + " is not below the ramp's foot (y " + num(base) +
                               ") though flyUp is not set");
        }
    }

    ContentReader& r_;
    const TrackFile& t_;
};

}  // namespace

std::optional<float> track_floor_under(const TrackFile& track, const zg::Vec3& point) {
    std::optional<float> best;
    for (const TrackPiece& p : track.pieces) {
        if (p.kind != TrackPieceKind::Floor || !covers(p.pos, p.size, point.x, point.z)) continue;
        const float top = top_of(p);
        // A floor overhead cannot carry the point. With tops at 0 and 4, a point at y 1 gets 0,
        // and one at y 3.97 gets 4 because the tolerance takes up the small difference.
        if (top > point.y + kTolerance) continue;
        if (!best || top > *best) best = top;
    }
    return best;
}

void check_track(ContentReader& r, const TrackFile& track) { TrackChecks(r, track).run(); }
