/*
 * Settles what happens when the squad reaches the end of a track, once per attempt. On a forward
 * track Finish wins at once. On a backward one it has the level controller set up the final wave,
 * stops the squad, slides it to the centre and starts a sequence that wins when the shared enemy
 * list is empty. ResetFinish arms the finish again for the next attempt.
 */
#include "runner/Run_Destination.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_Control.h"
#include "runner/Run_Formation.h"
#include "runner/Run_LevelController.h"

void Run_Destination::awake() { ResetFinish(); }

void Run_Destination::ResetFinish() {
    _collision = false;
    // Drops a last-stand wait still running from the attempt before.
    stop_all_sequences();
    // The props of the last stand show only once it begins.
    if (zg::GameObject* c = posCenter.get())
        for (size_t i = 0; i < c->child_count(); ++i) c->child(i)->set_active(false);
}

void Run_Destination::Finish() {
    if (_collision) return;
    _collision = true;
    Run_Control* squad = Run_Control::Instance;
    Run_LevelController* lc = Run_LevelController::Instance;
    if (!squad) return;
    if (squad->forward) {
        squad->Win();
        if (Run_CanvasController* c = Run_CanvasController::Instance) c->WinRun();
        return;
    }
    // This must come before the wait starts: it fills the enemy list, and an empty list with a
    // member standing counts as a win.
    if (lc) lc->EndBackWard();
    squad->Stop();
    // The callback holds a reference, not a bare pointer, so a finish destroyed during the slide
    // is found null and skipped.
    const zg::Ref<Run_Destination> self(this);
    zg::GameObject* center = posCenter.get();
    const zg::Vec3 to = center ? center->transform().position() : squad->transform().position();
    engine().tweens().move(squad->game_object(), to, kToCenterSeconds).on_complete([self] {
        Run_Destination* d = self.get();
        Run_Control* s = Run_Control::Instance;
        if (!d || !s) return;
        if (zg::GameObject* c = d->posCenter.get())
            for (size_t i = 0; i < c->child_count(); ++i) c->child(i)->set_active(true);
        if (Run_Formation* f = s->runFormation.get()) f->FormationRectangle(s->allies);
    });
    start_sequence(IEWaitLastStand(lc ? lc->attempt() : 0));
}

zg::Sequence Run_Destination::IEWaitLastStand(int32_t attempt) {
    // The wait belongs to this attempt: a play-again clears the enemies too, and must not win.
    co_await zg::wait_until([attempt] {
        const Run_LevelController* lc = Run_LevelController::Instance;
        // A changed attempt ends the wait here, and the same test after the wait then leaves
        // without a win.
        if (!lc || lc->attempt() != attempt) return true;
        // An emptied squad waits for a revive, which clears the enemies and brings a member.
        const Run_Control* s = Run_Control::Instance;
        return lc->enemies.empty() && s && s->GetCount() > 0;
    });
    const Run_LevelController* lc = Run_LevelController::Instance;
    if (lc && lc->attempt() != attempt) co_return;
    if (Run_Control* s = Run_Control::Instance) s->Win();
    if (Run_CanvasController* c = Run_CanvasController::Instance) c->WinRun();
}
