// The three singleton bases: made once, found on demand, and what happens after destruction.
#include <gtest/gtest.h>

#include "framework/Singleton.h"
#include "framework/SingletonBehivour.h"
#include "framework/SingletonDontDestroy.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

int g_made = 0;
class Registry : public Singleton<Registry> {
    // The constructor is private, so the base class needs this friendship to make the object.
    friend class Singleton<Registry>;
    Registry() { ++g_made; }
};

TEST(Singleton, IsMadeOnFirstUseAndOnlyOnce) {
    const int before = g_made;
    Registry& a = Registry::Instance();
    Registry& b = Registry::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(g_made, before + 1);
}

class Board : public SingletonBehivour<Board> {};

TEST(SingletonBehivour, LooksUpTheFirstActiveObjectAndTheNextOneOnceThatIsDestroyed) {
    zg::Engine engine;
    EXPECT_EQ(Board::Instance(), nullptr);

    zg::GameObject* hidden = engine.create("hidden");
    hidden->add_component<Board>();
    // This Board is created before the others, so a lookup that goes by order alone would pick it.
    // Finding first instead shows that inactive objects are passed over.
    hidden->set_active(false);
    Board* first = engine.create("first")->add_component<Board>();
    Board* second = engine.create("second")->add_component<Board>();  // not yet looked up: both live
    engine.step(kFrame);
    EXPECT_EQ(Board::Instance(), first);
    EXPECT_FALSE(second->game_object().destroy_pending());

    engine.destroy(&first->game_object());
    // Asked before the step, while first still exists with its destruction pending.
    EXPECT_EQ(Board::Instance(), second);  // on its way out counts as gone
    engine.step(kFrame);
    EXPECT_EQ(Board::Instance(), second);

    // Once one is stored, a newcomer destroys its whole object at creation.
    zg::GameObject* late = engine.create("late");
    // The lookups above stored second, so the newcomer marks its object for destruction within
    // add_component; the step then removes it.
    late->add_component<Board>();
    EXPECT_TRUE(late->destroy_pending());
    engine.step(kFrame);
    EXPECT_EQ(engine.find("late"), nullptr);
    EXPECT_EQ(Board::Instance(), second);

    engine.destroy(&second->game_object());
    engine.step(kFrame);
    EXPECT_EQ(Board::Instance(), nullptr);  // the inactive one is not found
}

class Keeper : public SingletonDontDestroy<Keeper> {};

TEST(SingletonDontDestroy, TheFirstSurvivesSceneLoadsAndEveryLaterOneIsDestroyed) {
    zg::Engine engine;
    // Both scenes build a Keeper, so loading the second scene brings a rival while the first
    // Keeper is alive.
    engine.scenes().register_scene(0, "a", [](zg::Engine& e) { e.create("keeper")->add_component<Keeper>(); });
    engine.scenes().register_scene(1, "b", [](zg::Engine& e) { e.create("keeper2")->add_component<Keeper>(); });
    engine.scenes().load(0);
    engine.step(kFrame);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->game_object().survives_scene_load());

    engine.scenes().load(1);
    engine.step(kFrame);
    // A second step leaves time for the newcomer's destruction to go through before find looks for
    // it.
    engine.step(kFrame);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(engine.find("keeper2"), nullptr);
    // This object was made by scene a, yet it is still there after scene b has replaced it.
    EXPECT_NE(engine.find("keeper"), nullptr);
}

}  // namespace
