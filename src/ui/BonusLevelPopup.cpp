/*
 * Runs the offer between a lost level and what is played next. on_enable picks the free or the
 * video button and starts the prize's bob, while update stretches the cord to follow it. Both
 * buttons end in GoBonusLevel, which closes through Hide with hideByGoLevel set; without that flag
 * Hide loads the player's unlocked level instead.
 */
#include "ui/BonusLevelPopup.h"

#include <cmath>

#include "core/pref_data.h"
#include "framework/ref_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "ui/BattleLink.h"
#include "ui/HomeRewards.h"
#include "ui/LevelRoad.h"
#include "ui/UIController.h"

using namespace zg;

void BonusLevelPopup::on_enable() {
    hideByGoLevel = false;
    closing_ = false;
    set_active(btn_close, false);
    const BattleLink* battle = BattleLink::instance;
    // With no battle in the scene the offer counts as the first one and shows the free button.
    const bool first = !battle || battle->BonusLevelsPlayed() == 0;
    set_active(btn_go_free, first);
    set_active(btn_go_by_video, !first);
    // Tied to the popup: a popup closed within the 3 s never shows the button afterwards.
    Ref<GameObject> close = btn_close;
    engine().tweens().delayed_call(kCloseDelay, [close] { set_active(close, true); }).set_target(this);

    if (RectTransform* prize = line_target.get()) {
        // The resting height is read on the first showing only. Closing in mid-bob leaves the
        // prize lower, and reading it again would let the prize sink from one showing to the next.
        // A top of 100 bobs between 100 and 40.
        if (!prize_top_known_) {
            prize_top_ = prize->anchored_position().y;
            prize_top_known_ = true;
        }
        prize->set_anchored_y(prize_top_);
        Ref<RectTransform> p(prize);
        engine()
            .tweens()
            .value<float>(
                this, [p] { return p ? p->anchored_position().y : 0.0f; },
                [p](const float& y) {
                    if (RectTransform* r = p.get()) r->set_anchored_y(y);
                },
                prize_top_ - kBobDrop, kBobSeconds)
            .set_loops(-1, LoopType::Yoyo)
            .set_ease(Ease::InOutSine);
    }
}

void BonusLevelPopup::on_disable() { engine().tweens().kill(this); }

void BonusLevelPopup::update() {
    RectTransform* cord = line.get();
    const RectTransform* prize = line_target.get();
    if (!cord || !prize) return;
    // The cord hangs from its anchor point straight down to the prize.
    const float length = std::fabs(cord->anchored_position().y - prize->anchored_position().y);
    // Only the height changes. A cord at y 300 with the prize at 120 becomes 180 long.
    cord->set_size_delta({cord->size_delta().x, length});
}

void BonusLevelPopup::GoBonusLevelFree() { GoBonusLevel(false); }

void BonusLevelPopup::GoBonusLevelByVideo() {
    // The video's answer comes later, when the popup may be gone, so the callback holds a Ref and
    // tests it.
    Ref<BonusLevelPopup> self(this);
    HomeRewards::ShowVideo(
        engine(), where::rw_go_bonus_level,
        [self] {
            if (BonusLevelPopup* popup = self.get()) popup->GoBonusLevel(true);
        },
        [] { UIController::Notice("Watch failed, try again!", false); }, "Watch to play the bonus level");
}

void BonusLevelPopup::GoBonusLevel(bool video) {
    // Checked before anything changes, so a second press or a video that ends after closing starts
    // no bonus level.
    if (closing_ || !game_object().active_in_hierarchy()) return;
    by_video = video;
    if (BattleLink* battle = BattleLink::instance) battle->GoBonusLevel();
    // Must be set before Hide, which would otherwise load the unlocked level over the bonus level
    // just started.
    hideByGoLevel = true;
    Hide();
}

void BonusLevelPopup::Hide() {
    if (closing_ || !game_object().active_in_hierarchy()) return;
    // Set before the base class hides the popup, so a repeated call stops at the check above.
    closing_ = true;
    Popup::Hide();
    if (hideByGoLevel) return;
    // The road is saved before the level loads and reloaded after it; each step is skipped when
    // its instance is empty.
    if (LevelRoad* road = LevelRoad::instance) road->SavePref();
    if (BattleLink* battle = BattleLink::instance) battle->LoadLevel(PrefData(engine()).level_unlock());
    if (LevelRoad* road = LevelRoad::instance) road->ReloadRun();
}
