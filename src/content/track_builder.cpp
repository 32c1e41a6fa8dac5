/*
 * Turns a track's data record into live objects under a root: floors and walls, a finish line, and
 * devices such as bombs, bridges and switches. build_track places the root so that the track's far
 * end meets kTrackEndZ, then builds the devices in one pass and connects them in a second, because
 * a device's actions name other devices by index. Those actions become callables that look up or
 * re-check their target each time they run. The template functions wrap build_track in prefabs
 * that own a copy of the data, so the same track can be built repeatedly.
 */
#include "content/track_builder.h"

#include <algorithm>
#include <string>

#include "core/game_layers.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/prefab.h"
#include "platform/scene3d/mesh_renderer.h"
#include "runner/Run_Bomb.h"
#include "runner/Run_Bridge.h"
#include "runner/Run_Destination.h"
#include "runner/Run_Fence.h"
#include "runner/Run_FlySlope.h"
#include "runner/Run_Key.h"
#include "runner/Run_LevelController.h"
#include "runner/Run_Map.h"
#include "runner/Run_Obstacle.h"
#include "runner/Run_Switch.h"
#include "runner/Run_Trigger.h"

namespace {

using zg::Color;
using zg::GameObject;
using zg::Vec3;

const Color kSawColour{0.85f, 0.25f, 0.15f, 1.0f};
const Color kHarmlessColour{0.55f, 0.57f, 0.6f, 1.0f};
const Color kBombColour{0.12f, 0.12f, 0.14f, 1.0f};
const Color kBlastColour{1.0f, 0.55f, 0.1f, 1.0f};
const Color kRampColour{0.55f, 0.3f, 0.8f, 1.0f};
const Color kDeckColour{0.62f, 0.42f, 0.24f, 1.0f};
const Color kFinishColour{0.95f, 0.95f, 0.95f, 1.0f};
const Color kFinishBandColour{0.15f, 0.15f, 0.15f, 1.0f};
constexpr float kFinishLineHeight = 0.04f;
constexpr float kTrackLift = 0.03f;
constexpr float kDeckRaisedAngle = -70.0f;  // a raised deck stands up on its near edge
// Only x and y count here; the zero depth is replaced by the deck's length when a bridge's rails
// are built.
const Vec3 kRailSize{0.5f, 1.2f, 0.0f};     // as thick and high as the shipped tracks' walls
const Color kRailColour{0.34f, 0.4f, 0.48f, 1.0f};

// The position is in the parent's frame, so a turned or scaled parent also turns or scales the
// offset.
GameObject* child(GameObject& parent, const std::string& name, const Vec3& pos = Vec3(0.0f)) {
    GameObject* o = parent.engine().create(name, &parent);
    o->transform().set_local_position(pos);
    return o;
}

// The size goes into the object's scale. Anything added to the returned object, a collider or a
// child, is therefore measured in multiples of that size.
zg::MeshRenderer* box_mesh(GameObject& parent, const std::string& name, const Vec3& pos, const Vec3& size,
                           const Color& colour) {
    GameObject* o = child(parent, name, pos);
    o->transform().set_local_scale(size);
    return o->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Box, colour);
}

// The size is taken in the object's own units, so it must go on an unscaled object. Devices and
// the finish keep scale 1 for this reason and carry their visible boxes as children.
zg::BoxCollider* trigger_box(GameObject& o, const Vec3& size) {
    auto* box = o.add_component<zg::BoxCollider>(size);
    box->set_trigger(true);
    return box;
}

// The deck of a bridge follows its animator: raised while up, flat once lowered.
class BridgeDeckPose : public zg::Component {
public:
    zg::Ref<zg::Animator> anim;
    zg::Ref<GameObject> hinge;
    // Polls the state after the regular updates and sets one of two poses, with no movement in
    // between. Any state other than kDownState counts as raised.
    void late_update() override {
        zg::Animator* a = anim.get();
        GameObject* h = hinge.get();
        if (!a || !h) return;
        const bool down = a->is_in_state(Run_Bridge::kDownState);
        h->transform().set_local_euler_angles({down ? 0.0f : kDeckRaisedAngle, 0, 0});
    }
};

// What a device of the built track is, once its object exists.
struct BuiltDevice {
    // Entries stand in the same order as the track's devices. Besides the object, at most one
    // pointer is set, by the device's kind; the others stay null, which is how make_action notices
    // a call aimed at the wrong kind.
    GameObject* object = nullptr;
    Run_Bomb* bomb = nullptr;
    Run_Bridge* bridge = nullptr;
    Run_Trigger* trigger = nullptr;
    Run_Switch* plate = nullptr;
};

// Makes one callable from a data record, or an empty one when the record fits no built device. The
// callables keep an index or a Ref and nothing of `built`, so that vector may go away once the
// track is wired.
Run_Action make_action(const TrackAction& a, const std::vector<BuiltDevice>& built) {
    // A negative index becomes 0 before the cast, which would otherwise wrap it to a huge number:
    // -1 addresses entry 0.
    const size_t i = static_cast<size_t>(std::max(a.index, 0));
    switch (a.target) {
        case TrackTargetKind::Key:
            // Keys come from the pool at every build of the track: the one placed for entry i now.
            return [i] {
                Run_LevelController* lc = Run_LevelController::Instance;
                GameObject* k = lc ? lc->PlacedKey(i) : nullptr;
                if (Run_Key* key = k ? k->get_component<Run_Key>() : nullptr) key->DropKey();
            };
        case TrackTargetKind::Fence:
            // As with keys, the fence is looked up when the action fires, and each missing link
            // ends it quietly. For both targets the record's `call` is not consulted: a key is
            // always dropped and a fence always flickers.
            return [i] {
                Run_LevelController* lc = Run_LevelController::Instance;
                GameObject* f = lc ? lc->PlacedFence(i) : nullptr;
                if (Run_Fence* fence = f ? f->get_component<Run_Fence>() : nullptr) fence->Flicker();
            };
        case TrackTargetKind::Device: break;
    }
    // From here the index counts devices. One past the end gives an empty action, which
    // make_actions leaves out.
    if (i >= built.size()) return {};
    const BuiltDevice& d = built[i];
    switch (a.call) {
        case TrackCall::Explosive:
        case TrackCall::RemoveA: {
            if (!d.bomb) return {};
            const zg::Ref<Run_Bomb> bomb(d.bomb);
            const bool whole = a.call == TrackCall::Explosive;
            return [bomb, whole] {
                // A bomb that is gone or inactive in the hierarchy ignores the call.
                if (Run_Bomb* b = bomb.get(); b && b->game_object().active_in_hierarchy())
                    whole ? b->Explosive() : b->RemoveA();
            };
        }
        case TrackCall::MergeBridge:
        case TrackCall::Die: {
            if (!d.bridge) return {};
            const zg::Ref<Run_Bridge> bridge(d.bridge);
            const bool lower = a.call == TrackCall::MergeBridge;
            return [bridge, lower] {
                // Unlike the bomb case, this checks only that the bridge still exists, not that it
                // is active.
                if (Run_Bridge* b = bridge.get()) lower ? b->MergeBridge() : b->Die();
            };
        }
        // These calls belong to keys and fences; aimed at a device they have no meaning and fall
        // through to the empty action.
        case TrackCall::DropKey:
        case TrackCall::Flicker: break;
    }
    return {};
}

// Keeps the order of the data but drops records that resolve to nothing, so the result can be
// shorter than the list and positions in the two need not match.
Run_ActionList make_actions(const std::vector<TrackAction>& list, const std::vector<BuiltDevice>& built) {
    Run_ActionList out;
    for (const TrackAction& a : list)
        if (Run_Action f = make_action(a, built)) out.push_back(std::move(f));
    return out;
}

// Creates one device at its place in the track's frame and records its component. Links to other
// devices are not made here, since the later ones do not exist yet; build_track adds the actions,
// a bridge's gap and revive point, and a ramp's posTo.
BuiltDevice build_device(GameObject& root, const TrackDevice& d) {
    BuiltDevice out;
    GameObject* o = child(root, d.id.empty() ? "device" : d.id, d.pos);
    o->transform().set_local_euler_angles(d.angle);
    out.object = o;
    switch (d.kind) {
        case TrackDeviceKind::Trigger: {
            // An unseen volume; the gap of a bridge shows as the missing floor under it.
            trigger_box(*o, d.size);
            out.trigger = o->add_component<Run_Trigger>();
            out.trigger->tagCompare = d.tagCompare;
            break;
        }
        case TrackDeviceKind::Switch: {
            // The plate's box reaches up to the squad's body, which runs over it.
            trigger_box(*o, {d.size.x, std::max(d.size.y, 1.0f), d.size.z});
            out.plate = o->add_component<Run_Switch>();
            out.plate->danger = d.danger;
            // The visible plate keeps the data's height while the box is at least 1 high: a plate
            // 0.1 high gets a box reaching 0.5 above its centre. It starts green whatever `danger`
            // says.
            out.plate->mesh = box_mesh(*o, "plate", Vec3(0.0f), d.size, Run_Switch::kGreen);
            break;
        }
        case TrackDeviceKind::Bridge: {
            auto* anim = o->add_component<zg::Animator>();
            anim->add_state(Run_Bridge::kUpState, 1.0f, true);
            anim->add_state(Run_Bridge::kDownState, 1.0f, true);
            // The default state is the raised one, and BridgeDeckPose reads it to hold the deck up
            // until the animator enters kDownState.
            anim->set_default_state(Run_Bridge::kUpState);
            out.bridge = o->add_component<Run_Bridge>();
            out.bridge->_anim = anim;
            // Hinged on its near edge; the deck holds no collider, so a squad at the gap falls.
            GameObject* hinge = child(*o, "hinge", {0, d.size.y * 0.5f, -d.size.z * 0.5f});
            // The deck's offset cancels the hinge's, so at angle 0 it is centred on the bridge.
            // For a size of 4 by 0.4 by 10 the hinge is at y 0.2, z -5 and the deck at y -0.2, z 5
            // within it. Changing only one of the two offsets would misplace the lowered deck.
            box_mesh(*hinge, "deck", {0, -d.size.y * 0.5f, d.size.z * 0.5f}, d.size, kDeckColour);
            auto* pose = o->add_component<BridgeDeckPose>();
            pose->anim = anim;
            pose->hinge = hinge;
            // Rails along both sides bound the squad where the track's walls leave off for the
            // gap; without them a squad steered off the deck would run on beside the track.
            for (const float side : {-1.0f, 1.0f}) {
                // Each rail stands just outside the deck with its foot level with the deck's top.
                // For a deck 4 wide and 0.4 high the centre is at x 2.25, y 0.8, so the rail
                // covers x 2.0 to 2.5 and y 0.2 to 1.4.
                zg::MeshRenderer* rail = box_mesh(
                    *o, side < 0 ? "rail_left" : "rail_right",
                    {side * (d.size.x + kRailSize.x) * 0.5f, d.size.y * 0.5f + kRailSize.y * 0.5f, 0},
                    {kRailSize.x, kRailSize.y, d.size.z}, kRailColour);
                // A solid collider, not a trigger, since it has to stop the squad. It is in place
                // whether the deck is up or down.
                rail->game_object().add_component<zg::BoxCollider>(Vec3(1.0f));
            }
            break;
        }
        case TrackDeviceKind::Bomb: {
            out.bomb = o->add_component<Run_Bomb>();
            out.bomb->half = d.half;
            out.bomb->lotOf = d.lotOf;
            // The smallest side sets the scale so the ball stays round inside an uneven box: 2 by
            // 1.5 by 3 gives 1.5, and the fuse follows at 0.825 above the centre. The bomb gets no
            // collider here.
            const float r = std::min({d.size.x, d.size.y, d.size.z});
            GameObject* ball = child(*o, "ball");
            ball->transform().set_local_scale(Vec3(r));
            ball->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Sphere, kBombColour);
            GameObject* fuse = child(*o, "fuse", {0, r * 0.55f, 0});
            fuse->transform().set_local_scale({r * 0.15f, r * 0.3f, r * 0.15f});
            fuse->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Cylinder, kBlastColour);
            // The blast effect is optional; without it the bomb's `explode` keeps its default, so
            // code using it has to allow for that.
            if (d.explode) {
                auto* fx = child(*o, "explode")->add_component<zg::ParticleEffect>();
                fx->set_play_on_awake(false);
                fx->set_duration(0.4f);
                fx->look.color = kBlastColour;
                fx->look.count = 40;
                fx->look.speed = 8.0f;
                fx->look.lifetime = 0.7f;
                fx->look.size = 0.6f;
                out.bomb->explode = fx;
            }
            break;
        }
        case TrackDeviceKind::Obstacle: {
            trigger_box(*o, d.size);
            // The flag also picks the colour below: true gives the harmless grey, false the red of
            // a saw. The box is a trigger in both cases.
            o->add_component<Run_Obstacle>()->isCollision = d.isCollision;
            box_mesh(*o, "look", Vec3(0.0f), d.size, d.isCollision ? kHarmlessColour : kSawColour);
            break;
        }
        case TrackDeviceKind::Ramp: {
            trigger_box(*o, d.size);
            auto* ramp = o->add_component<Run_FlySlope>();
            // Only the lift is set here; posTo comes from build_track's second pass.
            ramp->flyUp = d.flyUp;
            box_mesh(*o, "look", Vec3(0.0f), d.size, kRampColour);
            break;
        }
    }
    return out;
}

// Builds the finish volume, its painted line and the centre object with the props around it. The
// volume's box is centred on the finish, so its floor lies half the height below.
void build_finish(GameObject& root, const TrackFinish& f) {
    GameObject* finish = child(root, "finish", f.pos);
    finish->set_tag(Run_Destination::kTag);
    trigger_box(*finish, f.size);
    // A chequered line across the floor the finish stands on.
    const float floor_y = -f.size.y * 0.5f + kFinishLineHeight * 0.5f;
    constexpr int kSquares = 12;
    const float w = f.size.x / kSquares;
    for (int i = 0; i < kSquares; ++i) {
        // Centres each square in its own twelfth of the width: for a width of 6 each is 0.5 wide
        // and the centres run from -2.75 to 2.75. Adding 0.5 to the index keeps the row within the
        // edges.
        const float x = -f.size.x * 0.5f + w * (static_cast<float>(i) + 0.5f);
        box_mesh(*finish, "line" + std::to_string(i), {x, floor_y, 0}, {w, kFinishLineHeight, f.size.z},
                 i % 2 == 0 ? kFinishColour : kFinishBandColour);
    }
    auto* dest = finish->add_component<Run_Destination>();
    // The data gives the centre in the track's frame, so the finish's position is subtracted to
    // make it local: finish at z 100 and centre at z 106 give 6. This holds because the finish is
    // neither turned nor scaled. The props are already relative to the centre.
    GameObject* center = child(*finish, "posCenter", f.posCenter - f.pos);
    for (size_t i = 0; i < f.props.size(); ++i)
        box_mesh(*center, "prop" + std::to_string(i), f.props[i].pos, f.props[i].size, f.props[i].colour);
    dest->posCenter = center;
}

}  // namespace

// Finds the furthest z any finish part, prop, floor or wall reaches and returns the root position
// that puts it at kTrackEndZ. With the finish reaching 101, a prop 111 and a wall at 105 with
// depth 20 reaching 115, the result is kTrackEndZ - 115. Devices are not measured, so one placed
// beyond everything else would pass that limit.
float track_root_z(const TrackFile& track) {
    float end = track.finish.pos.z + track.finish.size.z * 0.5f;
    end = std::max(end, track.finish.posCenter.z);
    for (const TrackProp& p : track.finish.props)
        end = std::max(end, track.finish.posCenter.z + p.pos.z + p.size.z * 0.5f);
    // The floors and walls past the finish too: nothing of the track lies under the board.
    for (const TrackPiece& p : track.pieces) end = std::max(end, p.pos.z + p.size.z * 0.5f);
    return kTrackEndZ - end;
}

// Fills an empty root with the whole track. Positions in the data stay in the track's frame; only
// the root is moved.
void build_track(GameObject& root, const TrackFile& track) {
    zg::Engine& e = root.engine();
    // A hair above the board's ground, which its last stretch runs over: the road shows, not both.
    root.transform().set_local_position({0, kTrackLift, track_root_z(track)});
    auto* map = root.add_component<Run_Map>();
    // Run_Map is the track's entry point for other code: it receives the start point, the obstacle
    // parent and, at the end, the bridge.
    map->posStart = child(root, "posStart", track.start);
    GameObject* obs = child(root, "parentObs", track.obstacle_parent.localPos);
    obs->transform().set_local_euler_angles(track.obstacle_parent.localAngle);
    map->parentObs = obs;

    GameObject* pieces = e.create("pieces", &root);
    for (size_t i = 0; i < track.pieces.size(); ++i) {
        const TrackPiece& p = track.pieces[i];
        // Everything that is not a floor is treated as a wall. Both kinds share one running
        // number, so names read floor0, wall1, floor2.
        const bool floor = p.kind == TrackPieceKind::Floor;
        zg::MeshRenderer* m = box_mesh(*pieces, (floor ? "floor" : "wall") + std::to_string(i), p.pos, p.size,
                                       p.colour);
        // The collider is sized in the object's own units: the scale carries the box's extent.
        GameObject& o = m->game_object();
        o.add_component<zg::BoxCollider>(Vec3(1.0f));
        // Only floors get the ground layer; walls are solid but do not count as ground in layer
        // checks.
        if (floor) o.set_layer(game_layers::ground);
    }

    build_finish(root, track.finish);

    std::vector<BuiltDevice> built;
    built.reserve(track.devices.size());
    // Every device is built before any is wired, so a trigger at index 0 can act on a bridge at
    // index 3. An entry is added for each device without exception, which keeps indices in the
    // data valid for `built`.
    for (const TrackDevice& d : track.devices) built.push_back(build_device(root, d));
    for (size_t i = 0; i < track.devices.size(); ++i) {
        const TrackDevice& d = track.devices[i];
        BuiltDevice& b = built[i];
        if (b.trigger) b.trigger->onTrigger = make_actions(d.actions, built);
        if (b.plate) b.plate->onPick = make_actions(d.actions, built);
        if (b.bridge) {
            // A negative triggerDie means the bridge has no gap volume. The cast value is used
            // only after the sign test, and an index past the end is ignored as well.
            const size_t gap = static_cast<size_t>(d.triggerDie);
            if (d.triggerDie >= 0 && gap < built.size()) b.bridge->triggerDie = built[gap].object;
            // The revive point is given on the track; it hangs under the bridge in the track's frame.
            GameObject* revive = child(root, d.id + "_posRevive", d.posRevive);
            b.bridge->posRevive = revive;
        }
        if (d.kind == TrackDeviceKind::Ramp) {
            // The ramp's target is a child of the root, not of the ramp, so the ramp's own angle
            // does not shift it.
            if (auto* ramp = b.object->get_component<Run_FlySlope>())
                ramp->posTo = child(root, d.id + "_posTo", d.posTo);
        }
    }
    // The map gets a bridge only if the index is in range and names a device of that kind;
    // otherwise its field keeps its default.
    if (track.bridge >= 0 && static_cast<size_t>(track.bridge) < built.size() &&
        built[static_cast<size_t>(track.bridge)].bridge)
        map->bridge = built[static_cast<size_t>(track.bridge)].bridge;
}

std::shared_ptr<const zg::Prefab> make_track_template(const TrackFile& track, size_t index) {
    // The prefab's builder shares ownership of this copy, so the template stays usable after the
    // caller's track is changed or freed.
    auto file = std::make_shared<const TrackFile>(track);
    return std::make_shared<const zg::Prefab>("track_" + std::to_string(index),
                                              [file](GameObject& root) { build_track(root, *file); });
}

// Gives one template per track in the same order. build_runner pairs templates and tracks by index
// and takes none of them if the counts differ, so no track may be skipped here.
std::vector<std::shared_ptr<const zg::Prefab>> make_track_templates(const std::vector<TrackFile>& tracks) {
    std::vector<std::shared_ptr<const zg::Prefab>> out;
    out.reserve(tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) out.push_back(make_track_template(tracks[i], i));
    return out;
}
