// Whole fights on the small stage: both sides fight to a result, and a steady fight frame
// allocates nothing once the pools have grown.
#include "battle/ArrowAlly.h"
#include "battle/ArrowEnemy.h"
#include "battle/LaserBeam.h"
#include "support/allocation_counter.h"
#include "unit_fixture.h"

namespace unit_test {
namespace {

class FightTest : public UnitFixture {
protected:
    // Two melee, two throwers and a laser against five melee and three throwers.
    void armies(int32_t ally_hp, int32_t enemy_hp) {
        const animal_type kinds[] = {animal_type::animal, animal_type::animal, animal_type::human, animal_type::human};
        for (int k = 0; k < 4; ++k) allies.push_back(ally(kinds[k], {-3.0f + 2.0f * k, 0, 0}, ally_hp, 30));
        allies.push_back(ally(animal_type::human, {0, 0, -2}, ally_hp, 30, kLaserEvolution));
        for (int k = 0; k < 8; ++k)
            enemies.push_back(enemy(k < 5 ? animal_type::animal : animal_type::human,
                                    {-4.0f + 2.0f * (k % 5), 0, 9.0f + 2.0f * (k / 5)}, enemy_hp, 12));
        frames(2);
        for (Ally* a : allies) a->StartAttack();
        for (Enemy* e : enemies) e->StartAttack();
    }
    bool fighting() const { return !lc->allies.empty() && !lc->enemies.empty(); }

    std::vector<Ally*> allies;
    std::vector<Enemy*> enemies;
};

TEST_F(FightTest, BothSidesFightUntilOneIsGoneAndTheWinnersCelebrate) {
    prefs().set_level_unlock(0);
    armies(2000, 150);
    int n = 0;
    while (fighting() && n < 60 * 120) {
        engine.step(kDt);
        ++n;
    }
    ASSERT_FALSE(fighting()) << "no result after two minutes";
    EXPECT_EQ(lc->winstatus, winstatus::win);
    for (Enemy* e : enemies) EXPECT_TRUE(e->dead);
    for (Ally* a : allies)
        if (!a->dead) {
            EXPECT_TRUE(a->win);
        }
    EXPECT_GT(prefs().long_coin(), 0);  // every hit paid
    EXPECT_EQ(prefs().long_coin(), lc->coin);
}

TEST_F(FightTest, ASteadyFightFrameAllocatesNothing) {
    armies(1000000, 1000000);
    frames(60 * 60);  // a minute: every pool (sequence frames, tweens, contacts) at its peak
    ASSERT_TRUE(fighting());
    long worst = 0;
    for (int i = 0; i < 600; ++i) {
        zg::testing::AllocationCounter allocations;
        engine.step(kDt);
        allocations.stop();
        worst = std::max(worst, allocations.count());
    }
    EXPECT_EQ(worst, 0);
}

}  // namespace
}  // namespace unit_test
