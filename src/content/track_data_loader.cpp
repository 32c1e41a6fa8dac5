/*
 * Turns the JSON track files of a folder into TrackFile records in index order. load_tracks checks
 * the file names and loads each file through load_track_data and parse_track_data, where a
 * TrackReader fills the record and check_track then tests the layout. Within a file the lists are
 * read first and names are resolved to indices afterwards, since an action may name something
 * written later. Errors come back as text, with an empty string for success, and the caller's
 * output is replaced only when everything succeeded.
 */
#include "content/track_data_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <system_error>

#include "content/content_file.h"
#include "content/content_json.h"
#include "content/track_checks.h"

namespace {

using json = nlohmann::json;
using Path = std::string;

// Coordinates far beyond any track; what matters inside them the track checks say.
constexpr double kMaxCoordinate = 2000;
// One full turn either way, for each of the three angles.
constexpr double kMaxAngle = 360;
// Keeps every size above zero, so half a size is a real distance in the track checks.
constexpr double kMinSize = 0.01;

// The upper bounds of the lists; a longer list is refused as a whole, not cut short.
constexpr size_t kMaxPieces = 300;
constexpr size_t kMaxDevices = 64;
constexpr size_t kMaxActions = 8;
constexpr size_t kMaxProps = 16;
constexpr size_t kMaxStanding = 200;  // recruits and standing enemies
constexpr size_t kMaxBoards = 64;
constexpr size_t kMaxKeys = 8;
constexpr size_t kMaxFences = 24;

// Bounds and values go into messages through this, so 2000.0 reads "2000" and 0.01 reads "0.01".
std::string number_text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A field written as null is present too, so it is read like a given one and not taken as left
// out.
bool has(const json& obj, const char* name) { return obj.find(name) != obj.end(); }

// The list must hold exactly three numbers, and the same inclusive range applies to each. Nothing
// is returned unless all three pass.
std::optional<zg::Vec3> read_vec3(ContentReader& r, const json& obj, const Path& path, const char* name, double min,
                                  double max) {
    const json* list = r.array(obj, path, name, 3, 3);
    if (!list) return std::nullopt;
    const Path where = ContentReader::child(path, name);
    zg::Vec3 out{};
    for (size_t i = 0; i < 3; ++i) {
        const json& v = (*list)[i];
        const Path at = ContentReader::element(where, i);
        // Has to come before get<double>(), which throws on a value such as a string; this way the
        // fault is reported with its path.
        if (!v.is_number()) {
            r.fail(at, std::string("must be a number, not ") + v.type_name());
            return std::nullopt;
        }
        const double d = v.get<double>();
        // A NaN compares false with both bounds and would slip through them, so isfinite is tested
        // as well.
        if (!std::isfinite(d) || d < min || d > max) {
            r.fail(at, number_text(d) + " is out of range (" + number_text(min) + " to " + number_text(max) + ")");
            return std::nullopt;
        }
        out[static_cast<int>(i)] = static_cast<float>(d);
    }
    return out;
}

std::optional<zg::Vec3> read_pos(ContentReader& r, const json& obj, const Path& path, const char* name) {
    return read_vec3(r, obj, path, name, -kMaxCoordinate, kMaxCoordinate);
}

std::optional<zg::Vec3> read_size(ContentReader& r, const json& obj, const Path& path) {
    return read_vec3(r, obj, path, "size", kMinSize, kMaxCoordinate);
}

// Optional: no rotation when left out.
std::optional<zg::Vec3> read_angle(ContentReader& r, const json& obj, const Path& path) {
    if (!has(obj, "angle")) return zg::Vec3{};
    return read_vec3(r, obj, path, "angle", -kMaxAngle, kMaxAngle);
}

// The value of one hex digit in either case, or -1 for other characters: 'b' gives 'b' - 'a' + 10
// = 11.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<zg::Color> read_colour(ContentReader& r, const json& obj, const Path& path) {
    const auto text = r.text(obj, path, "colour");
    if (!text) return std::nullopt;
    // The length is tested first, so an empty text never has its first character read, and the
    // loop below can index up to 6.
    bool good = text->size() == 7 && (*text)[0] == '#';
    for (size_t i = 1; good && i < 7; ++i) good = hex_digit((*text)[i]) >= 0;
    if (!good) {
        r.fail(ContentReader::child(path, "colour"), "\"" + *text + "\" is not a colour (\"#RRGGBB\", hex digits)");
        return std::nullopt;
    }
    const auto channel = [&](size_t at) {
        // Two digits make a byte, scaled to 0..1. For "#FF8000" the channel at 3 is 8 * 16 + 0 =
        // 128, which gives about 0.502.
        return static_cast<float>(hex_digit((*text)[at]) * 16 + hex_digit((*text)[at + 1])) / 255.0f;
    };
    return zg::Color(channel(1), channel(3), channel(5));
}

// Picks one of `names` by the field's text; the index into `names`.
std::optional<size_t> read_choice(ContentReader& r, const json& obj, const Path& path, const char* name,
                                  std::initializer_list<const char*> names) {
    const auto text = r.text(obj, path, name);
    if (!text) return std::nullopt;
    size_t i = 0;
    std::string listed;
    for (const char* n : names) {
        // The match is exact, case included. Callers cast the index to an enum or look it up in a
        // table, so the order in which they list the names carries meaning.
        if (*text == n) return i;
        // Collects the choices passed so far for the message; it is complete only when no name
        // matched.
        listed += (i ? ", \"" : "\"") + std::string(n) + "\"";
        ++i;
    }
    r.fail(ContentReader::child(path, name), "\"" + *text + "\" is not one of " + listed);
    return std::nullopt;
}

// An id: letters, digits, '_' and '-', 1 to 32 of them.
std::optional<std::string> read_id(ContentReader& r, const json& obj, const Path& path) {
    const auto id = r.text(obj, path, "id");
    if (!id) return std::nullopt;
    // The ranges are spelled out so the answer does not depend on the locale. The length counts
    // bytes, and the bytes of non-ASCII letters are refused.
    const bool good = !id->empty() && id->size() <= 32 && std::all_of(id->begin(), id->end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    if (!good) {
        r.fail(ContentReader::child(path, "id"), "\"" + *id + "\" is not an id (1 to 32 letters, digits, '_' or '-')");
        return std::nullopt;
    }
    return id;
}

// An action as written, resolved once every id of the file is known.
struct PendingAction {
    // The index in TrackFile::devices of the device that owns the action.
    size_t device;
    // Kept for messages, since the JSON entry is no longer at hand when the action is resolved.
    Path path;
    std::string target;
    std::string call;
};

// Reads one file and is then done with: the ids, pending actions and bridge gap it gathers belong
// to that file, so a second document needs a new reader.
class TrackReader {
public:
    TrackReader(ContentReader& r, TrackFile& t) : r_(r), t_(t) {}

    void read(const json& doc) {
        if (!r_.expect_object(doc, "") || !r_.only_fields(doc, "",
                                                          {"forward", "start", "obstacle_parent", "pieces", "finish",
                                                           "devices", "localObjOnMap", "boards", "keys", "fences"}))
            return;
        const auto forward = r_.boolean(doc, "", "forward");
        const auto start = read_pos(r_, doc, "", "start");
        // The optionals may be dereferenced only after this test; the other read methods follow
        // the same pattern of reading several fields and then testing once.
        if (!r_.ok()) return;
        t_.data.forward = *forward;
        t_.start = *start;
        read_obstacle_parent(doc);
        read_list(doc, "pieces", 1, kMaxPieces, [&](const json& e, const Path& p) { read_piece(e, p); });
        read_finish(doc);
        read_list(doc, "devices", 0, kMaxDevices, [&](const json& e, const Path& p) { read_device(e, p); });
        read_list(doc, "localObjOnMap", 0, kMaxStanding, [&](const json& e, const Path& p) { read_standing(e, p); });
        read_list(doc, "boards", 0, kMaxBoards, [&](const json& e, const Path& p) { read_board(e, p); });
        read_list(doc, "keys", 0, kMaxKeys,
                  [&](const json& e, const Path& p) { read_placed(e, p, t_.data.keys, t_.key_ids); });
        read_list(doc, "fences", 0, kMaxFences,
                  [&](const json& e, const Path& p) { read_placed(e, p, t_.data.fences, t_.fence_ids); });
        // Must follow all the lists: an action of the first device may name the last one, or a key
        // or fence that is read after the devices.
        resolve_actions();
        resolve_bridge();
    }

private:
    // Reads one top-level list. read_entry sees only entries known to be objects, and the loop
    // ends with the first failure, so entries after a broken one are not read.
    template <typename ReadEntry>
    void read_list(const json& doc, const char* name, size_t min, size_t max, ReadEntry read_entry) {
        const json* list = r_.array(doc, "", name, min, max);
        if (!list) return;
        for (size_t i = 0; i < list->size() && r_.ok(); ++i) {
            const Path p = ContentReader::element(name, i);
            if (r_.expect_object((*list)[i], p)) read_entry((*list)[i], p);
        }
    }

    void read_obstacle_parent(const json& doc) {
        const json* obj = r_.object(doc, "", "obstacle_parent");
        if (!obj || !r_.only_fields(*obj, "obstacle_parent", {"pos", "angle"})) return;
        const auto pos = read_pos(r_, *obj, "obstacle_parent", "pos");
        const auto angle = read_angle(r_, *obj, "obstacle_parent");
        if (r_.ok()) t_.obstacle_parent = PosAngleObj(*pos, *angle);
    }

    void read_piece(const json& e, const Path& p) {
        if (!r_.only_fields(e, p, {"kind", "pos", "size", "colour"})) return;
        const auto kind = read_choice(r_, e, p, "kind", {"floor", "wall"});
        const auto pos = read_pos(r_, e, p, "pos");
        const auto size = read_size(r_, e, p);
        const auto colour = read_colour(r_, e, p);
        if (!r_.ok()) return;
        // The cast takes the position in the list of names as the enum value, so {"floor", "wall"}
        // must keep the order of TrackPieceKind.
        t_.pieces.push_back({static_cast<TrackPieceKind>(*kind), *pos, *size, *colour});
    }

    void read_finish(const json& doc) {
        if (!r_.ok()) return;
        const json* obj = r_.object(doc, "", "finish");
        const Path p = "finish";
        if (!obj || !r_.only_fields(*obj, p, {"pos", "size", "posCenter", "props"})) return;
        const auto pos = read_pos(r_, *obj, p, "pos");
        const auto size = read_size(r_, *obj, p);
        const auto center = read_pos(r_, *obj, p, "posCenter");
        const json* props = r_.array(*obj, p, "props", 0, kMaxProps);
        // Past this test props is not null, which the loop below depends on. An empty props list
        // is allowed.
        if (!r_.ok()) return;
        t_.finish.pos = *pos;
        t_.finish.size = *size;
        t_.finish.posCenter = *center;
        for (size_t i = 0; i < props->size() && r_.ok(); ++i) {
            const Path pp = ContentReader::element("finish.props", i);
            const json& e = (*props)[i];
            // Each prop must be an object before its fields are looked at; leaving here keeps the
            // failure already reported.
            if (!r_.expect_object(e, pp) || !r_.only_fields(e, pp, {"pos", "size", "colour"})) return;
            const auto ppos = read_pos(r_, e, pp, "pos");
            const auto psize = read_size(r_, e, pp);
            const auto colour = read_colour(r_, e, pp);
            if (r_.ok()) t_.finish.props.push_back({*ppos, *psize, *colour});
        }
    }

    // Devices, keys and fences share this one set of ids, so a key cannot take the id of a bomb.
    // That is what lets an action name its target by id alone.
    bool claim_id(const std::string& id, const Path& p) {
        // emplace leaves an existing entry alone, so on a duplicate ids_[id] is still the path of
        // the first holder, which the message names.
        if (!ids_.emplace(id, p).second) {
            r_.fail(ContentReader::child(p, "id"), "\"" + id + "\" is already the id of " + ids_[id]);
            return false;
        }
        return true;
    }

    void read_actions(const json& e, const Path& p, const char* name) {
        const json* list = r_.array(e, p, name, 1, kMaxActions);
        if (!list) return;
        const Path where = ContentReader::child(p, name);
        for (size_t i = 0; i < list->size() && r_.ok(); ++i) {
            const Path ap = ContentReader::element(where, i);
            const json& a = (*list)[i];
            if (!r_.expect_object(a, ap) || !r_.only_fields(a, ap, {"device", "call"})) return;
            const auto target = r_.text(a, ap, "device");
            const auto call = r_.text(a, ap, "call");
            // The owner is pushed to t_.devices only at the end of read_device, so the current
            // size is the index it will get: while the third device is read, size() is 2.
            if (r_.ok()) pending_.push_back({t_.devices.size(), ap, *target, *call});
        }
    }

    void read_device(const json& e, const Path& p) {
        // Read before the other fields because the kind decides which of them are allowed.
        const auto kind = read_choice(r_, e, p, "kind", {"trigger", "switch", "bridge", "bomb", "obstacle", "ramp"});
        if (!kind) return;
        TrackDevice d;
        d.kind = static_cast<TrackDeviceKind>(*kind);
        // The results of only_fields are not looked at here. A refused field leaves the reader
        // failed, so the method returns before the device is stored.
        switch (d.kind) {
            case TrackDeviceKind::Trigger:
                r_.only_fields(e, p, {"id", "kind", "pos", "size", "angle", "tagCompare", "onTrigger"});
                break;
            case TrackDeviceKind::Switch:
                r_.only_fields(e, p, {"id", "kind", "pos", "size", "angle", "danger", "onPick"});
                break;
            case TrackDeviceKind::Bridge:
                r_.only_fields(e, p, {"id", "kind", "pos", "size", "angle", "triggerDie", "posRevive"});
                break;
            case TrackDeviceKind::Bomb:
                r_.only_fields(e, p, {"id", "kind", "pos", "size", "angle", "half", "lotOf", "explode"});
                break;
            case TrackDeviceKind::Obstacle:
                r_.only_fields(e, p, {"id", "kind", "pos", "size", "angle", "isCollision"});
                break;
            case TrackDeviceKind::Ramp:
                r_.only_fields(e, p, {"id", "kind", "pos", "size", "angle", "posTo", "flyUp"});
                break;
        }
        const auto id = read_id(r_, e, p);
        if (!id || !claim_id(*id, p)) return;
        d.id = *id;
        const auto pos = read_pos(r_, e, p, "pos");
        const auto size = read_size(r_, e, p);
        const auto angle = read_angle(r_, e, p);
        // Covers the fields shared by all kinds as well as an unknown field found in the switch
        // above.
        if (!r_.ok()) return;
        d.pos = *pos;
        d.size = *size;
        d.angle = *angle;
        switch (d.kind) {
            case TrackDeviceKind::Trigger: {
                const auto tag = read_choice(r_, e, p, "tagCompare", {"Player", "ally", "ally_wait", "enemy"});
                // read_choice gives only an index, while the device stores the tag itself, so the
                // field is read again as text once it is known to be one of the four.
                if (tag) d.tagCompare = *r_.text(e, p, "tagCompare");
                read_actions(e, p, "onTrigger");
                break;
            }
            case TrackDeviceKind::Switch: {
                const auto danger = r_.boolean(e, p, "danger");
                if (danger) d.danger = *danger;
                read_actions(e, p, "onPick");
                break;
            }
            case TrackDeviceKind::Bridge: {
                const auto gap = r_.text(e, p, "triggerDie");
                const auto revive = read_pos(r_, e, p, "posRevive");
                if (!r_.ok()) return;
                // The gap is kept by id because its trigger may come later in the file;
                // resolve_bridge turns it into an index. The size is again the index this bridge
                // will get.
                gap_of_bridge_ = {t_.devices.size(), *gap};
                d.posRevive = *revive;
                break;
            }
            case TrackDeviceKind::Bomb: {
                const auto half = r_.boolean(e, p, "half");
                const auto lot = r_.boolean(e, p, "lotOf");
                const auto explode = r_.boolean(e, p, "explode");
                if (!r_.ok()) return;
                d.half = *half, d.lotOf = *lot, d.explode = *explode;
                break;
            }
            case TrackDeviceKind::Obstacle: {
                const auto harmless = r_.boolean(e, p, "isCollision");
                if (harmless) d.isCollision = *harmless;
                break;
            }
            case TrackDeviceKind::Ramp: {
                const auto to = read_pos(r_, e, p, "posTo");
                const auto up = r_.boolean(e, p, "flyUp");
                if (!r_.ok()) return;
                d.posTo = *to, d.flyUp = *up;
                break;
            }
        }
        // Catches failures from the cases that do not return by themselves, such as a bad action
        // list, so a half-read device is never stored.
        if (!r_.ok()) return;
        if (d.kind == TrackDeviceKind::Bridge) {
            if (t_.bridge >= 0) {
                // A second bridge has already overwritten gap_of_bridge_ at this point. That does
                // no harm, because the failure keeps resolve_bridge from using it.
                r_.fail(p, "a track has one bridge at most; \"" + t_.devices[static_cast<size_t>(t_.bridge)].id +
                               "\" is already its bridge");
                return;
            }
            // Set before the push, while the size still equals the new device's index.
            t_.bridge = static_cast<int32_t>(t_.devices.size());
        }
        // The only place a device is added. The indices noted in pending_, gap_of_bridge_ and
        // t_.bridge hold because nothing is pushed between taking them and this line.
        t_.devices.push_back(std::move(d));
    }

    void read_standing(const json& e, const Path& p) {
        if (!r_.only_fields(e, p, {"kind", "pos", "angle"})) return;
        const auto kind = read_choice(r_, e, p, "kind", {"recruit", "enemy"});
        const auto pos = read_pos(r_, e, p, "pos");
        const auto angle = read_angle(r_, e, p);
        if (!r_.ok()) return;
        // Standing figures reuse the gate's record type: a recruit is an Addition and an enemy a
        // Subtraction, with a count of 0. The track checks tell them apart by this.
        const Calculator c = *kind == 0 ? Calculator::Addition : Calculator::Subtraction;
        t_.data.localObjOnMap.emplace_back(*pos, *angle, c, 0);
    }

    void read_board(const json& e, const Path& p) {
        if (!r_.only_fields(e, p, {"operation", "count", "pos", "angle"})) return;
        const auto op = read_choice(r_, e, p, "operation", {"add", "subtract", "multiply", "divide"});
        if (!op) return;
        // The label shows the operand; a multiplication always doubles, so only "x2" tells the
        // truth, and a division by less than 1 has no meaning.
        static constexpr int64_t kMin[] = {1, 1, 2, 1};
        // Both tables are indexed by the operation in the order of the names above: add and
        // subtract take 1 to 100, multiply only 2, divide 1 to 10.
        static constexpr int64_t kMax[] = {100, 100, 2, 10};
        const auto count = r_.integer(e, p, "count", kMin[*op], kMax[*op]);
        const auto pos = read_pos(r_, e, p, "pos");
        const auto angle = read_angle(r_, e, p);
        if (!r_.ok()) return;
        // The cast needs the names above to stand in the order of Calculator: "multiply" is index
        // 2 and must be its third value.
        t_.data.boards.emplace_back(*pos, *angle, static_cast<Calculator>(*op), *count);
    }

    // Reads a key or a fence. The list and its ids grow together, so ids[i] belongs to list[i]; an
    // entry without an id gets an empty string to keep the two in step.
    void read_placed(const json& e, const Path& p, std::vector<PosAngleObj>& list, std::vector<std::string>& ids) {
        if (!r_.only_fields(e, p, {"id", "pos", "angle"})) return;
        std::string id;
        if (has(e, "id")) {
            const auto given = read_id(r_, e, p);
            if (!given || !claim_id(*given, p)) return;
            id = *given;
        }
        const auto pos = read_pos(r_, e, p, "pos");
        const auto angle = read_angle(r_, e, p);
        if (!r_.ok()) return;
        list.emplace_back(*pos, *angle);
        ids.push_back(std::move(id));
    }

    // Where `id` points: a device, a key or a fence; false when nothing has that id.
    bool find_target(const std::string& id, TrackTargetKind& kind, int32_t& index) const {
        // Searches one list and writes kind and index only on a match. The order of the three
        // searches does not affect the result, because claim_id lets no id be used twice.
        const auto find_in = [&](const auto& list, TrackTargetKind k, auto id_of) {
            for (size_t i = 0; i < list.size(); ++i) {
                if (id_of(list[i]) == id) {
                    kind = k, index = static_cast<int32_t>(i);
                    return true;
                }
            }
            return false;
        };
        return find_in(t_.devices, TrackTargetKind::Device, [](const TrackDevice& d) { return d.id; }) ||
               find_in(t_.key_ids, TrackTargetKind::Key, [](const std::string& s) { return s; }) ||
               find_in(t_.fence_ids, TrackTargetKind::Fence, [](const std::string& s) { return s; });
    }

    void resolve_actions() {
        static const std::map<std::string, TrackCall> kCalls = {
            {"Explosive", TrackCall::Explosive},     {"RemoveA", TrackCall::RemoveA},
            {"MergeBridge", TrackCall::MergeBridge}, {"Die", TrackCall::Die},
            {"DropKey", TrackCall::DropKey},         {"Flicker", TrackCall::Flicker},
        };
        for (const PendingAction& a : pending_) {
            if (!r_.ok()) return;
            TrackAction action;
            // The empty text is refused before the search, since it would match the first key or
            // fence that was given no id. On success find_target has filled in the action's target
            // and index.
            if (a.target.empty() || !find_target(a.target, action.target, action.index)) {
                r_.fail(ContentReader::child(a.path, "device"),
                        "no device, key or fence has the id \"" + a.target + "\"");
                return;
            }
            const std::string kind = target_kind_name(action);
            const char* valid = valid_calls(action);
            const auto call = kCalls.find(a.call);
            // Refuses both a name that is no operation and one that belongs to another sort of
            // target, such as DropKey on a bomb. The test against end() must come first, as the
            // second half reads the entry.
            if (call == kCalls.end() || !call_fits(action, call->second)) {
                r_.fail(ContentReader::child(a.path, "call"), "\"" + a.call + "\" is not an operation of the " + kind +
                                                                  " \"" + a.target + "\" (" + valid + ")");
                return;
            }
            action.call = call->second;
            // pending_ is in file order, so each device gets its actions in the order they were
            // written.
            t_.devices[a.device].actions.push_back(action);
        }
    }

    std::string target_kind_name(const TrackAction& a) const {
        // Indexed by the device's kind, so the names must keep the order of TrackDeviceKind, as
        // the list in read_device does.
        static constexpr const char* kDeviceKinds[] = {"trigger", "switch", "bridge", "bomb", "obstacle", "ramp"};
        if (a.target == TrackTargetKind::Key) return "key";
        if (a.target == TrackTargetKind::Fence) return "fence";
        return kDeviceKinds[static_cast<size_t>(t_.devices[static_cast<size_t>(a.index)].kind)];
    }

    // The wording for messages of what call_fits accepts; a new operation has to be added to both.
    const char* valid_calls(const TrackAction& a) const {
        if (a.target == TrackTargetKind::Key) return "it has DropKey";
        if (a.target == TrackTargetKind::Fence) return "it has Flicker";
        switch (t_.devices[static_cast<size_t>(a.index)].kind) {
            case TrackDeviceKind::Bomb: return "it has Explosive and RemoveA";
            case TrackDeviceKind::Bridge: return "it has MergeBridge and Die";
            default: return "it has no operation an action can call";
        }
    }

    // Triggers, switches, obstacles and ramps take no call at all. Whether a call makes sense
    // where the devices stand is left to the track checks.
    bool call_fits(const TrackAction& a, TrackCall call) const {
        if (a.target == TrackTargetKind::Key) return call == TrackCall::DropKey;
        if (a.target == TrackTargetKind::Fence) return call == TrackCall::Flicker;
        switch (t_.devices[static_cast<size_t>(a.index)].kind) {
            case TrackDeviceKind::Bomb: return call == TrackCall::Explosive || call == TrackCall::RemoveA;
            case TrackDeviceKind::Bridge: return call == TrackCall::MergeBridge || call == TrackCall::Die;
            default: return false;
        }
    }

    void resolve_bridge() {
        // A negative bridge index means the track has none, and gap_of_bridge_ then holds nothing
        // of use.
        if (!r_.ok() || t_.bridge < 0) return;
        const size_t bridge = gap_of_bridge_.first;
        const std::string& gap = gap_of_bridge_.second;
        const Path p = ContentReader::child(ContentReader::element("devices", bridge), "triggerDie");
        // Only devices are searched, so naming a key or a fence as the gap is reported as an
        // unknown device id.
        const auto it = std::find_if(t_.devices.begin(), t_.devices.end(),
                                     [&](const TrackDevice& d) { return d.id == gap; });
        if (it == t_.devices.end()) {
            r_.fail(p, "no device has the id \"" + gap + "\"");
            return;
        }
        if (it->kind != TrackDeviceKind::Trigger) {
            r_.fail(p, "\"" + gap + "\" is not a trigger; the gap of a bridge is a trigger that calls its Die");
            return;
        }
        // The distance from the beginning is the trigger's index. That this trigger really calls
        // Die on the bridge is tested later, in check_bridge.
        t_.devices[bridge].triggerDie = static_cast<int32_t>(it - t_.devices.begin());
    }

    ContentReader& r_;
    TrackFile& t_;
    // Maps each id to the path of the entry that claimed it.
    std::map<std::string, Path> ids_;
    std::vector<PendingAction> pending_;
    // The bridge's device index and the id of its gap; valid only when t_.bridge is not negative.
    std::pair<size_t, std::string> gap_of_bridge_;
};

}  // namespace

std::string track_file_name(size_t index) {
    char name[32];
    // Pads to two digits but does not cut longer numbers: 7 gives track_07.json and 123 gives
    // track_123.json. The buffer just fits the 20 digits of the largest 64-bit index with its
    // terminator.
    std::snprintf(name, sizeof name, "track_%02zu.json", index);
    return name;
}

std::string parse_track_data(std::string_view json_text, const std::string& file, TrackFile& out) {
    TrackFile track;
    std::string error = read_content_text(json_text, file, [&](ContentReader& r, const json& doc) {
        TrackReader(r, track).read(doc);
        // The layout checks use indices such as a bridge's triggerDie, so they must not run on a
        // track that was only partly read.
        if (r.ok()) check_track(r, track);
    });
    if (error.empty()) out = std::move(track);
    return error;
}

std::string load_track_data(const std::filesystem::path& path, TrackFile& out) {
    std::string error;
    const auto text = read_content_file(path, error);
    // The path serves as the file's name in parse errors; when the file cannot be read, the error
    // from read_content_file is passed on.
    return text ? parse_track_data(*text, path.string(), out) : error;
}

namespace {

// The index a file name stands for, when it is exactly track_file_name(index).
std::optional<size_t> track_index_of(const std::string& name) {
    if (!name.starts_with("track_") || !name.ends_with(".json")) return std::nullopt;
    // The prefix has 6 characters and the suffix 5, and they cannot overlap, so the subtraction
    // does not wrap. "track_07.json" has 13, which leaves the 2 digits "07".
    const std::string digits = name.substr(6, name.size() - 11);
    // The limit of four digits keeps stoul far from overflow, and the digit test keeps it from
    // throwing.
    if (digits.empty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const size_t index = std::stoul(digits);
    // Refuses other spellings of the same number: track_7.json and track_007.json both parse to 7,
    // but only track_07.json is its name. So one index can come from one file only.
    if (track_file_name(index) != name) return std::nullopt;
    return index;
}

}  // namespace

std::string load_tracks(const std::filesystem::path& folder, std::vector<TrackFile>& out) {
    namespace fs = std::filesystem;
    const std::string label = folder.string();
    std::vector<size_t> found;
    // Opening the folder, stepping through it and asking for an entry's type can each throw; the
    // handler turns that into an error text like the others.
    try {
        std::error_code ec;
        // With the error code passed in, a missing folder gives false here instead of an
        // exception.
        if (!fs::is_directory(folder, ec)) return label + ": cannot be read (not a folder of track files)";
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".")) continue;  // an editor's or a file manager's own files
            const auto index = track_index_of(name);
            // A stray file fails the whole load, and so does a subfolder that bears a track's
            // name.
            if (!index || !entry.is_regular_file()) {
                return (folder / name).string() +
                       ": not a track file (the folder holds track_00.json, track_01.json, ... only)";
            }
            found.push_back(*index);
        }
    } catch (const std::exception& e) {
        return label + ": cannot be read (" + e.what() + ")";
    }
    // A directory is listed in no particular order, and the gap test below needs ascending
    // indices.
    std::sort(found.begin(), found.end());
    for (size_t i = 0; i < found.size(); ++i) {
        // Without gaps or duplicates the sorted indices are 0, 1, 2 and so on. For 0, 1, 3 the
        // test fails at i 2, so track_02.json is reported missing and track_03.json as the one
        // that exists.
        if (found[i] != i) {
            return (folder / track_file_name(i)).string() + ": missing (tracks are numbered from track_00.json with " +
                   "no gap, and " + track_file_name(found[i]) + " exists)";
        }
    }
    if (found.size() < kMinTrackCount || found.size() > kMaxTrackCount) {
        return label + ": holds " + std::to_string(found.size()) + " tracks; it must hold " +
               std::to_string(kMinTrackCount) + " to " + std::to_string(kMaxTrackCount) +
               " (tracks from index 5 on are drawn once the player has passed the last)";
    }
    std::vector<TrackFile> tracks(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        // The position in the vector equals the number in the file name, which the gap test has
        // made certain. The first file that fails ends the load.
        if (std::string error = load_track_data(folder / track_file_name(i), tracks[i]); !error.empty()) return error;
    }
    // Reached only when every file has loaded, so after an error the caller still has its earlier
    // tracks.
    out = std::move(tracks);
    return {};
}
