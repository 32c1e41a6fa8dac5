// A store that cannot write (a full disk): coins a video or a chest pays, and the gems and the
// level a win pays, are not shown when the store refuses them; the player is told, the offer
// stays, and it pays once the store writes again.
#include <functional>
#include <vector>

#include "home_controller_fixture.h"
#include "platform/store/memory_store.h"
#include "ui/LuckyBoxPopup.h"
#include "ui/NewLevelPopup.h"

namespace {

constexpr const char* kNotStored = "Not enough storage space";

// Lets a test switch the store's refusal on and off in the middle of a scene, and sets up a level
// 5 result that can be shown again after a refusal.
class StoreRefused : public HomeControllerTest {
protected:
    // The cast is to a reference, so it throws std::bad_cast if the fixture ever runs on another
    // kind of store.
    void refuse_writes(bool refuse) { dynamic_cast<zg::MemoryStore&>(engine.store()).set_fail_writes(refuse); }
    void result(bool win) {
        // The stored number is one below the level being fought: 4 goes with level 5.
        pref().set_level_unlock(4);
        battle->cur_level = 5;
        battle->coin = 1'000;
        ui->winPopup->Show(win);
        steps(2);
    }
};

TEST_F(StoreRefused, CoinsTheStoreRefusesAreNotShownAndTheOfferStaysUntilTheyArePaid) {
    struct Case {
        const char* name;
        // Offer and pay are kept apart because pay runs twice on a single offer, first refused and
        // then accepted. That is how the test shows that the offer survived the refusal.
        std::function<void()> offer, pay;
        std::function<bool()> still_offered;
    };
    LuckyBoxPopup& box = *ui->luckyBoxPopup;
    const Case cases[] = {
        {"the add-coin video",
         [&] {
             battle->price_animal = 500;
             pref().set_level_unlock(4);
             ui->UpdateAddCoinText();
         },
         [&] {
             ui->ShowAddCoin();
             watch_video();
         },
         [] { return true; }},
        {"the new unit's video",
         [&] {
             battle->price_human = 2'345;
             ui->newLevelPopup->Show(std::vector<int32_t>{1, 4});
             steps(30);
         },
         [&] {
             ui->newLevelPopup->ShowAddCoin();
             watch_video();
         },
         [&] { return shown(ui->newLevelPopup->game_object()); }},
        {"the result's bonus video", [&] { result(true); },
         [&] {
             ui->winPopup->GetBonus();
             watch_video();
         },
         [&] { return shown(ui->winPopup->bonus); }},
        {"a lucky box chest",
         [&] {
             pref().set_key_count(3);
             box.game_object().set_active(false);
             box.Show();
         },
         [&] { box.OpenBox(0); }, [&] { return box.chestImg[0]->active_self() && pref().key_count() == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pref().set_long_coin(1'000);
        c.offer();
        // The coin counter gets time to settle on the stored 1,000 before its value and label are
        // taken as the reference.
        steps(70);
        const int64_t counted = ui->panelMoney->pre_coin;
        const std::string label = ui->panelMoney->txtCoin->text();

        // Refusal starts only after the offer is set up, because the offers themselves store
        // things such as the unlocked level and the keys.
        refuse_writes(true);
        c.pay();
        EXPECT_EQ(notice(), kNotStored);
        EXPECT_FALSE(notice_success());
        // A counter that had wrongly started to count up would have moved by the end of these
        // frames.
        steps(70);
        EXPECT_EQ(pref().long_coin(), 1'000);
        EXPECT_EQ(ui->panelMoney->pre_coin, counted);
        EXPECT_EQ(ui->panelMoney->txtCoin->text(), label);
        EXPECT_TRUE(c.still_offered());

        refuse_writes(false);
        c.pay();
        steps(70);
        EXPECT_GT(pref().long_coin(), 1'000);
        EXPECT_EQ(ui->panelMoney->pre_coin, pref().long_coin());
        steps(120);  // the notice goes
    }
}

TEST_F(StoreRefused, AWinTheStoreRefusesShowsNoGemsAndPlaysTheLevelAgain) {
    pref().set_gem(5);
    result(true);
    const int64_t counted = ui->panelGem->pre_coin;
    refuse_writes(true);
    ui->winPopup->Next();
    EXPECT_EQ(notice(), kNotStored);
    // These frames outlast the 36-frame hand-over after Next, so the attempt to store the next
    // level is refused within them too.
    steps(70);
    EXPECT_EQ(pref().gem(), 5);
    EXPECT_EQ(ui->panelGem->pre_coin, counted) << "the gem counter shows only stored gems";
    EXPECT_EQ(pref().level_unlock(), 4);
    EXPECT_EQ(notice(), kNotStored) << "the level the win would open is not stored either";

    refuse_writes(false);
    steps(120);
    // The same win is set up afresh with level 4 stored, so the step to 5 below comes from this
    // second Next.
    result(true);
    ui->winPopup->Next();
    steps(70);
    EXPECT_GT(pref().gem(), 5);
    EXPECT_EQ(ui->panelGem->pre_coin, pref().gem());
    EXPECT_EQ(pref().level_unlock(), 5);
}

}  // namespace
