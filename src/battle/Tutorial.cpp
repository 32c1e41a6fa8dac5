/*
 * Runs the buying, moving and merging lessons of the first two levels. LoadLevel checks saved
 * progress, hides the buy buttons and starts a sequence that waits for the level's run to end
 * before it shows the fade and one button. A click on that button lifts the fade, sets in_tutorial
 * and, half a second later, may aim and show a sliding hand. Moving or merging a unit clears the
 * flag and that hand. CompleteTutorial reads the same flag and objects, so each step here holds
 * the lesson open or lets it close.
 */
#include "battle/Tutorial.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "battle/Ally.h"
#include "battle/LessonHand.h"
#include "battle/LevelControl.h"
#include "core/pref_data.h"
#include "framework/ref_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween/tween_manager.h"
#include "ui/LevelRoad.h"
#include "ui/PanelMoney.h"
#include "ui/UIController.h"

namespace {

constexpr int64_t kFirstLessonCoins = 30;
// The level's run is up this long after the level loads (the runner builds it a few frames in).
constexpr float kRunComesSeconds = 0.3f;

// With no LevelRoad this is false, so a sequence waiting on it carries on instead of waiting for
// good.
bool run_shown() { return LevelRoad::instance && LevelRoad::instance->RunShown(); }

// Each buy button carries its pointing hand as its last child.
void show_hand(const zg::Ref<zg::GameObject>& button, bool on) {
    // A button without children is skipped, as its last index would be -1.
    zg::GameObject* b = button.get();
    if (b && b->child_count() > 0) b->child(b->child_count() - 1)->set_active(on);
}

// Counts 0 without a LevelControl: the tests for fewer than four units then pass, while those for
// exactly three or more than two fail.
size_t ally_count() { return LevelControl::instance ? LevelControl::instance->allies.size() : 0; }

}  // namespace

void Tutorial::SetBtns(zg::GameObject* buy_human, zg::GameObject* not_buy_human, zg::GameObject* buy_animal,
                       zg::GameObject* not_buy_animal) {
    btn_buy_human = buy_human;
    btn_not_huy_human = not_buy_human;
    btn_buy_animal = buy_animal;
    btn_not_buy_animal = not_buy_animal;
    show_hand(btn_buy_human, false);
    show_hand(btn_buy_animal, false);
}

void Tutorial::LoadLevel(int32_t level_index) {
    // Both resets come before the early returns below, so a level without a lesson does not keep
    // the last one's arrow or flag.
    set_active(arrow_merge, false);
    lesson_level = false;
    PrefData prefs(engine());
    if (level_index == 0) {
        zg::log_info("Tutorial: the first level starts at the ranged purchase (the old opening step is gone)");
        // Replaying the first level after progress has been made must not reset the player's
        // coins, so this test precedes the write.
        if (prefs.level_unlock() != 0) return;
        lesson_level = true;
        hide_buy_buttons();
        // Replaces the stored balance rather than adding to it, and comes before IEFirstCoins
        // reads it back.
        prefs.set_long_coin(kFirstLessonCoins);
        // A reload within the wait would otherwise leave two sequences flying coins.
        stop_sequence(coins_);
        coins_ = start_sequence(IEFirstCoins());
        offer_lesson_button(&Tutorial::btn_buy_human);
    } else if (level_index == 1) {
        // Both stored values must be exactly 1; a purchase counter of 2, for example, means no
        // lesson.
        if (prefs.animal_level() != 1 || prefs.animal_spawn_count() != 1) return;
        lesson_level = true;
        hide_buy_buttons();
        offer_lesson_button(&Tutorial::btn_buy_animal);
    }
}

// Takes a pointer to the member, not the object, so the button is looked up only when the wait is
// over and a SetBtns call made meanwhile still counts.
void Tutorial::offer_lesson_button(zg::Ref<zg::GameObject> Tutorial::*button) {
    stop_sequence(offer_);
    offer_ = start_sequence(IEOfferLessonButton(button));
}

zg::Sequence Tutorial::IEOfferLessonButton(zg::Ref<zg::GameObject> Tutorial::*button) {
    // The fixed wait has to come first: before the run is built run_shown is false, and the next
    // wait would end at once.
    co_await zg::wait_seconds(kRunComesSeconds);
    // The level's run comes first: the lesson's dimming would lie over the track.
    co_await zg::wait_while(run_shown);
    set_active(fade_button, true);
    set_active(this->*button, true);
    show_hand(this->*button, true);
}

zg::Sequence Tutorial::IEFirstCoins() {
    // The lesson's coins fly to the counter over the board, once the level's run has given way:
    // over the run's ready screen they would come from the squad's feet.
    co_await zg::wait_seconds(kRunComesSeconds);
    co_await zg::wait_while(run_shown);
    if (UIController* ui = UIController::instace)
        if (PanelMoney* money = ui->panelMoney.get()) {
            money->CountCoin(PrefData(engine()).long_coin());  // what is stored, should the store have refused it
            money->Animated(game_object());
        }
}

void Tutorial::hide_buy_buttons() {
    // Lists the addresses so that the loop works on the members themselves and copies no Ref.
    for (auto* b : {&btn_buy_human, &btn_not_huy_human, &btn_buy_animal, &btn_not_buy_animal}) set_active(*b, false);
}

void Tutorial::OnClickBuyHuman() {
    set_active(fade_button, false);
    show_hand(btn_buy_human, false);
    PrefData prefs(engine());
    // Keeps CompleteTutorial false during the half second in which the fade is already gone and
    // the arrow is not yet up.
    in_tutorial = prefs.level_unlock() == 0 && ally_count() < 4;
    start_sequence(IEMoveHint());
}

zg::Sequence Tutorial::IEMoveHint() {
    co_await zg::wait_seconds(0.5f);
    // Progress and unit count are read again after the wait, since either may have changed since
    // the click.
    if (PrefData(engine()).level_unlock() == 0 && ally_count() == 3) {
        aim_move_hint();
        set_active(arrow_move_animal, true);
    }
}

void Tutorial::OnClickBuyAnimal() {
    set_active(fade_button, false);
    show_hand(btn_buy_animal, false);
    PrefData prefs(engine());
    in_tutorial = prefs.level_unlock() == 1 && prefs.animal_level() == 1 && ally_count() < 4;
    start_sequence(IEMergeHint());
}

zg::Sequence Tutorial::IEMergeHint() {
    co_await zg::wait_seconds(0.5f);
    PrefData prefs(engine());
    // Merging takes a pair, and aim_merge_hint looks for it; here only the count is tested, so
    // three units are enough to show the arrow.
    if (prefs.level_unlock() == 1 && prefs.animal_level() == 1 && ally_count() > 2) {
        aim_merge_hint();
        set_active(arrow_merge, true);
    }
}

void Tutorial::aim_move_hint() {
    LevelControl* lc = LevelControl::instance;
    zg::GameObject* hint = arrow_move_animal.get();
    LessonHand* slide = hint ? hint->get_component<LessonHand>() : nullptr;
    zg::GameObject* start = lc ? lc->Cell(2) : nullptr;
    if (!slide || !start) return;
    // The lesson's cell, or the last free one when a unit stands there already.
    const std::vector<zg::GameObject*> free = lc->GetGridAvailable();
    zg::GameObject* goal = lc->Cell(move_lesson_to);
    // If cell 12 is taken and the free list ends with cell 14, the hand points to 14. A full board
    // gives no goal, and the hand keeps its earlier aim.
    if (std::find(free.begin(), free.end(), goal) == free.end()) goal = free.empty() ? nullptr : free.back();
    if (goal) slide->AimAt(start->transform().position(), goal->transform().position());
}

void Tutorial::aim_merge_hint() {
    LevelControl* lc = LevelControl::instance;
    zg::GameObject* hint = arrow_merge.get();
    LessonHand* slide = hint ? hint->get_component<LessonHand>() : nullptr;
    if (!slide || !lc) return;
    // From the unit just bought (the last e1 melee unit placed) to an equal one it merges with.
    const auto lesson_unit = [](const zg::Ref<Ally>& a) {
        return a && a->grid && a->animalType == animal_type::animal && a->evolution == ::evolution::e1;
    };
    // Searches from the back, where the newest units are. With melee A, a ranged unit and melee B
    // in that order, this finds B and the next search finds A, so the hand slides from B to A.
    const auto bought = std::find_if(lc->allies.rbegin(), lc->allies.rend(), lesson_unit);
    if (bought == lc->allies.rend()) return;
    // Stepping a reverse iterator on moves towards the front, so the unit just found cannot be
    // paired with itself.
    const auto other = std::find_if(std::next(bought), lc->allies.rend(), lesson_unit);
    if (other == lc->allies.rend()) return;
    slide->AimAt((*bought)->grid->transform().position(), (*other)->grid->transform().position());
}

void Tutorial::OnMerge() {
    // The flag and the arrow are cleared together because CompleteTutorial needs both gone.
    in_tutorial = false;
    set_active(arrow_merge, false);
}

void Tutorial::OnMoveAlly() {
    in_tutorial = false;
    set_active(arrow_move_animal, false);
}

bool Tutorial::CompleteTutorial() const {
    // Tests the hierarchy, so an object under a hidden parent counts as not shown, and so does an
    // empty reference.
    const auto shown = [](const zg::Ref<zg::GameObject>& o) { return o && o->active_in_hierarchy(); };
    return !shown(arrow_merge) && !shown(arrow_move_animal) && !shown(fade_button) && !in_tutorial;
}
