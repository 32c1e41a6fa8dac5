/*
 * Drives the squad through one track. SetData resets it at the start, Move sets it running, and
 * update keeps its forward speed and steers it. Joins and losses change the member list and end in
 * CheckLose, which refreshes the badge and either refits the box or reports the loss. Win closes
 * the run: the camera moves to the board, then HandOver turns survivors into saved battle units.
 * Three flags steer the reporting: one mutes it, one prevents repeats, one marks the track as won.
 */
#include "runner/Run_Control.h"

#include <algorithm>
#include <string>

#include "battle/Ally.h"
#include "battle/LevelControl.h"
#include "core/pref_data.h"
#include "framework/ObjectPool.h"
#include "framework/SoundControl.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene3d/render_settings.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "runner/Run_Ally.h"
#include "runner/Run_AnimControl.h"
#include "runner/Run_CamController.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_Formation.h"
#include "runner/Run_LevelController.h"
#include "runner/runner_layers.h"
#include "ui/UIController.h"

namespace {
// At or below this forward speed the squad counts as blocked and update pushes it on again.
constexpr float kBlockedSpeed = 0.1f;
// Within this distance of the start, a joining member does not set the squad shooting.
constexpr float kAtStart = 0.1f;
// Seconds the gap left by a lost member stays open before the layout closes up.
constexpr float kLayoutDelay = 1.0f;
}  // namespace

void Run_Control::awake() {
    Instance = this;
    runner_layers::apply(engine());
    game_object().set_layer(runner_layers::squad);
    // References already set are kept; the lookups fill in only the empty ones.
    if (!_rigid) _rigid = get_component<zg::Rigidbody>();
    if (!_collider) _collider = get_component<zg::BoxCollider>();
    if (!runFormation) runFormation = get_component<Run_Formation>();
    // Reserving the full limit keeps joins from reallocating the list during a run.
    allies.reserve(kMaxMembers);
}

void Run_Control::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

// The direction must be set beforehand, since speed, facing and fog follow from it. Members
// already listed are not removed here; ClearSilently does that.
void Run_Control::SetData(const zg::Vec3& start) {
    speed = forward ? kForwardSpeed : kBackwardSpeed;
    posStart = start;
    // Whatever still carried the squad (a ramp's flight, the walk to the last stand) ends here.
    engine().tweens().kill(&game_object());
    Stop();
    // Stopping the sequence midway skips its own ending, so the immunity flag and the shield are
    // reset by hand.
    stop_sequence(immortal_);
    immortal = false;
    if (zg::ParticleEffect* p = particleShield.get()) p->stop();
    lost_ = false;
    // While this flag is set, the contact rule ignores recruits and gates, so the new member could
    // not join.
    finished_ = false;
    transform().set_position(start);
    transform().set_euler_angles({0, forward ? 0.0f : 180.0f, 0});
    zg::RenderSettings& look = zg::RenderSettings::of(engine());
    if (forward)
        look.set_fog_distances(25.0f, 55.0f);
    else
        look.set_fog_distances(45.0f, 60.0f);
    // Move raises the box to running height later; until then it spans heights 0 to 0.4.
    SetLevelColliderAlly(1);
    AddAlly(1);
    if (zg::Rigidbody* r = _rigid.get()) {
        r->set_use_gravity(false);
        r->set_constraints(zg::Rigidbody::FreezeRotation | zg::Rigidbody::FreezePositionY);
        r->set_velocity({0, 0, 0});
        r->move_position(start);
    }
    // The badge shows the count; the member joining in the next step is no loss.
    silent_ = true;
    CheckLose();
    silent_ = false;
}

void Run_Control::Move() {
    _isMove = true;
    if (zg::Rigidbody* r = _rigid.get()) {
        r->set_use_gravity(false);
        r->set_velocity({0, 0, speed});
    }
    // Playing Run sets the collider level itself but RunBack does not, so the level is set
    // explicitly below for both directions.
    PlayAnimAllies(forward ? Run_StatePlayer::Run : Run_StatePlayer::RunBack, false);
    SetLevelColliderAlly(2);
    // No distance check here: the squad still stands at its start and must begin shooting now.
    CheckShoot(false);
    transform().set_euler_angles({0, forward ? 0.0f : 180.0f, 0});
}

void Run_Control::Stop() {
    // The flag has to fall along with the velocity, or update would take the halt for a blockage
    // and push the squad on.
    _isMove = false;
    if (zg::Rigidbody* r = _rigid.get()) r->set_velocity({0, 0, 0});
}

void Run_Control::update() {
    if (!_isMove) return;
    zg::Rigidbody* r = _rigid.get();
    if (!r) return;
    zg::Vec3 v = r->velocity();
    // A collision can eat the forward speed; it is restored here while sideways and vertical
    // motion stay as they are.
    if (std::abs(v.z) <= kBlockedSpeed) {
        v.z = speed;
        r->set_velocity(v);
    }
    const zg::Input& input = engine().input();
    // Releasing the pointer drops the sideways speed at once. A release and a new press within one
    // frame count as steering.
    if (input.pointer_up() && !input.pointer_down()) {
        v = r->velocity();
        v.x = 0.0f;
        r->set_velocity(v);
    } else {
        const zg::Joystick* stick = joystick.get();
        GoHorizontal(stick ? stick->horizontal() : input.joystick_axis());
    }
}

void Run_Control::GoHorizontal(float dir) {
    zg::Rigidbody* r = _rigid.get();
    if (!r) return;
    // Backward tracks are seen from a camera turned by 180 degrees, so the sideways sign flips. A
    // stick at 0.5 gives x = 4.8 at speed 8 forward, and x = -3.6 at speed 6 backward.
    const float s = forward ? 1.0f : -1.0f;
    // The vertical speed is carried over so that steering does not cancel a fall.
    const zg::Vec3 v(s * dir * kSideFactor * speed, r->velocity().y, speed);
    r->set_velocity(v);
    // On backward tracks members keep facing their chasers; the length test avoids normalizing a
    // zero vector.
    if (!forward || glm::length(v) < 1e-5f) return;
    // A frame of 0.02 s turns members a fifth of the way; from 0.1 s on the cap prevents
    // overshooting.
    const float t = std::min(engine().time().delta_time * kTurnRate, 1.0f);
    const zg::Quat look = zg::math::look_rotation(glm::normalize(v));
    for (const auto& m : allies)
        if (Run_Ally* a = m.get()) {
            const zg::Quat from = a->transform().rotation();
            // A quaternion and its negative are the same rotation. Flipping the sign on a negative
            // dot product takes the shorter turn, and normalizing repairs the length the lerp
            // loses.
            a->transform().set_rotation(glm::normalize(glm::lerp(from, glm::dot(from, look) < 0 ? -look : look, t)));
        }
}

void Run_Control::CheckCanvas() {
    if (zg::GameObject* c = canvasCount.get()) c->set_active(true);
    CheckLose();
}

// Brings members from the pool under the squad without listing them; each is counted when its
// contact leads to the other overload.
void Run_Control::AddAlly(int32_t count) {
    ObjectPool* pool = ObjectPool::instance();
    if (!pool || count <= 0) return;
    // Members still walking in from the pool count against the limit as well.
    int32_t room = kMaxMembers - GetCount();
    for (size_t i = 0; i < game_object().child_count(); ++i)
        if (game_object().child(i)->compare_tag(Run_Ally::kTagWait)) --room;
    // With 498 members and one still walking in, a gate adding 10 yields 1. Negative room makes
    // the loop do nothing.
    const int32_t n = std::min(count, room);
    for (int32_t i = 0; i < n; ++i) {
        zg::GameObject* o = pool->Get(pool->runAlly);
        Run_Ally* a = o ? o->get_component<Run_Ally>() : nullptr;
        if (!a) {
            if (o) pool->Return(o);
            return;
        }
        o->set_parent(&game_object(), false);
        a->Init();
        o->transform().set_local_position({0, 0, 0});
        o->transform().set_local_euler_angles({0, 0, 0});
        // Activated last, so the member comes alive with its parent, state and pose already in
        // place.
        o->set_active(true);
    }
}

void Run_Control::AddAlly(Run_Ally& runAlly) {
    const zg::Ref<Run_Ally> ref(&runAlly);
    // Repeated contact with the same recruit must not list it twice.
    if (std::find(allies.begin(), allies.end(), ref) != allies.end()) return;
    if (GetCount() >= kMaxMembers) {
        // A recruit beyond the limit does not join; it leaves the track quietly.
        runAlly.Die();
        return;
    }
    allies.push_back(ref);
    runAlly.game_object().set_layer(runner_layers::member);
    // The local angles are saved and written back because reparenting keeps the world pose. A
    // recruit at local yaw 0 thus takes the squad's facing, 180 degrees on a backward track.
    const zg::Vec3 angles = runAlly.transform().local_euler_angles();
    runAlly.game_object().set_parent(&game_object(), true);
    runAlly.transform().set_local_euler_angles(angles);
    if (Run_Formation* f = runFormation.get()) f->SetFormation(allies);
    CheckShoot(true);
    // Cleared on a join so that losing this member later is reported again.
    lost_ = false;
    CheckLose();
}

bool Run_Control::RemoveAlly(Run_Ally& ally, bool formationAndDelay) {
    const auto it = std::find(allies.begin(), allies.end(), zg::Ref<Run_Ally>(&ally));
    if (it == allies.end()) return false;
    // Taken off the list before Die, so the member no longer counts while it is dying.
    allies.erase(it);
    ally.Die();
    CheckLose();
    if (formationAndDelay) {
        const zg::Ref<Run_Control> self(this);
        DelayCall(kLayoutDelay, [self] {
            Run_Control* s = self.get();
            // By the time the delay ends the squad may be destroyed or won; a won squad's layout
            // is left alone.
            if (!s || s->finished_) return;
            if (Run_Formation* f = s->runFormation.get()) f->SetFormation(s->allies);
            // Follows the layout because the width comes from its column count.
            s->SetRunningBox();
        });
    }
    return true;
}

// Takes members from the back of the list; a count above the squad's size simply empties it.
void Run_Control::RemoveAlly(int32_t count) {
    if (allies.empty()) return;
    for (int32_t i = 0; i < count && !allies.empty(); ++i) {
        // A copy, since pop_back destroys the list's own reference before Die is called.
        const zg::Ref<Run_Ally> last = allies.back();
        allies.pop_back();
        if (Run_Ally* a = last.get()) a->Die();
    }
    const zg::Rigidbody* r = _rigid.get();
    // A standing squad keeps its layout; the gaps close only while it is in motion.
    if (!allies.empty() && r && glm::length(r->velocity()) > 0.0f)
        if (Run_Formation* f = runFormation.get()) f->SetFormation(allies);
    CheckLose();
}

void Run_Control::ClearSilently() {
    silent_ = true;
    RemoveAlly(GetCount());
    // Recruits still on their way in from the pool leave too.
    ObjectPool* pool = ObjectPool::instance();
    // Runs backwards because reparenting takes a child out of the list, which would shift the
    // indices still to be visited.
    for (size_t i = game_object().child_count(); i-- > 0;) {
        zg::GameObject* c = game_object().child(i);
        if (c->compare_tag(Run_Ally::kTagWait) && pool) {
            c->set_parent(&pool->game_object(), true);
            pool->Return(c);
        }
    }
    silent_ = false;
}

void Run_Control::PlayAnimAllies(Run_StatePlayer statePlayer, bool nextIsRun) {
    // The shared box follows the animation: high for a jump, running height for a run. Other
    // states leave it unchanged.
    if (statePlayer == Run_StatePlayer::Jump) SetLevelColliderAlly(3);
    if (statePlayer == Run_StatePlayer::Run) SetLevelColliderAlly(2);
    const zg::Ref<Run_Control> self(this);
    for (const auto& m : allies) {
        Run_Ally* a = m.get();
        Run_AnimControl* anim = a ? a->animControl.get() : nullptr;
        if (!anim) continue;
        if (nextIsRun) {
            const zg::Ref<Run_Ally> member(a);
            // The first member to finish lowers the box for the whole squad, while each one starts
            // running on its own. Both references are checked since either may be gone by then.
            anim->PlayAnim(statePlayer, [self, member] {
                Run_Control* s = self.get();
                if (s) s->SetLevelColliderAlly(2);
                if (Run_Ally* ma = member.get()) ma->Run();
            });
        } else {
            anim->PlayAnim(statePlayer);
        }
    }
}

// The width follows the columns: 3 columns give 3.6, and a squad without a formation gets 1.2.
void Run_Control::SetRunningBox() {
    const int32_t cols = runFormation ? runFormation->_curCol : 1;
    if (zg::BoxCollider* box = _collider.get()) box->set_size({static_cast<float>(cols) * kSideFactor, 2, 1});
}

// Levels below 2 span heights 0 to 0.4, level 2 spans 0 to 2, and higher ones 3 to 5, which lifts
// the box over low obstacles. Low and high keep the current width; level 2 recomputes it.
void Run_Control::SetLevelColliderAlly(int32_t level) {
    zg::BoxCollider* box = _collider.get();
    if (!box) return;
    const zg::Vec3 size = box->size();
    if (level < 2) {
        box->set_center(_centerLow);
        box->set_size({size.x, _sizeLow.y, size.z});
    } else if (level == 2) {
        box->set_center({0, 1, 0});
        SetRunningBox();
    } else {
        box->set_center(_centerHigh);
        box->set_size({size.x, _sizeHigh.y, size.z});
    }
}

void Run_Control::CheckShoot(bool checkDis) {
    if (forward || allies.empty()) return;
    // Members joining before play is pressed stand at the start and must not open fire yet.
    if (checkDis && glm::distance(transform().position(), posStart) <= kAtStart) return;
    for (const auto& m : allies)
        if (Run_Ally* a = m.get()) a->Shoot();
}

bool Run_Control::CheckMove() const {
    const Run_LevelController* lc = Run_LevelController::Instance;
    // The end phase of a backward track counts as moving even after Stop has cleared the flag.
    return _isMove || (lc && lc->endBackWard);
}

// Groups of five share a sprite: 0 to 4 give 0, 5 to 9 give 1, 10 to 14 give 2, and 15 or more
// give 3.
int32_t Run_Control::RankIndex(int32_t n) { return n <= 15 ? std::max(n, 0) / 5 : 3; }

zg::Vec2 Run_Control::RankBox(int32_t n) {
    if (n >= 16) return {180.0f, 150.0f};
    const float k = static_cast<float>(1 + std::max(n, 0) / 15);
    return {160.0f * k, 130.0f * k};
}

void Run_Control::CheckLose() {
    const int32_t n = GetCount();
    const int32_t index = RankIndex(n);
    if (zg::Image* img = rank.get(); img && index < static_cast<int32_t>(ranks.size()))
        SetNative::SetNativeSprite(*img, ranks[static_cast<size_t>(index)], RankBox(n));
    if (zg::Text* t = txtCount.get()) t->set_text(std::to_string(n));
    if (n <= 0) {
        // An empty squad halts even when the loss is muted; the flags below affect the report
        // alone.
        Stop();
        if (silent_ || lost_ || finished_) return;
        // Set before the calls that follow, so a further check during them does not report the
        // same loss again.
        lost_ = true;
        if (Run_LevelController* lc = Run_LevelController::Instance) lc->StopChase();
        if (Run_CanvasController* c = Run_CanvasController::Instance) c->LoseRun();
    } else {
        SetRunningBox();
    }
}

void Run_Control::Immortal() {
    // A second grant restarts the full period; otherwise the older sequence would end the immunity
    // early.
    stop_sequence(immortal_);
    immortal_ = start_sequence(IEImmortal());
}

zg::Sequence Run_Control::IEImmortal() {
    zg::ParticleEffect* shield = particleShield.get();
    if (shield) shield->play();
    immortal = true;
    // The waits add up to the 2 seconds of immunity. The shield goes off at 1.4, returns at 1.7
    // and ends at 2.0, a blink that announces the end while protection still holds. It is fetched
    // anew after each wait because it may have been destroyed meanwhile.
    co_await zg::wait_seconds(1.4f);
    if ((shield = particleShield.get())) shield->stop();
    co_await zg::wait_seconds(0.3f);
    if ((shield = particleShield.get())) shield->play();
    co_await zg::wait_seconds(0.3f);
    if ((shield = particleShield.get())) shield->stop();
    immortal = false;
}

void Run_Control::Fall() {
    if (zg::Rigidbody* r = _rigid.get()) {
        // Leaving out the height lock is what lets gravity pull the squad down; PlaceAt puts it
        // back.
        r->set_constraints(zg::Rigidbody::FreezeRotation);
        r->set_use_gravity(true);
    }
    for (const auto& m : allies)
        if (Run_Ally* a = m.get()) a->Shadow(false);
}

void Run_Control::PlaceAt(const zg::Vec3& pos) {
    transform().set_position(pos);
    if (zg::Rigidbody* r = _rigid.get()) {
        r->set_use_gravity(false);
        r->set_constraints(zg::Rigidbody::FreezeRotation | zg::Rigidbody::FreezePositionY);
        r->set_velocity({0, 0, 0});
        r->move_position(pos);
    }
    for (const auto& m : allies)
        if (Run_Ally* a = m.get()) a->Shadow(true);
}

void Run_Control::Win() {
    if (finished_) return;
    // Raised first: from here on contacts change nothing and an emptied squad is not reported as
    // lost.
    finished_ = true;
    if (zg::GameObject* c = canvasCount.get()) c->set_active(false);
    Stop();
    for (const auto& m : allies)
        if (Run_Ally* a = m.get()) a->Complete();
    MoveMerge();
}

void Run_Control::MoveMerge() {
    zg::RenderSettings::of(engine()).set_fog_enabled(false);
    const zg::Ref<Run_Control> self(this);
    // The hand-over waits for the camera to reach the board, or runs at once when there is no
    // camera.
    auto hand_over = [self] {
        if (Run_Control* s = self.get()) s->HandOver();
    };
    if (Run_CamController* cam = Run_CamController::Instance)
        cam->MoveMerge(hand_over);
    else
        hand_over();
}

void Run_Control::HandOver() {
    LevelControl* lc = LevelControl::instance;
    std::vector<zg::GameObject*> free;
    // Without a battle level the list stays empty and every member falls. The level number then
    // defaults past the lessons, so the filter never touches the null pointer.
    if (lc) free = lc->GetGridAvailable();
    // The lessons of the first levels put their units on cells of their own: survivors leave
    // them. The first lesson moves its melee unit among three units: one survivor stays there.
    const int32_t level = lc ? PrefData(engine()).level_unlock() : kLessonLevels;
    if (level < kLessonLevels) {
        std::erase_if(free, [lc](const zg::GameObject* cell) {
            const int32_t k = lc->CellIndex(cell);
            return std::find(std::begin(kLessonCells), std::end(kLessonCells), k) != std::end(kLessonCells);
        });
    }
    // With cells 1, 2, 3 and 4 free, the lesson filter leaves 3 and 4, and the first level then
    // keeps just 3.
    if (level == 0 && free.size() > kFirstLessonSurvivors) free.resize(kFirstLessonSurvivors);
    ObjectPool* pool = ObjectPool::instance();
    std::vector<Ally*> units;
    std::vector<Run_Ally*> walkers;
    size_t next = 0;
    for (const auto& m : allies) {
        Run_Ally* a = m.get();
        if (!a) continue;
        Ally* unit = a->battleUnit.get();
        // Cells are given out in member order. A member without a cell, a battle unit or a pool to
        // move to falls.
        if (next < free.size() && unit && pool) {
            a->game_object().set_parent(&pool->game_object(), true);
            // Cell, type and evolution are filled in before the units are passed on to be saved.
            unit->grid = free[next++];
            unit->animalType = animal_type::human;
            unit->evolution = evolution::e1;
            units.push_back(unit);
            walkers.push_back(a);
        } else {
            a->Die();
        }
    }
    // Units got their cells from the battle level, so a non-empty list also proves that lc is not
    // null in the next step.
    allies.clear();
    // The survivors are entered into the saved team in one stored change; a store that refuses
    // it keeps the army as it was, and the survivors fall as the ones that did not fit.
    if (!units.empty() && !lc->AddTeamUnits(units)) {
        for (Run_Ally* a : walkers) a->Die();
        walkers.clear();
    }
    for (Run_Ally* a : walkers) {
        Ally* unit = a->battleUnit.get();
        zg::GameObject* cell = unit->grid.get();
        a->SetBoardColliders(true);
        a->Run();
        if (!cell) continue;
        const zg::Ref<Run_Ally> member(a);
        // The walk is set by speed, not time: a cell 15 units away is reached in 1.5 seconds.
        engine()
            .tweens()
            .move(a->game_object(), cell->transform().position(), kHandOverSpeed)
            .set_speed_based()
            .on_complete([member] {
                // The member may have gone during its walk, so it is looked up again before being
                // turned to the board's facing and set idle.
                Run_Ally* ma = member.get();
                if (!ma) return;
                ma->transform().set_euler_angles({0, 0, 0});
                if (zg::GameObject* body = ma->animObject.get()) body->transform().set_local_euler_angles({0, 0, 0});
                ma->Idle();
            });
    }
    // Runs on its own timer, not on the walkers' arrival, so it also fires when nobody survived.
    // Nothing is captured: the controllers are looked up when it fires.
    DelayCall(
        kHandOverSeconds,
        [] {
            if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->start_level, 1.0f);
            if (Run_LevelController* rl = Run_LevelController::Instance) rl->ActiveGameRun(false);
            if (UIController* ui = UIController::instace) ui->ReloadLevel();
        },
        true);
}

// The timer is not given the squad as owner, so an action that touches the squad must hold a Ref
// and check it.
void Run_Control::DelayCall(float time, std::function<void()> action, bool realtime) {
    engine().tweens().delayed_call(time, std::move(action), realtime);
}
