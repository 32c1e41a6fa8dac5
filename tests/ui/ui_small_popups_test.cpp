// The rating prompt, the delete zone with its confirmation, and the new-unit popup.
#include <algorithm>

#include "battle/Ally.h"
#include "home_controller_fixture.h"
#include "platform/anim/animator.h"
#include "platform/scene3d/character_model.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/DeletePopup.h"
#include "ui/NewLevelPopup.h"
#include "ui/RatingPopup.h"

namespace {

using SmallPopups = HomeControllerTest;

// One popup serves all four cases, so whatever a case leaves behind (the star count, the rated
// flag, the notice) is reset before the next one. The table covers no choice at all and both sides
// of the limit between three and four stars.
TEST_F(SmallPopups, RatingSendsFourAndFiveStarsToTheStoreAndThanksTheRest) {
    struct Case {
        int32_t stars;
        bool store;
    };
    const Case cases[] = {{0, false}, {3, false}, {4, true}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        pref().set_rated(false);
        RatingPopup& rating = *ui->ratingPopup;
        // The zero-star case calls no SelectStar, so the count has to be cleared here for it to
        // stand for a player who chose nothing.
        rating.count = 0;
        rating.Show();
        EXPECT_EQ(rating.txt_title->text(), "Enjoying Zorblin Gobbet?");
        if (c.stars > 0) rating.SelectStar(c.stars);
        // Opened store pages pile up over the loop, so each case compares against its own starting
        // size: it grows by one for four or five stars and by none otherwise.
        const size_t pages_before = device().store_pages_opened().size();
        // The four-star case expects an empty notice right after the three-star case showed "Thank
        // you!", so the old notice is put away before the press.
        noti().game_object().set_active(false);
        rating.RateUs();
        EXPECT_EQ(device().store_pages_opened().size(), pages_before + (c.store ? 1 : 0));
        if (c.store) {
            EXPECT_EQ(device().store_pages_opened().back().url,
                      "https://play.google.com/store/apps/details?id=com.zorblin.gobbet");
        }
        EXPECT_EQ(notice(), c.store ? "" : "Thank you!");
        // The rated flag is set on both paths, even with no star chosen.
        EXPECT_TRUE(pref().rated());
        steps(7);
        EXPECT_FALSE(rating.game_object().active_self()) << "closed after its 0.1 s hide";
    }
}

TEST_F(SmallPopups, ChoosingStarsLightsThatManyAndHidesTheHint) {
    RatingPopup& rating = *ui->ratingPopup;
    rating.Show();
    EXPECT_TRUE(rating.hand->active_self());
    // Going from 3 down to 1 and up to 5 proves that stars are switched off as well as on. With 3
    // chosen, indexes 0 to 2 are lit and the rest are dark.
    for (int32_t chosen : {3, 1, 5}) {
        rating.SelectStar(chosen);
        for (size_t i = 0; i < rating.stars.size(); ++i)
            EXPECT_EQ(rating.stars[i]->active_self(), static_cast<int32_t>(i) < chosen) << chosen << " star " << i;
    }
    EXPECT_FALSE(rating.hand->active_self());
}

// Holds the Deleting component of the delete button, so that a test can call its pointer handlers
// directly or reach them through queued input. The state under test, Deleting::holding, is static
// and belongs to no single zone object.
class DeleteZoneTest : public HomeControllerTest {
protected:
    void SetUp() override {
        HomeControllerTest::SetUp();
        ui->btn_delete->set_active(true);
        zone = ui->btn_delete->get_component<Deleting>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use zone
        // without checking it for null.
        ASSERT_NE(zone, nullptr);
    }
    zg::Color tint() { return ui->btn_delete->child(0)->get_component<zg::Image>()->color(); }
    Deleting* zone = nullptr;
};

TEST_F(DeleteZoneTest, LeavingCountsOneFrameLateAndComingBackCancelsIt) {
    zone->on_pointer_enter({});
    EXPECT_TRUE(Deleting::holding);
    EXPECT_EQ(tint(), Deleting::kOverColor);
    zone->on_pointer_exit({});
    EXPECT_TRUE(Deleting::holding) << "a drop in the frame the finger left still lands in the zone";
    steps(1);
    EXPECT_FALSE(Deleting::holding);
    EXPECT_EQ(tint(), Deleting::kIdleColor);

    // No frame passes between these three calls, so the leave is still pending when the pointer
    // returns. The three frames after them would let it fire if the second enter had not cancelled
    // it.
    zone->on_pointer_enter({});
    zone->on_pointer_exit({});
    zone->on_pointer_enter({});
    steps(3);
    EXPECT_TRUE(Deleting::holding) << "back over the zone before the late leave";
    EXPECT_EQ(tint(), Deleting::kOverColor);

    // Unlike a pointer exit, this needs no frame: both checks follow without a step.
    ui->btn_delete->set_active(false);
    EXPECT_FALSE(Deleting::holding) << "hiding the zone lets go at once";
    EXPECT_EQ(tint(), Deleting::kIdleColor);
}

TEST_F(DeleteZoneTest, TheFingerOverTheZoneIsSeenThroughTheEventSystem) {
    const zg::Vec2 centre = ui->btn_delete->get_component<zg::RectTransform>()->canvas_rect().center();
    // A drag from the board (no control there) onto the zone and off it again.
    engine.input().queue_press({540.0f, 1500.0f});
    // Queued input takes effect only when a frame runs, so each press or move is followed by a
    // step before anything is checked.
    steps(1);
    EXPECT_FALSE(Deleting::holding);
    engine.input().queue_move(centre);
    steps(1);
    EXPECT_TRUE(Deleting::holding);
    engine.input().queue_move({540.0f, 1500.0f});
    // The first frame delivers the exit and holding stays true; the second carries out the late
    // leave.
    steps(1);
    EXPECT_TRUE(Deleting::holding);
    steps(1);
    EXPECT_FALSE(Deleting::holding);
}

TEST_F(SmallPopups, ConfirmRemovesTheDroppedUnitFromTheBoard) {
    zg::GameObject* holder = engine.create("ally");
    holder->set_active(false);
    Ally* ally = holder->add_component<Ally>();
    // The type and evolution are filled in while the holder is still inactive, before the battle
    // gets the unit.
    ally->animalType = animal_type::human;
    ally->evolution = evolution::e4;
    battle->AddAlly(*ally);

    DeletePopup& popup = *ui->deletePopup;
    popup.Show(ally);
    EXPECT_TRUE(popup.game_object().active_self());
    // Pictures are indexed from zero, so evolution e4 is entry 3.
    const UnitPicture& picture = popup.humans[3];
    EXPECT_EQ(popup.img_icon->color(), picture.color);
    EXPECT_EQ(popup.img_icon->get_component<zg::RectTransform>()->size(), picture.size);
    popup.Confirm();
    // The unit is gone as soon as Confirm returns; only the closing of the popup takes the further
    // frames.
    EXPECT_EQ(std::count(battle->allies.begin(), battle->allies.end(), zg::Ref<Ally>(ally)), 0);
    steps(7);
    EXPECT_FALSE(popup.game_object().active_self());
}

TEST_F(SmallPopups, DeletePopupGivenNoUnitClosesAgain) {
    DeletePopup& popup = *ui->deletePopup;
    // The cast gives the null the type Ally*, which a bare nullptr would not have when Show is
    // resolved. The call further down passes no argument at all, and both must end with a closed
    // popup.
    popup.Show(static_cast<Ally*>(nullptr));
    steps(7);
    EXPECT_FALSE(popup.game_object().active_self());
    popup.Show();
    steps(7);
    EXPECT_FALSE(popup.game_object().active_self());
}

TEST_F(SmallPopups, NewUnitPopupShowsTheUnitAndOffersFourTimesTheDearerPrice) {
    battle->price_animal = 1'300;
    battle->price_human = 2'345;
    NewLevelPopup& popup = *ui->newLevelPopup;
    // The first number picks the kind (1 for humans, 0 for animals) and the second is the
    // evolution counted from zero, so {1, 4} shows humans[4], named "Slinger 5".
    popup.Show(std::vector<int32_t>{1, 4});
    for (size_t i = 0; i < popup.humans.size(); ++i) {
        EXPECT_EQ(popup.humans[i]->active_self(), i == 4) << i;
        EXPECT_FALSE(popup.animals[i]->active_self()) << i;
    }
    EXPECT_EQ(popup.humans[4]->get_component<zg::Animator>()->current_state(), NewLevelPopup::kShowState);
    // The unit itself, drawn on the popup and turning slowly.
    const zg::CharacterModel* figure = popup.humans[4]->get_component_in_children<zg::CharacterModel>();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->screen_space());
    const float yaw = figure->screen_yaw();
    EXPECT_EQ(popup.txt_name->text(), "Slinger 5");
    EXPECT_EQ(popup.txt_damage->text(), "300");
    EXPECT_EQ(popup.txt_hp->text(), "3500");
    // The payout is worked out on the 30th frame, so after 29 it still has to be zero. Using the
    // cheaper price would give 4 x 1,300 = 5,200 instead of 9,380.
    steps(29);
    EXPECT_EQ(popup.coin_add_video, 0);
    steps(1);
    EXPECT_EQ(popup.coin_add_video, 9'000) << "4 x 2,345 = 9,380, cut to 9K";
    EXPECT_EQ(popup.txt_add_coin->text(), "9K");
    EXPECT_NE(figure->screen_yaw(), yaw) << "half a second on, the figure has turned";

    pref().set_long_coin(100);
    popup.ShowAddCoin();
    watch_video();
    EXPECT_EQ(pref().long_coin(), 9'100);
    popup.ShowAddCoin();  // the popup stays open and pays again
    watch_video();
    EXPECT_EQ(pref().long_coin(), 18'100);

    no_video();
    popup.ShowAddCoin();
    EXPECT_EQ(notice(), "Try again!");
}

TEST_F(SmallPopups, NewUnitPopupClosesOverPointThreeSecondsAndShowsTheCardButton) {
    NewLevelPopup& popup = *ui->newLevelPopup;
    popup.Show(std::vector<int32_t>{0, 0});
    steps(20);
    popup.Hide();
    // At 60 frames a second 0.3 s is 18 frames: after 17 the popup is still up, and the 18th
    // closes it and brings the card button in.
    steps(17);
    EXPECT_TRUE(popup.game_object().active_self());
    EXPECT_FALSE(ui->btn_card->active_self());
    steps(1);
    EXPECT_FALSE(popup.game_object().active_self());
    EXPECT_TRUE(ui->btn_card->active_self());
}

TEST_F(SmallPopups, NewUnitPopupRefusesDataThatNamesNoUnit) {
    NewLevelPopup& popup = *ui->newLevelPopup;
    // In turn: no value, a kind that is neither 0 nor 1, a list without an evolution, and a value
    // that is not a list.
    for (const std::any& bad :
         {std::any{}, std::any(std::vector<int32_t>{2, 0}), std::any(std::vector<int32_t>{1}), std::any(7)}) {
        popup.Show(bad);
        EXPECT_FALSE(popup.game_object().active_self());
    }
    popup.Show(std::vector<int32_t>{0, 99});  // an evolution past the catalogue shows no model
    EXPECT_TRUE(popup.game_object().active_self());
    for (auto& model : popup.animals) EXPECT_FALSE(model->active_self());
}

}  // namespace
