/*
 * Chooses the track, fills it with pooled recruits, enemies, gates, keys and fences from its data,
 * and sends chasers after the squad on a backward one. ReloadRun replaces the track and goes
 * through InsMap to RestartLv, which can also refill the same track. Enemies take themselves off
 * the shared list when they die, and the last stand waits for that list to empty. RestartLv raises
 * attempt_, so sequences holding an older number end without acting. Pooled pieces sit under the
 * track and must go back before it is destroyed.
 */
#include "runner/Run_LevelController.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "battle/Ally.h"
#include "battle/LevelControl.h"
#include "core/pref_data.h"
#include "framework/ObjectPool.h"
#include "framework/SoundControl.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/scene3d/render_settings.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_Ally.h"
#include "runner/Run_BoardChange.h"
#include "runner/Run_CamController.h"
#include "runner/Run_Control.h"
#include "runner/Run_Destination.h"
#include "runner/Run_Enemy.h"
#include "runner/Run_Key.h"
#include "runner/Run_Map.h"
#include "ui/UIController.h"

namespace {
// The first run starts five frames after the scene, once the battle has loaded its level.
constexpr int kFramesBeforeFirstRun = 5;
constexpr float kCameraReturnSeconds = 1.0f;
// Gates whose depths differ by less than this stand side by side and are linked as a pair.
constexpr float kSameDepth = 0.01f;
}  // namespace

const Run_DataMap Run_LevelController::kNoData{};

void Run_LevelController::awake() {
    if (instance && instance != this) {
        zg::log_warning("a second runner controller was made; the first one stays");
        return;
    }
    instance = this;
    LevelRoad::instance = this;
    // Chasers come and go all run long: the list never grows in the middle of one.
    enemies.reserve(64);
}

void Run_LevelController::on_destroy() {
    // Cleared only if it still points here, so destroying a rejected second controller leaves the
    // first one registered.
    if (instance == this) instance = nullptr;
    if (LevelRoad::instance == this) LevelRoad::instance = nullptr;
}

void Run_LevelController::start() { start_sequence(IEStart()); }

zg::Sequence Run_LevelController::IEStart() {
    for (int i = 0; i < kFramesBeforeFirstRun; ++i) co_await zg::next_frame();
    ReloadRun();
}

const Run_DataMap& Run_LevelController::CurData() const {
    // A level outside the data gets the empty entry, so a track without data is still built, with
    // nothing placed on it.
    return lv >= 0 && static_cast<size_t>(lv) < datas.size() ? datas[static_cast<size_t>(lv)] : kNoData;
}

void Run_LevelController::ReloadRun() {
    if (maps.empty()) {
        BoardOnly();
        return;
    }
    // In a bonus level the run is not started, and the current track and objects stay as they are.
    if (const LevelControl* battle = LevelControl::instance; battle && battle->InBonusLevel()) return;
    if (SoundControl* sound = SoundControl::instance()) sound->PlayShot(sound->start_level, 1.0f);
    ActiveGameRun(true);
    // The last track is not used again: its pooled pieces go back and the track itself goes,
    // so a long session does not pile up one track per level.
    if (_map) {
        // Must come before the destroy: pooled pieces are children of the track and would be
        // destroyed with it, leaving the pool with dead objects.
        ReleaseTrack();
        engine().destroy(_map.get());
        _map.reset();
    }
    zg::RenderSettings::of(engine()).set_fog_enabled(true);
    InsMap();
}

void Run_LevelController::InsMap() {
    const int32_t last = static_cast<int32_t>(maps.size()) - 1;
    if (last < 0) return;
    lv = std::max(PrefData(engine()).level_unlock(), 0);
    // Once the unlocked level passes the last track, one is drawn at random. lv is then the drawn
    // index, so CurData matches the track in use.
    if (lv > last) {
        // With too few tracks to leave the first five out, any track is drawn.
        const int32_t from = last >= kFirstDrawnTrack ? kFirstDrawnTrack : 0;
        lv = engine().random().range(from, last + 1);
    }
    ClearEnemy();
    ClearBoard();
    endBackWard = false;
    const zg::Prefab* track = maps[static_cast<size_t>(lv)];
    if (!track) {
        zg::log_error("Run_LevelController: track " + std::to_string(lv) + " has no template");
        return;
    }
    _map = engine().instantiate(*track, &game_object());
    // Reset only for a new track. RestartLv leaves these marks alone, so replaying the same track
    // does not offer a collected key again.
    collected_.assign(CurData().keys.size(), false);
    if (Run_Control* squad = Run_Control::Instance) squad->forward = CurData().forward;
    // False because the enemies and gates were cleared above and, when a track was replaced,
    // ReleaseTrack returned its recruits.
    RestartLv(false);
}

void Run_LevelController::SetInfor(zg::GameObject& obj, zg::GameObject& parent, const zg::Vec3& localPos,
                                   const zg::Vec3& localAngle) {
    obj.set_parent(&parent, false);
    obj.transform().set_local_position(localPos);
    obj.transform().set_local_euler_angles(localAngle);
    // Switched on last, so a piece that was inactive wakes up already in its place.
    obj.set_active(true);
}

void Run_LevelController::RestartLv(bool restart) {
    // Raised before anything is rebuilt, so a chase or last-stand wait from the previous attempt
    // sees a different number and stops.
    ++attempt_;
    stop_sequence(chase_);
    chase_ = {};
    if (restart) {
        ClearRunAllyOnMap();
        ClearEnemy();
        ClearBoard();
    }
    // Keys and fences are placed afresh every time, so their counts match the data; a key this
    // track instance already gave is not placed again.
    ReturnPlaced(keys_);
    ReturnPlaced(fences_);
    ObjectPool* pool = ObjectPool::instance();
    zg::GameObject* root = _map.get();
    Run_Control* squad = Run_Control::Instance;
    if (pool && root) {
        const Run_DataMap& data = CurData();
        // Addition entries become recruits and Subtraction entries become enemies; an entry with
        // any other calculator places nothing here.
        for (const InforObject& o : data.localObjOnMap) {
            if (o.calculator == Calculator::Addition) {
                zg::GameObject* g = pool->Get(pool->runAlly);
                Run_Ally* a = g ? g->get_component<Run_Ally>() : nullptr;
                if (!a) continue;
                runAllies.emplace_back(a);
                SetInfor(*g, *root, o.localPos, o.localAngle);
                // Init follows the placement and activation, so the reused object is reset once it
                // stands on the track.
                a->Init();
            } else if (o.calculator == Calculator::Subtraction) {
                zg::GameObject* g = pool->Get(pool->runEnemy);
                Run_Enemy* e = g ? g->get_component<Run_Enemy>() : nullptr;
                if (!e) continue;
                enemies.emplace_back(e);
                SetInfor(*g, *root, o.localPos, o.localAngle);
                e->Init();
            }
        }
        // Holds the depth of the latest gate group. For gates at 20, 20 and 40, the first sets it
        // to 20, the second is linked with the first both ways, and the third sets it to 40 and
        // stays unlinked. Partners must therefore be next to each other in the data.
        float a = 0.0f;
        for (const InforObject& b : data.boards) {
            zg::GameObject* g = pool->Get(pool->runBoard);
            Run_BoardChange* gate = g ? g->get_component<Run_BoardChange>() : nullptr;
            if (!gate) continue;
            SetInfor(*g, *root, b.localPos, b.localAngle);
            gate->calculator = b.calculator;
            gate->count = b.count;
            gate->SetColor();
            const float z = b.localPos.z;
            if (boardChanges.empty()) {
                a = z;
            } else if (std::abs(a - z) < kSameDepth) {
                Run_BoardChange* last = boardChanges.back().get();
                gate->near = last;
                if (last) last->near = gate;
            } else {
                a = z;
            }
            boardChanges.emplace_back(gate);
        }
        Run_Map* map = GetCurMap();
        // Keys and fences go under the map's obstacle parent when it has one, otherwise under the
        // track; their local positions are relative to that object.
        zg::GameObject* obs = map && map->parentObs ? map->parentObs.get() : root;
        for (size_t i = 0; i < data.keys.size(); ++i) {
            // One entry per key of the data, empty where none stands, so actions find theirs.
            keys_.emplace_back();
            if (i < collected_.size() && collected_[i]) continue;
            zg::GameObject* g = pool->Get(pool->runKey);
            if (!g) continue;
            SetInfor(*g, *obs, data.keys[i].localPos, data.keys[i].localAngle);
            g->transform().set_local_scale(kKeyScale);
            if (Run_Key* key = g->get_component<Run_Key>()) {
                // The key reports back more than a second after the pick-up, when the track may
                // have been replaced. Comparing the track stops index i from marking a key of the
                // new one.
                const zg::Ref<Run_LevelController> self(this);
                const zg::Ref<zg::GameObject> track(root);
                key->onCollected = [self, track, i] {
                    Run_LevelController* lc = self.get();
                    if (lc && lc->_map == track && i < lc->collected_.size()) lc->collected_[i] = true;
                };
            }
            keys_.back() = zg::Ref<zg::GameObject>(g);
        }
        for (const PosAngleObj& f : data.fences) {
            // Like the keys, each fence of the data gets a slot, left empty when the pool gives
            // nothing, so indices keep matching the data.
            fences_.emplace_back();
            zg::GameObject* g = pool->Get(pool->runFence);
            if (!g) continue;
            SetInfor(*g, *obs, f.localPos, f.localAngle);
            g->transform().set_local_scale(kKeyScale);
            fences_.back() = zg::Ref<zg::GameObject>(g);
        }
        std::vector<Run_Destination*> finishes;
        root->get_components_in_children(finishes, true);
        // Arms the finish again and ends a last-stand wait left on this track.
        for (Run_Destination* d : finishes) d->ResetFinish();
    }
    if (squad) {
        // The old members are cleared before SetData sets the squad up again at the start.
        squad->ClearSilently();
        Run_Map* map = GetCurMap();
        // The start comes from the map; without a map component the track's own position is used,
        // and without a track the origin.
        squad->SetData(map ? map->GetPosStart() : (root ? root->transform().position() : zg::Vec3(0)));
    }
    // Comes after the squad has been set up at its start.
    if (Run_CamController* cam = Run_CamController::Instance) cam->SetCamera();
}

// Hands a list of placed objects back to the pool. Each is moved under the pool's object first, so
// it no longer hangs under a track that may be destroyed. The list is emptied in every case.
void Run_LevelController::ReturnPlaced(std::vector<zg::Ref<zg::GameObject>>& placed) {
    ObjectPool* pool = ObjectPool::instance();
    for (size_t i = placed.size(); i-- > 0;) {
        zg::GameObject* g = placed[i].get();
        if (!g || !pool) continue;
        g->set_parent(&pool->game_object(), true);
        pool->Return(g);
    }
    placed.clear();
}

size_t Run_LevelController::KeysPlaced() const {
    size_t n = 0;
    // Counts active objects only: a collected key is switched off but keeps its slot in the list.
    for (const auto& k : keys_)
        if (k && k->active_self()) ++n;
    return n;
}

// The index is the key's position in the data. The result is null when it is out of range or that
// slot is empty.
zg::GameObject* Run_LevelController::PlacedKey(size_t index) const {
    return index < keys_.size() ? keys_[index].get() : nullptr;
}

zg::GameObject* Run_LevelController::PlacedFence(size_t index) const {
    return index < fences_.size() ? fences_[index].get() : nullptr;
}

size_t Run_LevelController::FencesPlaced() const {
    size_t n = 0;
    for (const auto& f : fences_)
        if (f && f->active_self()) ++n;
    return n;
}

// The lists are returned first, then the track itself is searched. The search is needed because
// ClearEnemy kills the enemies, which drops them from the list while their bodies stay under the
// track until the death animation ends.
void Run_LevelController::ReleaseTrack() {
    ClearRunAllyOnMap();
    ClearEnemy();
    ClearBoard();
    ReturnPlaced(keys_);
    ReturnPlaced(fences_);
    // Pieces still playing their way out (dying enemies, sinking gates) leave with the track.
    ObjectPool* pool = ObjectPool::instance();
    zg::GameObject* root = _map.get();
    if (!pool || !root) return;
    std::vector<zg::GameObject*> pooled;
    std::vector<Run_Enemy*> dying;
    root->get_components_in_children(dying, true);
    for (Run_Enemy* e : dying) pooled.push_back(&e->game_object());
    std::vector<Run_BoardChange*> sinking;
    root->get_components_in_children(sinking, true);
    for (Run_BoardChange* b : sinking) pooled.push_back(&b->game_object());
    std::vector<Run_Ally*> fallen;
    root->get_components_in_children(fallen, true);
    for (Run_Ally* a : fallen) pooled.push_back(&a->game_object());
    // Moved only after all three searches are done, so the track's children do not change while
    // they are being collected.
    for (zg::GameObject* g : pooled) {
        g->set_parent(&pool->game_object(), true);
        pool->Return(g);
    }
}

bool Run_LevelController::RunShown() const {
    for (const auto& o : runs)
        if (o && o->active_self()) return true;
    return false;
}

// Flips two opposite sets of objects: deActives are hidden while the run shows, and come back when
// it ends.
void Run_LevelController::ActiveGameRun(bool yes) {
    for (const auto& o : deActives)
        if (o) o->set_active(!yes);
    for (const auto& o : runs)
        if (o) o->set_active(yes);
}

void Run_LevelController::SavePref() {
    // The hand-over has already stored the survivors in the team, in one write with their
    // placement; what is left to do before the next level is to take the recruits away.
    ClearRunAllyOnMap();
}

// Returns the recruits that this controller placed on the track, each moved under the pool's
// object first. The list is emptied even when there is no pool.
void Run_LevelController::ClearRunAllyOnMap() {
    ObjectPool* pool = ObjectPool::instance();
    for (size_t i = runAllies.size(); i-- > 0;) {
        zg::GameObject* g = runAllies[i] ? &runAllies[i]->game_object() : nullptr;
        if (!g || !pool) continue;
        g->set_parent(&pool->game_object(), true);
        pool->Return(g);
    }
    runAllies.clear();
}

void Run_LevelController::ClearEnemy() {
    // Each death takes its enemy off the list; the copy keeps the walk steady.
    const std::vector<zg::Ref<Run_Enemy>> live = enemies;
    // Clearing goes through Damage, so each enemy dies in the normal way, with its effect and
    // animation, and returns itself to the pool.
    for (size_t i = live.size(); i-- > 0;)
        if (Run_Enemy* e = live[i].get()) e->Damage(kClearDamage);
    // Removes what the deaths did not, such as empty references.
    enemies.clear();
}

// Returns the gates the same way as the recruits. Emptying the list also matters for pairing,
// since RestartLv takes the first gate into an empty list as the start of a new group.
void Run_LevelController::ClearBoard() {
    ObjectPool* pool = ObjectPool::instance();
    for (size_t i = boardChanges.size(); i-- > 0;) {
        zg::GameObject* g = boardChanges[i] ? &boardChanges[i]->game_object() : nullptr;
        if (!g || !pool) continue;
        g->set_parent(&pool->game_object(), true);
        pool->Return(g);
    }
    boardChanges.clear();
}

Run_Map* Run_LevelController::GetCurMap() const {
    zg::GameObject* m = _map.get();
    return m ? m->get_component<Run_Map>() : nullptr;
}

// Uses the first effect that is not playing; when all are busy, this request shows nothing.
void Run_LevelController::PlayParticle(const zg::Vec3& pos) {
    for (const auto& p : particleSkulls) {
        zg::ParticleEffect* e = p.get();
        if (!e || e->is_playing()) continue;
        e->transform().set_position(pos);
        e->play();
        return;
    }
}

// Does nothing on a forward track or without tracks. A chase already running is stopped first, so
// one loop at most feeds enemies in.
void Run_LevelController::EnemyChase() {
    if (CurData().forward || maps.empty()) return;
    stop_sequence(chase_);
    chase_ = start_sequence(EChase(attempt_));
}

void Run_LevelController::StopChase() {
    stop_sequence(chase_);
    chase_ = {};
}

// Sends one chaser, waits, and checks again. It ends when the last stand begins, the squad is gone
// or empty, or a new attempt has started.
zg::Sequence Run_LevelController::EChase(int32_t attempt) {
    for (;;) {
        const Run_Control* squad = Run_Control::Instance;
        if (endBackWard || !squad || squad->GetCount() <= 0 || attempt != attempt_) co_return;
        InsEnemyChase();
        const int32_t n = squad->GetCount();
        // A bigger squad meets chasers sooner: 2 members give a wait of 1 to 2 s, 5 give 0.8 to
        // 1.8 s, and 9 or more give 0.5 to 1.5 s.
        const float m = n < 3 ? 1.0f : (n < 9 ? 0.8f : 0.5f);
        co_await zg::wait_seconds(engine().random().range(m, m + 1.0f));
    }
}

// Puts one pooled enemy on the track at an offset from the squad and adds it to the list. When the
// pool gives nothing usable it returns without adding, and EndBackWard relies on the list's size
// to notice that.
void Run_LevelController::InsEnemyChase() {
    ObjectPool* pool = ObjectPool::instance();
    const Run_Control* squad = Run_Control::Instance;
    if (!pool || !squad) return;
    zg::GameObject* g = pool->Get(pool->runEnemy);
    Run_Enemy* e = g ? g->get_component<Run_Enemy>() : nullptr;
    if (!e) {
        if (g) pool->Return(g);
        return;
    }
    // Chasers stay under the pool's object and not under the track, so destroying the track does
    // not take them along.
    g->set_parent(&pool->game_object(), true);
    const zg::Vec3 at = squad->transform().position();
    const float x = engine().random().range(-kChaseSpreadX, kChaseSpreadX);
    // The sideways place is spread around x = 0, not around the squad; height and depth follow the
    // squad.
    g->transform().set_position({x, at.y + _disPlayer.y, at.z + _disPlayer.z});
    const float approach = endBackWard ? kChaseApproachFinal : kChaseApproach;
    const zg::Ref<Run_Enemy> self(e);
    g->set_active(true);
    // Init must come before SetDataChase: it plays the idle animation and clears the chase flag,
    // so the other order would leave the chaser idling as it approaches.
    e->Init();
    e->SetDataChase();
    // First a straight run along z for a fixed time; homing on the squad starts only when that is
    // over.
    engine()
        .tweens()
        .move_z(*g, at.z + _disPlayer.z + approach, kChaseApproachSeconds)
        .set_ease(zg::Ease::Linear)
        .on_complete([self] {
            // An enemy that died during the approach must not start chasing.
            if (Run_Enemy* en = self.get(); en && !en->dead()) en->Chase();
        });
    enemies.emplace_back(e);
}

void Run_LevelController::EndBackWard() {
    // Set first: it ends the chase loop at its next check and gives the enemies added below the
    // final approach distance.
    endBackWard = true;
    const Run_Control* squad = Run_Control::Instance;
    const int32_t n = squad ? squad->GetCount() : 0;
    // A squad of one, or none, faces no wave. The list is emptied, so a single member wins without
    // a fight.
    if (n < 2) {
        ClearEnemy();
        return;
    }
    // One enemy fewer than the squad: as an enemy takes at most one member by touch, 5 members
    // against 4 enemies keep at least one. With 2 enemies left from the run two are added; with 6,
    // the newest two are killed.
    const size_t wave = static_cast<size_t>(n - 1);
    while (enemies.size() < wave) {
        const size_t before = enemies.size();
        InsEnemyChase();
        if (enemies.size() == before) break;  // the pool gave nothing
    }
    while (enemies.size() > wave) {
        const zg::Ref<Run_Enemy> newest = enemies.back();
        if (Run_Enemy* e = newest.get()) e->Damage(kClearDamage);
        // Damage normally takes the enemy off the list through Die. An empty reference or an enemy
        // already dead would stay, so it is removed here and the loop always gets shorter.
        if (!enemies.empty() && enemies.back() == newest) enemies.pop_back();
    }
    // Done once the wave is complete, so enemies left from the run and new ones fight with the
    // same health.
    for (const auto& r : enemies)
        if (Run_Enemy* e = r.get()) e->_curHp = kFinalWaveHp;
}

// Used when there are no tracks: the game goes straight to the battle board. Nothing happens
// without a battle or in a bonus level.
void Run_LevelController::BoardOnly() {
    LevelControl* battle = LevelControl::instance;
    if (!battle || battle->InBonusLevel()) return;
    // The camera comes back to the board from wherever the last fight left it.
    if (zg::GameObject* cam = battle->camera.get()) {
        zg::TweenManager& tweens = engine().tweens();
        // Ends earlier camera tweens, which would otherwise pull against the return.
        tweens.kill(cam);
        tweens.move(*cam, battle->cam_pos, kCameraReturnSeconds);
        tweens.rotate(*cam, battle->cam_euler, kCameraReturnSeconds);
    }
    if (SoundControl* sound = SoundControl::instance()) sound->PlayShot(sound->start_level, 1.0f);
    if (UIController* ui = UIController::instace) ui->ReloadLevel();
}
