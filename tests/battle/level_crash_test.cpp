// A game killed in the middle of a purchase or a merge: whichever write the kill lands after,
// the relaunch finds the action not begun or complete, never the coins paid without the unit,
// nor a merge's two units gone without the one they make.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "battle_fixture.h"
#include "crashing_store.h"

using namespace battle_test;

namespace {

class LevelCrash : public BattleFixture {
protected:
    // Level 4 (no lesson, dragging free), plenty of coins and gems, two e3 melee units on cells
    // 6 and 8, and the melee record at e3, so the merge sets a record too.
    void board() {
        engine = std::make_unique<zg::Engine>();
        auto s = std::make_unique<CrashingStore>();
        store = s.get();
        engine->set_store(std::move(s));
        prefs().set_level_unlock(3);
        prefs().set_animal_level(3);
        prefs().set_human_level(3);
        prefs().set_long_coin(1000000000000000);
        prefs().set_gem(100000);
        prefs().set_current_team(
            R"({"positions":[{"type":0,"evolution":2,"index_pos":6},{"type":0,"evolution":2,"index_pos":8}]})");
        boot();
    }

    CrashingStore* store = nullptr;
};

std::string differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [k, v] : a)
        if (!b.count(k) || b.at(k) != v) out += "\n  " + k + ": " + v + " / " + (b.count(k) ? b.at(k) : "absent");
    for (const auto& [k, v] : b)
        if (!a.count(k)) out += "\n  " + k + ": absent / " + v;
    return out;
}

TEST_F(LevelCrash, AKillAfterAnyWriteLeavesAPurchaseOrAMergeUndoneOrWhole) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a melee purchase", [this] { lc->BuyAnimal(); }},
        {"a ranged purchase", [this] { lc->BuyBow(); }},
        {"a bundle", [this] { lc->BuyBow2(); }},
        {"a summon for gems", [this] { lc->BuyAnimalGem(3); }},
        {"the units of a video", [this] { lc->SpawnMultipleAlly(animal_type::animal, ::evolution::e1, 3); }},
        {"a merge that sets a record", [this] { drag(6, 8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board();
        store->arm(std::numeric_limits<int>::max());
        c.act();
        const int steps = store->steps();
        ASSERT_GE(steps, 2) << "the action wrote nothing";
        for (int n = 0; n < steps; ++n) {
            SCOPED_TRACE("killed after step " + std::to_string(n) + " of " + std::to_string(steps));
            board();
            const auto before = contents(store->disk());
            store->arm(n);
            c.act();
            const auto done = contents(*store);
            const auto kept = contents(store->disk());
            ASSERT_NE(done, before);
            EXPECT_TRUE(kept == before || kept == done)
                << "what the relaunch finds, against the action undone / done:" << differences(kept, before)
                << "\n  ---" << differences(kept, done);
        }
    }
}

}  // namespace
