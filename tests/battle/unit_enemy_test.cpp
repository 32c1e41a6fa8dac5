// What an enemy pays and shows when hit, and the key it may carry.
#include <cmath>
#include <limits>

#include "battle/HpFill.h"
#include "platform/random.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "unit_fixture.h"

namespace unit_test {
namespace {

class EnemyTest : public UnitFixture {};

// The payout is a rate x damage x human level x animal level, with the fraction dropped. The rows
// expect a rate of 0.25 at level 0, 0.125 at levels 1 to 3 and 0.7 at the higher ones tried. For
// level 2: 7 x 3 x 2 = 42, and 0.125 x 42 = 5.25 pays 5.
TEST_F(EnemyTest, EveryHitPaysCoinsFromTheLevelAndTheReachedEvolutionsIn64Bits) {
    struct Case {
        int32_t level, human_level, animal_level, damage;
        int64_t coins;
    };
    const Case cases[] = {
        {0, 1, 1, 10, 2},       // 0.25 x 10 = 2.5
        {2, 3, 2, 7, 5},        // 0.125 x 42 = 5.25
        {1, 1, 1, 7, 0},        // 0.125 x 7 = 0.875
        {3, 2, 2, 16, 8},       // the last level of the low rate
        {5, 4, 4, 100, 1120},   // 0.7 x 1600
        {4, 15, 15, 10, 1575},  // 0.7 x 2250
        // 2147483647 x 225 overflows 32 bits; 0.7 of it exactly.
        {9, 15, 15, std::numeric_limits<int32_t>::max(), 338228674402LL},
    };
    Enemy* e = enemy(animal_type::animal, {0, 0, 5}, std::numeric_limits<int32_t>::max());
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " damage " << c.damage);
        prefs().set_level_unlock(c.level);
        prefs().set_human_level(c.human_level);
        prefs().set_animal_level(c.animal_level);
        EXPECT_EQ(e->CoinForHit(c.damage), c.coins);
        // Refilled for every row, because the rows share one enemy and the last one deals as much
        // damage as it has hit points.
        standing(e);
        const int64_t stored = prefs().long_coin();
        // A hit pays into two places, the stored balance and the tally of this fight, and both
        // must grow by the same amount.
        const int64_t held = lc->coin;
        e->TakeDamage(c.damage, false);
        EXPECT_EQ(prefs().long_coin() - stored, c.coins);
        EXPECT_EQ(lc->coin - held, c.coins);
    }
}

// The base is the lower price, 120: 54 coins are 0.45 of it, and a bonus level opened by video
// pays 56. Each hit takes a fifth of the full hit points in whole numbers, so 25 loses 5 and falls
// in 5 hits, while 12 loses 2 and needs 6.
TEST_F(EnemyTest, InABonusLevelHitsPayAShareOfTheCheaperPriceAndTakeAFifthOfTheHitPoints) {
    lc->price_animal = 120;
    lc->price_human = 250;
    BonusOn();
    struct Case {
        bool by_video;
        int32_t hp;
        int64_t coins;
        int hits_to_die;
    };
    for (const Case c : {Case{false, 25, 54, 5}, Case{true, 25, 56, 5}, Case{false, 12, 54, 6}}) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << (c.by_video ? " by video" : ""));
        BonusLevelPopup::by_video = c.by_video;
        Enemy* e = standing(enemy(animal_type::animal, {0, 0, 5}, c.hp));
        int hits = 0;
        // The cap of 10 ends the loop if the enemy never dies, so the count below fails instead of
        // the test hanging.
        while (!e->dead && hits < 10) {
            const int64_t before = prefs().long_coin();
            e->TakeDamage(1000, false);  // the damage itself does not count here
            EXPECT_EQ(prefs().long_coin() - before, c.coins);
            ++hits;
        }
        EXPECT_EQ(hits, c.hits_to_die);
    }
}

TEST_F(EnemyTest, CoinLabelsShowDollarAndTheShortAmountAtLeast0_3SecondsApart) {
    // At this level the rate is 0.7, which turns the damages of 10000 and 10 into the 7000 and 7
    // coins shown.
    prefs().set_level_unlock(5);
    Enemy* e = standing(enemy(animal_type::animal, {0, 0, 5}, 1000000));
    frames(1);
    ASSERT_EQ(e->txt_moneys.size(), 3u);
    zg::Text* first = e->txt_moneys[0].get();
    zg::Text* second = e->txt_moneys[1].get();
    e->TakeDamage(10000, false);  // 7000 coins: "7K"
    EXPECT_TRUE(first->game_object().active_self());
    EXPECT_EQ(first->text(), "$7K");
    // The label's first child carries the same text and has to be changed along with it.
    EXPECT_EQ(first->game_object().child(0)->get_component<zg::Text>()->text(), "$7K");
    EXPECT_FLOAT_EQ(first->transform().local_scale().x, 0.01f);
    frames(6);
    e->TakeDamage(10, false);  // 7 coins, 0.1 s later
    int shown = 0;
    // Steps until the second label appears and keeps that frame's number; 0 means it did not
    // appear within 30 frames.
    for (int i = 1; i <= 30 && !shown; ++i) {
        engine.step(kDt);
        if (second->game_object().active_self()) shown = i;
    }
    // 6 frames before the second hit and 12 after it make 18, which is 0.3 s at 60 frames a
    // second.
    EXPECT_EQ(shown, 12);  // 0.3 s after the first
    EXPECT_EQ(second->text(), "$7");
    // Side by side rather than one over the other.
    const float first_x = first->game_object().get_component<zg::RectTransform>()->anchored_position().x;
    const float second_x = second->game_object().get_component<zg::RectTransform>()->anchored_position().x;
    EXPECT_GE(std::abs(first_x - second_x), 0.5f);

    // The first rises one world unit over 1 s while growing to 0.015, then shrinks away.
    frames(60 - 18);
    auto* rect = first->game_object().get_component<zg::RectTransform>();
    EXPECT_NEAR(rect->anchored_position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(first->transform().local_scale().x, 0.015f, 1e-6f);
    frames(31);
    EXPECT_FALSE(first->game_object().active_self());
}

TEST_F(EnemyTest, ADroppedKeyFliesToThePanelUnlessItMakesTheThirdKey) {
    struct Case {
        int32_t held;
        bool flies;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(testing::Message() << c.held << " keys held");
        prefs().set_key_count(c.held);
        Enemy* e = standing(enemy(animal_type::animal, {2, 0, 5}, 10));
        frames(2);
        zg::GameObject* key = e->key_drop.get();
        // Set only after the two frames above, because the enemy makes its own random choice about
        // the key in its first frames and could undo an earlier setting.
        key->set_active(true);  // this one carries a key
        e->TakeDamage(100, false);
        // The key is counted at the moment it drops, not when it reaches the panel.
        EXPECT_EQ(prefs().key_count(), c.held + 1);
        // The key leaves its enemy's hierarchy, so its way no longer depends on the enemy's
        // transform.
        EXPECT_EQ(key->parent(), nullptr);
        EXPECT_FLOAT_EQ(key->transform().local_scale().x, 2.0f);
        frames(120);  // one 2 s jump
        const zg::Vec3 landed = key->transform().position();
        EXPECT_NEAR(landed.y, 1.0f, 1e-4f);
        // The enemy stood at x 2, z 5, so this is the distance on the ground between the drop and
        // the landing.
        EXPECT_LE(glm::length(zg::Vec2(landed.x - 2.0f, landed.z - 5.0f)),
                  5.0f + 1e-3f);    // 5 x a point of the unit sphere
        frames(60 + 120 + 12 + 2);  // rest 1 s, fly 2 s, pause 0.2 s
        if (c.flies) {
            EXPECT_FALSE(key->active_self());
            EXPECT_NEAR(key->transform().local_scale().x, 0.2f, 1e-4f);
        } else {
            EXPECT_TRUE(key->active_self());
            // The third key must not move at all after landing, hence the exact comparison.
            EXPECT_EQ(key->transform().position(), landed);
        }
        engine.destroy(&e->game_object());
        frames(1);
        EXPECT_EQ(engine.find("key_drop"), nullptr);  // the key went with its enemy
    }
}

TEST_F(EnemyTest, AnEnemyHandedOutAgainTakesBackItsKeyWhereverTheKeyIsOnItsWay) {
    struct Case {
        const char* stage;
        int frames_after_drop;
    };
    // The jump fills frames 1 to 120, the rest lasts until 180 and the flight until 300, so 60,
    // 150 and 250 each fall inside a different stage.
    for (const Case c : {Case{"jumping", 60}, Case{"resting", 150}, Case{"flying", 250}}) {
        SCOPED_TRACE(c.stage);
        prefs().set_key_count(0);
        Enemy* e = standing(enemy(animal_type::animal, {-2, 0, 5}, 10));
        frames(2);
        zg::GameObject* key = e->key_drop.get();
        // The place and size under the enemy are noted before the drop, which changes both, to
        // compare with after the reuse.
        const zg::Vec3 built_at = key->transform().local_position();
        const zg::Vec3 built_scale = key->transform().local_scale();
        key->set_active(true);
        e->TakeDamage(100, false);
        frames(c.frames_after_drop);
        ASSERT_EQ(key->parent(), nullptr);

        e->SetData(stats(10, 1));
        // From the earliest stage about 254 frames of the way remain, so a movement that outlived
        // the reset would have shown itself by now.
        frames(300);  // longer than the rest of the way
        EXPECT_EQ(key->parent(), &e->game_object());
        EXPECT_FALSE(key->active_self());
        EXPECT_EQ(key->transform().local_position(), built_at);
        EXPECT_EQ(key->transform().local_scale(), built_scale);
        EXPECT_FALSE(engine.tweens().is_tweening(key));
        EXPECT_EQ(prefs().key_count(), 1);  // counted when it dropped, and once only
        engine.destroy(&e->game_object());
        frames(1);
    }
}

TEST_F(EnemyTest, OneEnemyObjectInSevenCarriesAKeyAndAReusedOneNever) {
    int carrying = 0;
    constexpr int kEnemies = 210;
    std::vector<Enemy*> made;
    // The enemies stand far off along z, one unit apart.
    for (int i = 0; i < kEnemies; ++i) made.push_back(enemy(animal_type::animal, {0, 0, 200.0f + i}));
    EXPECT_EQ(made[0]->key_drop->active_self(), false);  // not before one frame after the first run
    frames(2);
    for (Enemy* e : made) carrying += e->key_drop->active_self() ? 1 : 0;
    // 210 / 7 gives 30 expected keys. The choice is random, so anything from 15 to 45 passes.
    EXPECT_NEAR(carrying, kEnemies / 7, 15);
    // Handed out again for a later level: the key is hidden and never rolled again.
    for (Enemy* e : made) {
        // Switching the object off and on and then setting its data imitates a reuse. If the key
        // were rolled again, about 30 of these enemies would show one.
        e->game_object().set_active(false);
        e->game_object().set_active(true);
        e->SetData(stats(10, 1));
    }
    frames(3);
    for (Enemy* e : made) EXPECT_FALSE(e->key_drop->active_self());
}

}  // namespace
}  // namespace unit_test
