// A runner track file's parser on any bytes: it never crashes or throws, and it either fills the
// track whole, every link between its devices pointing at something of the right kind, or leaves
// it as it was with one line naming the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/track_data_loader.h"
#include "fuzz_support.h"

namespace {

using zg::fuzz::require;

// Runs after a parse that gave no error. Indexes of three kinds meet here: bridge, triggerDie and
// device actions count into t.devices, key actions into t.data.keys and fence actions into
// t.data.fences.
void check_links(const TrackFile& t) {
    // The sign is tested before the cast, since -1 turned into size_t would be a huge number. A
    // link of -1 therefore fails wherever this test stands alone.
    const auto device = [&](int32_t i) { return i >= 0 && static_cast<size_t>(i) < t.devices.size(); };
    require(t.key_ids.size() == t.data.keys.size() && t.fence_ids.size() == t.data.fences.size(),
            "an id slot for every key and fence");
    // -1 stands for a track without a bridge. For other values the range test comes first in the
    // && chain, so a bad index is not used to read the list.
    require(t.bridge == -1 ||
                (device(t.bridge) && t.devices[static_cast<size_t>(t.bridge)].kind == TrackDeviceKind::Bridge),
            "the bridge index names a bridge");
    for (const TrackDevice& d : t.devices) {
        if (d.kind == TrackDeviceKind::Bridge) {
            // Unlike the track's bridge index, triggerDie has no "none" value: a bridge with -1
            // here fails.
            require(device(d.triggerDie) &&
                        t.devices[static_cast<size_t>(d.triggerDie)].kind == TrackDeviceKind::Trigger,
                    "a bridge's gap is a trigger");
        }
        for (const TrackAction& a : d.actions) {
            switch (a.target) {
                case TrackTargetKind::Key:
                    require(a.index >= 0 && static_cast<size_t>(a.index) < t.data.keys.size() &&
                                a.call == TrackCall::DropKey,
                            "a key's action drops it");
                    break;
                case TrackTargetKind::Fence:
                    require(a.index >= 0 && static_cast<size_t>(a.index) < t.data.fences.size() &&
                                a.call == TrackCall::Flicker,
                            "a fence's action flickers it");
                    break;
                case TrackTargetKind::Device: {
                    require(device(a.index), "an action names a device");
                    const TrackDeviceKind k = t.devices[static_cast<size_t>(a.index)].kind;
                    const bool bomb = a.call == TrackCall::Explosive || a.call == TrackCall::RemoveA;
                    const bool bridge = a.call == TrackCall::MergeBridge || a.call == TrackCall::Die;
                    // Target and call must match as a pair: Explosive on a Bomb passes, Die on a
                    // Bomb fails, and a Trigger as target fails with either group of calls.
                    require((k == TrackDeviceKind::Bomb && bomb) || (k == TrackDeviceKind::Bridge && bridge),
                            "an action's call is its target's");
                    break;
                }
            }
        }
    }
    for (const InforObject& b : t.data.boards) {
        // Multiplication takes exactly 2, so a gate of times 3 fails, while an Addition of 3
        // passes.
        require(b.count >= 1 && (b.calculator != Calculator::Multiplication || b.count == 2),
                "a gate's operand is in its operation's range");
    }
    for (const InforObject& o : t.data.localObjOnMap) {
        require(o.calculator == Calculator::Addition || o.calculator == Calculator::Subtraction,
                "a standing figure is a recruit or an enemy");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TrackFile track;
    // A mark set before the parse, so that a refused file that still wrote to start.x shows up
    // below.
    track.start = {7, 7, 7};
    const std::string error = parse_track_data(zg::fuzz::text_of(data, size), "data/tracks/track_00.json", track);
    if (error.empty()) {
        check_links(track);
    } else {
        // rfind with position 0 can match only at the start, which makes it a prefix test. A line
        // break at the very end fails too.
        require(error.rfind("data/tracks/track_00.json: ", 0) == 0 && error.find('\n') == std::string::npos,
                "an error is one line naming the file");
        require(track.start.x == 7 && track.devices.empty(), "a refused file leaves the track as it was");
    }
    return 0;
}
