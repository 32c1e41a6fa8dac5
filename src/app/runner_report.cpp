/*
 * Builds the `runner` state value from the live runner objects, afresh on each request.
 * add_runner_state registers runner_report, which starts from the level controller and the squad,
 * lists what lies in a window of depths around the squad, then sums up the bridge, the finish, the
 * screens and the run's outcome. Gates, recruits and enemies come from the controller's own lists,
 * while saws, bombs, plates and the finish are searched for under the track object. No result is
 * kept between calls, so a rebuilt track shows up in the next report.
 */
#include "app/runner_report.h"

#include <cmath>
#include <vector>

#include "app/state_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "runner/Run_Ally.h"
#include "runner/Run_BoardChange.h"
#include "runner/Run_Bomb.h"
#include "runner/Run_Bridge.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_Control.h"
#include "runner/Run_Destination.h"
#include "runner/Run_Enemy.h"
#include "runner/Run_LevelController.h"
#include "runner/Run_Map.h"
#include "runner/Run_Obstacle.h"
#include "runner/Run_Switch.h"

namespace zg {
namespace {

// What lies this far ahead of the squad (and a little behind it) is listed.
constexpr float kAhead = 60.0f;
constexpr float kBehind = 2.0f;
constexpr float kBombLane = 5.0f;  // the width a bomb's blast is worth steering round

const char* operation_name(Calculator c) {
    switch (c) {
        case Calculator::Addition: return "add";
        case Calculator::Subtraction: return "subtract";
        case Calculator::Multiplication: return "multiply";
        case Calculator::Division: return "divide";
    }
    // Reached only by a value outside the four cases. With no default in the switch, a compiler
    // can warn when the enum gains a name that is not handled here.
    return "?";
}

// An empty reference counts as not shown, so a screen that is not set reports false.
bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }

// Rounds to hundredths: 12.3456 becomes 12.35. The value is widened to double first, so the
// division by 100 is not done in float.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// Height is left out of list entries; only the squad's own entry carries a y.
Reply at(const Vec3& p) { return Reply{{"x", rounded(p.x)}, {"z", rounded(p.z)}}; }

Reply runner_report() {
    Run_LevelController* lc = Run_LevelController::Instance;
    Run_Control* squad = Run_Control::Instance;
    GameObject* track = lc ? lc->_map.get() : nullptr;
    // The code below uses all three without testing them again, so this return has to stay ahead
    // of the first use of squad.
    if (!lc || !track || !squad) return Reply{{"loaded", false}};
    const Vec3 pos = squad->transform().position();
    // Both ends are exclusive: with the squad at z 100, a thing is listed when its z lies between
    // 98 and 160.
    const auto near = [&pos](const Vec3& p) { return p.z > pos.z - kBehind && p.z < pos.z + kAhead; };

    Reply gates = Reply::array();
    for (const auto& r : lc->boardChanges) {
        Run_BoardChange* g = r.get();
        // The null test must come first, as the list may hold empty references. A passed gate is
        // dropped at once, even while it is still inside the stretch behind the squad.
        if (!g || !g->game_object().active_in_hierarchy() || g->passed()) continue;
        const Vec3 p = g->transform().position();
        if (!near(p)) continue;
        Reply e = at(p);
        e["operation"] = operation_name(g->calculator);
        e["count"] = g->count;
        e["label"] = Run_BoardChange::Label(g->calculator, g->count);
        gates.push_back(std::move(e));
    }
    Reply recruits = Reply::array();
    int recruits_waiting = 0;
    for (const auto& r : lc->runAllies) {
        Run_Ally* a = r.get();
        // The tag decides who is still waiting: an ally that no longer carries kTagWait is neither
        // counted nor listed.
        if (!a || !a->game_object().active_in_hierarchy() || !a->game_object().compare_tag(Run_Ally::kTagWait))
            continue;
        // Counted before the distance test, so recruits_waiting covers the whole level while the
        // list holds just those in the window.
        ++recruits_waiting;
        if (near(a->transform().position())) recruits.push_back(at(a->transform().position()));
    }
    Reply enemies = Reply::array();
    int enemies_alive = 0;
    for (const auto& r : lc->enemies) {
        Run_Enemy* e = r.get();
        if (!e || e->dead() || !e->game_object().active_in_hierarchy()) continue;
        // The same split as for recruits: enemies_alive can be larger than the list of enemies.
        ++enemies_alive;
        if (near(e->transform().position())) enemies.push_back(at(e->transform().position()));
    }
    // What takes members: saws (the width they block across the track) and bombs still waiting.
    Reply hazards = Reply::array();
    std::vector<Run_Obstacle*> obstacles;
    track->get_components_in_children(obstacles, false);
    for (Run_Obstacle* o : obstacles) {
        if (o->isCollision) continue;
        const Vec3 p = o->transform().position();
        if (!near(p)) continue;
        Reply e = at(p);
        e["kind"] = "saw";
        const BoxCollider* box = o->get_component<BoxCollider>();
        // The collider's size is in the object's own units, so it is multiplied by the world
        // scale: a box 2 wide at scale 1.5 gives 3. An obstacle with no box collider is reported
        // as 1 wide.
        e["w"] = box ? rounded(box->size().x * o->transform().lossy_scale().x) : 1.0;
        hazards.push_back(std::move(e));
    }
    std::vector<Run_Bomb*> bombs;
    track->get_components_in_children(bombs, false);
    for (Run_Bomb* b : bombs) {
        const Vec3 p = b->transform().position();
        // A bomb with no half set is left out. The others get a fixed width, not one measured from
        // a collider.
        if (!near(p) || !b->half) continue;
        Reply e = at(p);
        e["kind"] = "bomb";
        e["w"] = rounded(kBombLane);
        hazards.push_back(std::move(e));
    }

    // The floor plates ahead, and the track's bridge: a raised bridge is lowered by a plate.
    Reply plates = Reply::array();
    std::vector<Run_Switch*> switches;
    track->get_components_in_children(switches, false);
    for (Run_Switch* sw : switches) {
        const Vec3 p = sw->transform().position();
        if (!near(p)) continue;
        Reply e = at(p);
        e["danger"] = sw->danger;
        plates.push_back(std::move(e));
    }
    // Stays null when the current map has no bridge, which tells that apart from a bridge that is
    // lowered.
    Reply bridge = nullptr;
    if (Run_Map* map = lc->GetCurMap(); map && map->bridge) {
        const Run_Bridge* b = map->bridge.get();
        // The object behind triggerDie stands for the gap: the bridge counts as raised while that
        // object is active. If it is missing, raised is false and gap_z is 0.
        const GameObject* gap = b->triggerDie.get();
        bridge = Reply{{"raised", gap && gap->active_self()},
                       {"gap_z", gap ? rounded(gap->transform().position().z) : 0.0},
                       {"fallen", b->dieByBridge}};
    }

    std::vector<Run_Destination*> finishes;
    track->get_components_in_children(finishes, true);
    // Only the first finish found is read, here and for finish_z. With none, at_finish is false
    // and finish_z is 0.
    const bool at_finish = !finishes.empty() && finishes.front()->_collision;
    Run_CanvasController* canvas = Run_CanvasController::Instance;
    const bool lose_shown = canvas && shown(canvas->lose);
    const bool play_shown = canvas && shown(canvas->btnPlay);
    const char* outcome = "ready";
    // The order of the tests sets which outcome wins. A finished squad is "won" whatever the
    // screens show, an empty squad at the finish is "lost" and not "last_stand", and a squad still
    // moving at the finish is not "running". "ready" is left when no test holds.
    if (squad->finished())
        outcome = "won";
    else if (lose_shown || squad->GetCount() == 0)
        outcome = "lost";
    else if (at_finish)
        outcome = "last_stand";
    else if (squad->_isMove)
        outcome = "running";

    // The squad's contact box across: it widens with the formation, and a member lost to a bomb
    // leaves it as wide until the squad closes up again.
    const BoxCollider* box = squad->_collider.get();
    const double width = box ? rounded(box->size().x) : 0.0;

    Reply out{{"loaded", true},
              {"track", lc->lv},
              {"forward", lc->CurData().forward},
              {"shown", canvas != nullptr && canvas->game_object().active_in_hierarchy()},
              {"btnPlay", play_shown},
              {"lose", lose_shown},
              {"outcome", outcome},
              {"squad", Reply{{"count", squad->GetCount()},
                              {"x", rounded(pos.x)},
                              {"y", rounded(pos.y)},
                              {"z", rounded(pos.z)},
                              {"w", width},
                              {"moving", squad->_isMove}}},
              {"finish_z", finishes.empty() ? 0.0 : rounded(finishes.front()->transform().position().z)},
              {"recruits_waiting", recruits_waiting},
              {"enemies_alive", enemies_alive}};
    // The lists are moved into the reply, so nothing after these lines may read them.
    out["gates"] = std::move(gates);
    out["recruits"] = std::move(recruits);
    out["enemies"] = std::move(enemies);
    out["hazards"] = std::move(hazards);
    out["plates"] = std::move(plates);
    out["bridge"] = std::move(bridge);
    return out;
}

}  // namespace

void add_runner_state(StateRegistry& state, Engine& /*engine*/) {
    // The lambda captures nothing and looks the objects up when it runs, so it can be registered
    // before a track exists. Adding it twice replaces the first provider.
    state.add("runner", [] { return runner_report(); });
}

}  // namespace zg
