// The unit templates: every kind and evolution of both sides has the parts the units fight with,
// wired to their fields, and the colliders start as the board needs them.
#include <map>
#include <set>

#include "battle/ArrowAlly.h"
#include "battle/ArrowEnemy.h"
#include "battle/HpFill.h"
#include "battle/LaserBeam.h"
#include "battle/LongHand.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene3d/character_model.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/scene3d/outline.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/text.h"
#include "unit_fixture.h"

namespace unit_test {
namespace {

// Builds a unit of both kinds in each evolution for either side and checks its parts, then tries
// picking, appearing, winning and the stretching arms. check_common looks at one unit after its
// first step and also collects the colour of its rank diamonds in tier_colours; check_tiers judges
// that collection, so it belongs after the loop over the evolutions. The loops destroy a unit and
// clear its side's list before they build the next one on the same spot. The other tests step a
// set number of frames and look at animation states, scales and flags.
class TemplateTest : public UnitFixture {
protected:
    // What both sides share, checked on a unit after its first run.
    void check_common(const BattleUnit& u, bool enemy) {
        const zg::GameObject& root = u.game_object();
        EXPECT_EQ(root.tag(), enemy ? "enemy" : "ally");
        EXPECT_EQ(root.layer(), enemy ? game_layers::enemy : game_layers::ally);
        ASSERT_TRUE(u.body && u.anim && u.hp_fill);
        // The animator sits on the first child of the body, the same object that holds the
        // character model.
        EXPECT_EQ(&u.anim->game_object(), u.body->child(0));
        EXPECT_EQ(u.head->name(), "dau_end");
        EXPECT_EQ(u.throw_position->name(), "ban tay phai_end");
        EXPECT_NE(u.body->child(0)->get_component<zg::CharacterModel>(), nullptr);
        for (const std::string* s : {&u.idle, &u.walk, &u.die, &u.victory}) EXPECT_TRUE(u.anim->has_state(*s)) << *s;
        ASSERT_GE(u.attacks.size(), 2u);
        for (const std::string& a : u.attacks) {
            EXPECT_GE(u.ClipLength(a), 0.5f);
            EXPECT_LE(u.ClipLength(a), 0.9f);
        }
        EXPECT_FLOAT_EQ(u.ClipLength(u.die), 1.0f);
        EXPECT_EQ(u.atk_pars.size(), 3u);
        EXPECT_EQ(u.atk_par_queue.size(), 3u);
        for (const auto& p : u.atk_pars) EXPECT_FALSE(p->is_playing());
        // Until the fight the unit can be picked but its body collider is off; for an ally
        // StartAttack turns both round.
        EXPECT_TRUE(u.pick_collider->enabled());
        EXPECT_FALSE(u.body_collider->enabled());
        // The aim point is the middle of the body.
        const float mid = u.head->transform().position().y * 0.5f;
        EXPECT_NEAR(u.AimPoint().y, mid, 1e-4f);
        // Its rank over the bar: one to three diamonds for its step in a tier of three, in the
        // tier's colour, so two evolutions never look alike there.
        const zg::GameObject* rank = root.find("hp_bar/rank");
        ASSERT_NE(rank, nullptr);
        const int index = evolution_index(u.evolution);
        // Index 4, for example, gives 4 % 3 + 1 = 2 diamonds in tier 4 / 3 = 1.
        EXPECT_EQ(rank->child_count(), static_cast<size_t>(index % 3 + 1));
        const auto* pip = rank->child(0)->get_component<zg::MeshRenderer>();
        ASSERT_NE(pip, nullptr);
        const zg::Color& c = pip->color();
        // Folds the colour into one number that a set can hold. The unequal weights keep swapped
        // channels apart: full red gives 7, full green 3, full blue 1.
        tier_colours[index / 3].insert(c.r * 7.0f + c.g * 3.0f + c.b);
    }
    // Per tier, the colours its pips were seen in: one each, and no two tiers alike.
    std::map<int, std::set<float>> tier_colours;
    void check_tiers() {
        std::set<float> all;
        for (const auto& [tier, colours] : tier_colours) {
            EXPECT_EQ(colours.size(), 1u) << "tier " << tier;
            all.insert(colours.begin(), colours.end());
        }
        // Two tiers with the same colour would merge into one entry here and leave the set smaller
        // than the map.
        EXPECT_EQ(all.size(), tier_colours.size());
    }
};

TEST_F(TemplateTest, EveryAllyTemplateHasItsPartsAndSwapsItsCollidersWhenTheFightStarts) {
    for (int i = 0; i < kEvolutionCount; ++i) {
        for (animal_type kind : {animal_type::animal, animal_type::human}) {
            const auto e = static_cast<evolution>(i);
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " e" << i + 1);
            Ally* a = ally(kind, {0, 0, 0}, 100, 10, e);
            frames(2);
            // Asked for as human, but from this evolution on the ally turns out as humanLaser,
            // with a beam in place of throw objects.
            const bool laser = kind == animal_type::human && e >= kLaserEvolution;
            EXPECT_EQ(a->animalType, laser ? animal_type::humanLaser : kind);
            EXPECT_EQ(a->evolution, e);
            check_common(*a, false);
            EXPECT_FLOAT_EQ(a->anim->speed(), a->anim_speed);
            EXPECT_TRUE(a->outline && !a->outline->enabled());
            EXPECT_TRUE(a->par_appear && a->par_special_appear && a->par_buff);
            EXPECT_EQ(static_cast<bool>(a->aura_Partical), e == evolution::e7);
            EXPECT_EQ(a->throw_objects.size(), a->animalType == animal_type::human ? 3u : 0u);
            for (const auto& t : a->throw_objects) EXPECT_FALSE(t->game_object().active_self());
            EXPECT_EQ(static_cast<bool>(a->beam), laser);
            if (laser) {
                EXPECT_FALSE(a->beam->game_object().active_self());
            }
            a->StartAttack();
            EXPECT_FALSE(a->pick_collider->enabled());
            EXPECT_TRUE(a->body_collider->enabled());
            engine.destroy(&a->game_object());
            lc->allies.clear();
        }
    }
    check_tiers();
}

TEST_F(TemplateTest, EveryEnemyTemplateCarriesAHiddenKeyCoinLabelsAndThrowsWhenRanged) {
    for (int i = 0; i < kEvolutionCount; ++i) {
        for (animal_type kind : {animal_type::animal, animal_type::human}) {
            const auto e = static_cast<evolution>(i);
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " e" << i + 1);
            Enemy* en = enemy(kind, {0, 0, 5}, 100, 10, e);
            frames(1);
            check_common(*en, true);
            EXPECT_FLOAT_EQ(en->anim_speed, 1.5f);
            EXPECT_NEAR(en->body->transform().euler_angles().y, 180.0f, 1e-3f);
            EXPECT_EQ(en->body->child(0)->get_component<zg::CharacterModel>()->tint(), zg::FigureTint::Hostile);
            ASSERT_TRUE(en->key_drop);
            EXPECT_EQ(en->key_drop->parent(), &en->game_object());
            EXPECT_EQ(en->txt_moneys.size(), 3u);
            for (const auto& t : en->txt_moneys) {
                EXPECT_FALSE(t->game_object().active_self());
                EXPECT_NE(t->game_object().child(0)->get_component<zg::Text>(), nullptr);
            }
            // No laser exception here: a human enemy of a late evolution still throws, where an
            // ally of the same evolution has a beam.
            EXPECT_EQ(en->throw_objects.size(), kind == animal_type::human ? 3u : 0u);
            for (const auto& t : en->throw_objects) EXPECT_TRUE(t->endParticale);
            engine.destroy(&en->game_object());
            lc->enemies.clear();
        }
    }
}

TEST_F(TemplateTest, PickingLiftsTheAllyWithItsOutlineUnlessItFightsAndPuttingItDownEndsTheOutline) {
    Ally* a = ally(animal_type::animal, {0, 0, 0});
    frames(1);
    a->OnMouse();
    EXPECT_EQ(Ally::current.get(), a);
    EXPECT_TRUE(a->anim->is_in_state("fly_up"));
    EXPECT_TRUE(a->outline->enabled());
    a->PlayAnimFlyDown();
    EXPECT_TRUE(a->anim->is_in_state("fly_down"));
    EXPECT_FALSE(a->outline->enabled());

    // Cleared by hand, so that a pick that went through during the fight would show up in the
    // check below.
    Ally::current.reset();
    a->StartAttack();
    a->OnMouse();
    EXPECT_FALSE(Ally::current);
}

TEST_F(TemplateTest, TheSpecialAppearanceGrowsTheUnitBackAfterTwoSecondsWithTheBarHidden) {
    Ally* a = ally(animal_type::human, {0, 0, 0});
    frames(1);
    a->StartSpecialAppear();
    // The fill is a child of the bar, so hiding the parent takes the whole bar away.
    const zg::GameObject* bar = a->hp_fill->game_object().parent();
    EXPECT_FALSE(bar->active_self());
    EXPECT_TRUE(a->par_special_appear->is_playing());
    frames(120);
    // After 120 frames (2 s) the unit is still at 0.8; the growth back to 1 fits in the next 60
    // frames.
    EXPECT_FLOAT_EQ(a->transform().local_scale().x, 0.8f);
    frames(60);
    EXPECT_NEAR(a->transform().local_scale().x, 1.0f, 1e-5f);
    a->EndSpecialAppear();
    EXPECT_TRUE(bar->active_self());
}

TEST_F(TemplateTest, VictoryPlaysTheVictoryStateAndTheDeadOfTheWinningSideStayDown) {
    Ally* standing_ally = ally(animal_type::animal, {0, 0, 0});
    Ally* fallen = ally(animal_type::animal, {3, 0, 0});
    frames(1);
    standing_ally->StartAttack();
    fallen->StartAttack();
    fallen->win = true;  // its side has won before it falls: it keeps its pose
    fallen->TakeDamage(100000, false);
    // Lethal damage with the win flag set must not start the die state.
    EXPECT_FALSE(fallen->anim->is_in_state("die"));
    standing_ally->Victory();
    EXPECT_TRUE(standing_ally->win);
    EXPECT_TRUE(standing_ally->anim->is_in_state("victory"));
}

// LongHand: the melee strike hands its target to the unit's arm effect.
TEST_F(TemplateTest, AMeleeStrikeStretchesTheArmsOfALongHandUnitAndItsDeathPullsThemBack) {
    // Half a unit away, close enough for the ally to be attacking within two frames.
    Enemy* target = standing(enemy(animal_type::human, {0, 0, 0.5f}));
    Ally* a = ally(animal_type::animal, {0, 0, 0});
    zg::GameObject* arms = engine.create("arms", a->body.get());
    zg::GameObject* left = engine.create("left_long", arms);
    zg::GameObject* right = engine.create("right_long", arms);
    zg::GameObject* left_hand = engine.create("left_hand", left);
    zg::GameObject* right_hand = engine.create("right_hand", right);
    LongHand* lh;
    {
        zg::Engine::BuildScope scope(engine);
        lh = arms->add_component<LongHand>();
        lh->left_long = left;
        lh->right_long = right;
        lh->left_hand = left_hand;
        lh->right_hand = right_hand;
    }
    // The strike and the death reach the arms through these two hooks, so without them the checks
    // below would have nothing to show.
    ASSERT_TRUE(a->on_mele_attack_target && a->ondead);
    frames(1);
    // One attack only, so the strike's length is known and the frame counts below hold.
    a->attacks = {"attack_1"};
    a->StartAttack();
    frames(2);
    ASSERT_TRUE(a->attacking);
    frames(50);  // the first strike
    ASSERT_LT(target->curhp, target->hp);
    // The later arm needs 0.1 + 0.2 = 0.3 s, which is 18 frames; 20 leave a little room.
    frames(20);  // both arms have stretched (0.2 s, one 0.1 s behind)
    // The arm's z scale follows the distance plus 2: at a distance of 0.5 it comes to 2.5, well
    // above the 1.5 that tells a stretched arm from one at rest.
    const float reach = glm::distance(arms->transform().position(), target->transform().position()) + 2.0f;
    EXPECT_GT(left->transform().local_scale().z, 1.5f);
    EXPECT_LT(std::abs(left->transform().local_scale().z - reach), 0.5f);
    frames(30);  // and come back
    EXPECT_NEAR(left->transform().local_scale().z, 1.0f, 1e-4f);
    EXPECT_NEAR(right_hand->transform().local_position().z, 0.0f, 1e-4f);
    // Kills the unit; 15 frames (0.25 s) later the arm must be at its rest length of 1.
    a->TakeDamage(100000, false);
    frames(15);
    EXPECT_NEAR(right->transform().local_scale().z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace unit_test
