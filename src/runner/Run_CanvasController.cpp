/*
 * Turns the player's choices and the run's outcome into calls on the squad, the camera and the
 * level controller, and logs them under the saved level's number. A run starts in PlayGameRun; a
 * loss opens the panel, from which PlayAgain rebuilds the track or Revive asks for a video and
 * Revived puts the squad back. The two delayed sequences are kept in handles, so a new request
 * replaces the pending one. Other controllers are looked up at the time of use and skipped if
 * absent.
 */
#include "runner/Run_CanvasController.h"

#include <string>

#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "battle/GridSelection.h"
#include "battle/LevelControl.h"
#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "runner/Run_Bridge.h"
#include "runner/Run_CamController.h"
#include "runner/Run_Control.h"
#include "runner/Run_LevelController.h"
#include "runner/Run_Map.h"
#include "services/AdsAdapter.h"
#include "ui/NotiPopup.h"
#include "ui/UIController.h"

namespace {
void show(const zg::Ref<zg::GameObject>& o, bool on) {
    if (zg::GameObject* g = o.get()) g->set_active(on);
}
}  // namespace

void Run_CanvasController::awake() { Instance = this; }

void Run_CanvasController::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

// Showing the play button also rearms PlayGameRun, which refuses to start while that button is
// hidden.
void Run_CanvasController::on_enable() {
    show(btnPlay, true);
    ActiveCanvasHpMerge(false);
}

int32_t Run_CanvasController::LevelIndex() const { return PrefData(engine()).level_unlock(); }

void Run_CanvasController::Log(std::string_view prefix) const {
    // Widened before the addition so that the largest index cannot overflow; index 4 is logged as
    // prefix + "5".
    const std::string level = std::to_string(static_cast<int64_t>(LevelIndex()) + 1);
    AdsAdapter::LogAFAndFB(std::string(prefix) + level, level, level);
}

void Run_CanvasController::PlayGameRun() {
    zg::GameObject* play = btnPlay.get();
    // The hidden button marks a run already started: a second press neither logs again nor
    // restarts the camera move.
    if (!play || !play->active_self()) return;
    Log("run_start_level_");
    play->set_active(false);
    show(btnCanvasJoy, true);
    Run_Control* squad = Run_Control::Instance;
    const zg::Ref<Run_Control> ref(squad);
    // With a camera the squad starts when its move ends, so the callback holds a Ref in case the
    // squad is gone by then.
    if (Run_CamController* cam = Run_CamController::Instance)
        cam->FollowPlayer([ref] {
            if (Run_Control* s = ref.get()) s->Move();
        });
    else if (squad)
        squad->Move();
    if (squad) squad->CheckCanvas();
    if (Run_LevelController* lc = Run_LevelController::Instance) lc->EnemyChase();
}

void Run_CanvasController::WinRun() {
    Log("run_level_win_");
    ActiveCanvasHpMerge(true);
}

void Run_CanvasController::LoseRun() {
    Log("run_level_lose_");
    show(btnCanvasJoy, false);
    show(noThank, false);
    show(lose, true);
    // A timer left from an earlier loss would show the button too early.
    stop_sequence(noThank_);
    noThank_ = start_sequence(IEShowNoThank());
}

zg::Sequence Run_CanvasController::IEShowNoThank() {
    co_await zg::wait_seconds(kNoThankSeconds);
    show(noThank, true);
}

void Run_CanvasController::PlayAgain() {
    Log("run_play_again_lv_");
    stop_sequence(noThank_);
    show(btnCanvasJoy, true);
    show(lose, false);
    show(btnPlay, true);
    if (Run_LevelController* lc = Run_LevelController::Instance) lc->RestartLv(true);
}

void Run_CanvasController::Revive() {
    // The video's answer may come after this component is destroyed, hence a Ref instead of a
    // plain this.
    const zg::Ref<Run_CanvasController> self(this);
    auto fail = [self] {
        Run_CanvasController* c = self.get();
        if (!c) return;
        NotiPopup* noti = c->notiPopup.get();
        if (!noti && UIController::instace) noti = UIController::instace->notiPopup.get();
        if (noti) noti->ShowNoti(kWatchFailed, false);
    };
    AdsAdapter* ads = AdsAdapter::instance;
    if (!ads) {
        fail();
        return;
    }
    ads->ShowRewardedVideo(
        [self] {
            if (Run_CanvasController* c = self.get()) c->Revived();
        },
        fail, LevelIndex(), where::run_revive, "Watch to revive your squad");
}

void Run_CanvasController::Revived() {
    // A reward that arrives after the panel was left (play again chosen meanwhile) revives nobody.
    zg::GameObject* panel = lose.get();
    if (panel && !panel->active_self()) return;
    stop_sequence(noThank_);
    show(btnCanvasJoy, true);
    Run_LevelController* lc = Run_LevelController::Instance;
    Run_Control* squad = Run_Control::Instance;
    // Chasers exist to the squad's harm on backward tracks, so they are cleared before it stands
    // up again.
    if (squad && !squad->forward && lc) lc->ClearEnemy();
    if (Run_Map* map = lc ? lc->GetCurMap() : nullptr; map && map->CheckDieByBridge() && squad) {
        Run_Bridge* bridge = map->bridge.get();
        if (zg::GameObject* at = bridge ? bridge->posRevive.get() : nullptr) squad->PlaceAt(at->transform().position());
        // Lowered even without a revive position, so this fall is not taken for the cause of a
        // later loss.
        if (bridge) bridge->dieByBridge = false;
    }
    if (squad) {
        // Move comes after PlaceAt, which zeroes the velocity; the immunity then covers the
        // restart.
        squad->AddAlly(1);
        squad->Move();
        squad->Immortal();
    }
    // Once the panel is hidden, a second reward is turned away by the check at the top.
    show(lose, false);
    Log("run_player_revive_lv_");
}

void Run_CanvasController::ActiveCanvasHpMerge(bool yes) {
    // The latest request wins: a pending hide must not land after a show.
    stop_sequence(hpMerge_);
    hpMerge_ = start_sequence(IEHpMerge(yes));
}

zg::Sequence Run_CanvasController::IEHpMerge(bool yes) {
    // The army may not be built yet, so the change waits until at least one ally is listed.
    co_await zg::wait_until([] {
        const LevelControl* lc = LevelControl::instance;
        return lc && !lc->allies.empty();
    });
    LevelControl* lc = LevelControl::instance;
    if (!lc) co_return;
    for (const auto& a : lc->allies)
        if (Ally* u = a.get()) u->ShowHpBar(yes);
    for (const auto& e : lc->enemies)
        if (Enemy* u = e.get()) u->ShowHpBar(yes);
    if (GridSelection* grid = lc->grid.get())
        if (zg::GameObject* reward = grid->reward.get(); reward && reward->active_self() && reward->child_count() > 1)
            reward->child(1)->set_active(yes);
}
