// A store that cannot write (a full disk): every purchase, merge, move and delete is refused as
// a whole with the notice, the board and the store stay as they were and agree, and the same
// action works once the store writes again. The fight goes on and holds the coins it could not
// store until a later hit is stored.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "services/AdsAdapter.h"
#include "ui/DeletePopup.h"
#include "ui/PanelGem.h"
#include "ui/PanelMoney.h"
#include "ui/Utils.h"
#include "ui/WinPopup.h"

using namespace battle_test;

namespace {

constexpr const char* kNotStored = "Not enough storage space";

class LevelStoreRefused : public BattleFixture {
protected:
    // Level 6 (every button is offered) with the given army, money for any purchase and records
    // at e3, and a rewarded video ready.
    void board(const char* team) {
        prefs().set_level_unlock(5);
        prefs().set_animal_level(3);
        prefs().set_human_level(3);
        prefs().set_current_team(team);
        prefs().set_long_coin(100'000'000);
        prefs().set_gem(100'000);
        boot();
        AdsSettings ads;
        ads.app_key = "test-app-key";
        ads.rewarded_ad_unit = "test-rewarded";
        ads.development_build = true;
        engine->create("AdsAdapter")->add_component<AdsAdapter>(ads);
        seconds(1.5);  // the first video loads, the counters settle
    }

    // What a refused action must leave exactly as it was.
    struct Seen {
        std::vector<std::string> board, stored;
        int64_t coins;
        int32_t gems, melee_count, ranged_count, animal_level, human_level;
        std::string coin_label, gem_label;
        bool operator==(const Seen&) const = default;
    };
    Seen seen() {
        UIController* ui = UIController::instace;
        return {board_team(),
                sorted(stored_team()),
                prefs().long_coin(),
                prefs().gem(),
                prefs().animal_spawn_count(),
                prefs().human_spawn_count(),
                prefs().animal_level(),
                prefs().human_level(),
                ui->panelMoney->txtCoin->text(),
                ui->panelGem->txtCoin->text()};
    }
    void expect_board_is_stored() { EXPECT_EQ(board_team(), sorted(stored_team())); }

    // Runs `act` with the store refusing, then again with the store writing: the first leaves
    // everything as it was with the notice, the second does what `act` does.
    void refused_then_done(const std::function<void()>& act) {
        const Seen before = seen();
        refuse_writes(true);
        act();
        EXPECT_EQ(notice(), kNotStored);
        EXPECT_FALSE(lc->in_pan_camera) << "nothing celebrates a refused action";
        seconds(1.2);  // a counter that was asked to count has counted by now
        EXPECT_TRUE(seen() == before) << "a refused action changed the board, the store or a counter";
        expect_board_is_stored();
        refuse_writes(false);
        act();
        seconds(1.2);
        EXPECT_NE(notice(), kNotStored);
        expect_board_is_stored();
    }
};

const char* kOneStrongUnit = R"({"positions":[{"type":0,"evolution":5,"index_pos":7}]})";

TEST_F(LevelStoreRefused, EveryWayOfBuyingIsRefusedWithTheNoticeAndWorksOnceTheStoreWritesAgain) {
    struct Case {
        const char* name;
        void (*buy)(LevelControl&);
        size_t units;  // placed once the store writes
        bool coins, gems;
    };
    const Case cases[] = {
        {"melee for coins", [](LevelControl& l) { l.BuyAnimal(); }, 1, true, false},
        {"ranged for coins", [](LevelControl& l) { l.BuyBow(); }, 1, true, false},
        {"melee bundle", [](LevelControl& l) { l.BuyAnimal2(); }, 1, true, false},
        {"ranged bundle", [](LevelControl& l) { l.BuyBow2(); }, 1, true, false},
        {"melee for gems", [](LevelControl& l) { l.BuyAnimalGem(2); }, 1, false, true},
        {"ranged for gems", [](LevelControl& l) { l.BuyBowGem(2); }, 1, false, true},
        {"melee video", [](LevelControl& l) { l.BuyAnimalByAds(); }, 2, false, false},
        {"ranged video", [](LevelControl& l) { l.BuyBowByAds(); }, 2, false, false},
        {"a unit for the fight by video", [](LevelControl& l) { l.AddAllyInBattle(); }, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine = std::make_unique<zg::Engine>();
        board(kOneStrongUnit);
        const Seen before = seen();
        refused_then_done([&] {
            c.buy(*lc);
            seconds(0.2);  // a video plays and pays
        });
        const Seen after = seen();
        EXPECT_EQ(lc->allies.size(), 1 + c.units);
        EXPECT_EQ(after.melee_count + after.ranged_count, before.melee_count + before.ranged_count + int(c.units));
        EXPECT_EQ(after.coins < before.coins, c.coins);
        EXPECT_EQ(after.gems < before.gems, c.gems);
        EXPECT_NE(after.coin_label == before.coin_label, c.coins);
        EXPECT_NE(after.gem_label == before.gem_label, c.gems);
    }
}

TEST_F(LevelStoreRefused, AMergeAMoveAndADeleteAreRefusedWithTheNoticeAndWorkOnceTheStoreWritesAgain) {
    // Two e3 melee units: merging them reaches a new record (e4).
    const char* team =
        R"({"positions":[{"type":0,"evolution":2,"index_pos":6},{"type":0,"evolution":2,"index_pos":8}]})";
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> done;
    };
    const Case cases[] = {
        {"merge", [this] { drag(6, 8); }, {"0:3@8"}},
        {"move", [this] { drag(6, 10); }, {"0:2@8", "0:2@10"}},
        {"delete",
         [this] {
             DeletePopup* popup = UIController::instace->deletePopup.get();
             popup->Show(std::any(ally_on(6)));
             popup->Confirm();
         },
         {"0:2@8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine = std::make_unique<zg::Engine>();
        board(team);
        refused_then_done([&] {
            c.act();
            if (Ally* a = ally_on(6)) {
                EXPECT_EQ(a->transform().position(), cell(6)->transform().position())
                    << "a refused drop puts the unit back on its cell";
            }
        });
        EXPECT_EQ(board_team(), c.done);
    }
    EXPECT_EQ(prefs().animal_level(), 3) << "the delete case keeps the records";
}

TEST_F(LevelStoreRefused, TheFightHoldsTheCoinsItCannotStoreAndPaysThemWithTheNextStoredHit) {
    board(kOneStrongUnit);
    ASSERT_GE(lc->enemies.size(), 2u);
    Enemy* foe = lc->enemies[0].get();
    const int64_t hit = foe->CoinForHit(10);
    ASSERT_GT(hit, 0);
    const int64_t coins = prefs().long_coin();
    const std::string label = UIController::instace->panelMoney->txtCoin->text();

    refuse_writes(true);
    foe->TakeDamage(10, false);
    foe->TakeDamage(10, false);
    seconds(1.2);
    EXPECT_EQ(notice(), kNotStored);
    EXPECT_EQ(prefs().long_coin(), coins);
    EXPECT_EQ(UIController::instace->panelMoney->txtCoin->text(), label) << "the counter shows only stored coins";
    EXPECT_EQ(lc->coin, 0) << "the fight's result counts only stored coins";
    EXPECT_EQ(lc->unstored_coin, 2 * hit);

    refuse_writes(false);
    foe->TakeDamage(10, false);
    EXPECT_EQ(prefs().long_coin(), coins + 3 * hit) << "the held coins go in with the next hit";
    EXPECT_EQ(lc->coin, 3 * hit);
    EXPECT_EQ(lc->unstored_coin, 0);
}

TEST_F(LevelStoreRefused, CoinsStillHeldAtTheResultAreNotShownThereAndReachTheBalanceInALaterFight) {
    board(kOneStrongUnit);
    const int64_t coins = prefs().long_coin();
    const int64_t hit = lc->enemies[0]->CoinForHit(10);
    lc->enemies[0]->TakeDamage(10, false);  // stored
    refuse_writes(true);
    lc->enemies[0]->TakeDamage(10, false);  // held
    const std::vector<zg::Ref<Enemy>> foes = lc->enemies;
    for (const auto& e : foes) lc->RemoveEnemy(*e, true);
    WinPopup* popup = UIController::instace->winPopup.get();
    seconds(2.6);
    ASSERT_TRUE(popup->game_object().active_self());
    EXPECT_EQ(notice(), kNotStored) << "the result tells the player that coins are held";
    EXPECT_EQ(lc->FightCoins(), hit);
    EXPECT_EQ(popup->txt_coin_levels[0]->text(), "+" + Utils::GetNumberAroundString(hit));
    EXPECT_EQ(prefs().long_coin(), coins + hit);

    refuse_writes(false);
    lc->LoadLevel(5);
    const int64_t next_hit = lc->enemies[0]->CoinForHit(10);
    lc->enemies[0]->TakeDamage(10, false);
    EXPECT_EQ(prefs().long_coin(), coins + 2 * hit + next_hit);
    EXPECT_EQ(lc->FightCoins(), next_hit) << "the earlier fight's coins are not this fight's";
}

}  // namespace
