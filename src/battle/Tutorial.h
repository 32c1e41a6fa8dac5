#pragma once
// The lessons of the first two levels: buy a ranged unit then move the melee unit (level 1),
// buy a melee unit then merge it (level 2). Driven by the battle controller, which asks each
// frame whether the lesson is complete before it shows the start button.
#include <cstdint>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace zg {
class GameObject;
}

class Tutorial : public zg::Component {
public:
    zg::Ref<zg::GameObject> btn_buy_human, btn_not_huy_human, btn_buy_animal, btn_not_buy_animal;
    zg::Ref<zg::GameObject> fade_button, arrow_merge, arrow_move_animal;
    bool in_tutorial = false;
    // The level loaded is a lesson level (a lesson was offered at its load): the home screen opens
    // none of its own popups over it, before, during or after the lesson's steps.
    bool lesson_level = false;
    // The cell the move lesson asks the melee unit to go to (one the first lessons keep free).
    int32_t move_lesson_to = 12;

    void SetBtns(zg::GameObject* btn_buy_human, zg::GameObject* btn_not_huy_human, zg::GameObject* btn_buy_animal,
                 zg::GameObject* btn_not_buy_animal);
    void LoadLevel(int32_t level_index);
    void OnClickBuyHuman();
    void OnClickBuyAnimal();
    void OnMerge();
    void OnMoveAlly();
    bool CompleteTutorial() const;

private:
    void hide_buy_buttons();
    // A moment after the level loads, the lesson's fade and its one buy button, with the hand.
    void offer_lesson_button(zg::Ref<zg::GameObject> Tutorial::*button);
    // Points the two hints at the units they are about before they show.
    void aim_move_hint();
    void aim_merge_hint();
    zg::Sequence IEOfferLessonButton(zg::Ref<zg::GameObject> Tutorial::*button);
    zg::SequenceHandle offer_;
    // The first lesson's coins, counted and flown to the coin counter once the run has ended.
    zg::Sequence IEFirstCoins();
    zg::SequenceHandle coins_;
    zg::Sequence IEMoveHint();
    zg::Sequence IEMergeHint();
};
