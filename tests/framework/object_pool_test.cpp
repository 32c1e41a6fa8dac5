// The object pool: copy names, first-in first-out reuse, taking everything back, and the two
// log messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ObjectPool.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/tween/tween_manager.h"
#include "support/allocation_counter.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Collects log lines for as long as it lives by installing itself as the log sink. The sink holds
// the raw this pointer, so the object must stay where it was built, and the destructor takes the
// sink out before lines is gone.
struct LogCapture {
    std::vector<std::pair<zg::LogLevel, std::string>> lines;
    LogCapture() {
        zg::set_log_sink([](zg::LogLevel l, std::string_view t,
                            void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(l, std::string(t)); },
                         this);
    }
    ~LogCapture() { zg::set_log_sink(nullptr, nullptr); }
};

// An engine with one pool store. The prefabs are members because the pools are given their
// addresses and need them for the whole test.
struct PoolTest : ::testing::Test {
    zg::Engine engine;
    // This template switches its own root off, so its copies come out inactive.
    zg::Prefab bullet{"Bullet", [](zg::GameObject& root) { root.set_active(false); }};
    zg::Prefab key{"Key", [](zg::GameObject& root) { root.set_active(false); }};
    zg::Prefab unit{"Unit", [](zg::GameObject&) {}};  // an active template
    ObjectPool* store = nullptr;

    void SetUp() override {
        zg::GameObject* o = engine.create("ObjectPool");
        store = o->add_component<ObjectPool>();
        // Both pools are set before the first step, so that three bullets are waiting in the queue
        // when a test starts.
        store->runBullet = Pool("bullet", &bullet, 3);
        store->runKey = Pool("key", &key, 1);
        engine.step(kFrame);
    }
    // Lists the waiting copies from the front of the queue; index 0 is the next to be handed out.
    std::vector<std::string> names(const Pool& p) const {
        std::vector<std::string> out;
        for (size_t i = 0; i < p.deactives.size(); ++i) out.push_back(p.deactives[i]->name());
        return out;
    }
};

TEST_F(PoolTest, CopiesAreNumberedInTheOrderMadeAndThePoolGrowsWhenEmpty) {
    EXPECT_EQ(ObjectPool::instance(), store);
    ASSERT_EQ(store->pools.size(), 6u);
    EXPECT_EQ(store->pools[0], &store->runBullet);
    EXPECT_EQ(store->pools[5], &store->runFence);
    EXPECT_EQ(names(store->runBullet), (std::vector<std::string>{"Bullet0", "Bullet1", "Bullet2"}));
    EXPECT_EQ(store->runBullet.deactives[0]->parent(), &store->game_object());

    std::vector<zg::GameObject*> got;
    for (int i = 0; i < 4; ++i) got.push_back(store->Get(store->runBullet));
    EXPECT_EQ(got[0]->name(), "Bullet0");
    // Three copies were made up front, so the fourth Get has to make one, and it carries on the
    // numbering with 3.
    EXPECT_EQ(got[3]->name(), "Bullet3");
    EXPECT_FALSE(got[3]->active_self());  // left as the template was: the caller activates it
    EXPECT_EQ(store->runBullet.actives.size(), 4u);
}

TEST_F(PoolTest, ReuseIsFirstInFirstOutAndReturningTwiceQueuesOnce) {
    Pool& p = store->runBullet;
    zg::GameObject* a = store->Get(p);  // Bullet0
    zg::GameObject* b = store->Get(p);  // Bullet1
    a->set_active(true);
    store->Return(a);
    // The object is already queued, so this must add nothing. A second entry would later hand the
    // same object to two callers.
    store->Return(a);
    EXPECT_FALSE(a->active_self());
    // Bullet1 is still out. Bullet2 was never handed out and stands ahead of the returned Bullet0.
    EXPECT_EQ(names(p), (std::vector<std::string>{"Bullet2", "Bullet0"}));
    EXPECT_EQ(store->Get(p)->name(), "Bullet2");
    EXPECT_EQ(store->Get(p)->name(), "Bullet0");
    (void)b;
}

TEST_F(PoolTest, ReturnAllPoolQueuesTheNewestHandOutFirstAfterTheEarlierQueue) {
    Pool& p = store->runBullet;
    zg::GameObject* first = store->Get(p);  // Bullet0
    store->Get(p);                          // Bullet1
    store->Get(p)->set_active(true);        // Bullet2
    // A key is out as well, so ReturnAllPool has more than one pool to empty.
    store->Get(store->runKey);
    engine.tweens().move(*first, {1, 2, 3}, 1.0f);
    // Three Gets have emptied the queue, so this one makes Bullet3. Bullets 0, 1 and 2 stay out.
    store->Return(store->Get(p));  // Bullet3, back in the queue before the rest
    EXPECT_EQ(names(p), (std::vector<std::string>{"Bullet3"}));

    store->ReturnAllPool();
    EXPECT_TRUE(p.actives.empty());
    EXPECT_TRUE(store->runKey.actives.empty());
    // Bullet3 keeps its place at the front, then the ones still out follow from newest to oldest:
    // 2, 1, 0.
    EXPECT_EQ(names(p), (std::vector<std::string>{"Bullet3", "Bullet2", "Bullet1", "Bullet0"}));
    for (size_t i = 0; i < p.deactives.size(); ++i) EXPECT_FALSE(p.deactives[i]->active_self());
    EXPECT_TRUE(engine.tweens().is_tweening(first));  // taking everything back leaves tweens alone
    EXPECT_EQ(store->Get(p)->name(), "Bullet3");
}

TEST_F(PoolTest, ReturnStopsTheCopysTweensWithoutCompletingThem) {
    zg::GameObject* a = store->Get(store->runBullet);
    bool completed = false;
    engine.tweens().move(*a, {5, 0, 0}, 1.0f).on_complete([&] { completed = true; });
    store->Return(a);
    // The step gives a tween that was still alive the chance to run, so the checks below cover
    // more than the moment of the Return.
    engine.step(kFrame);
    EXPECT_FALSE(engine.tweens().is_tweening(a));
    EXPECT_FALSE(completed);
}

TEST_F(PoolTest, ASecondPoolOfOneTemplateWarnsAndSharesTheFirst) {
    LogCapture log;
    Pool& units = store->TryAddPoolByScript(Pool("Unit", &unit, 0));
    EXPECT_TRUE(units.deactives.empty());
    // Name and template are the same as before, so the call returns a reference to the first pool
    // instead of adding another.
    Pool& again = store->TryAddPoolByScript(Pool("Unit", &unit, 5));
    EXPECT_EQ(&again, &units);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, zg::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].second, "existed pool: Unit");

    zg::GameObject* u = store->Get(units);
    EXPECT_EQ(u->name(), "Unit0");
    EXPECT_TRUE(u->active_self());  // an active template gives active copies
    store->Return(u);
    EXPECT_EQ(store->Get(again), u);  // one queue behind both registrations
}

TEST_F(PoolTest, ReturningAnObjectNoPoolMadeLogsItsNameAndLeavesItAlone) {
    LogCapture log;
    zg::GameObject* stranger = engine.create("Stranger");
    store->Return(stranger);
    // The object was active when it was passed in, so this shows that Return did not switch it off
    // before finding that no pool owns it.
    EXPECT_TRUE(stranger->active_self());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, zg::LogLevel::Error);
    EXPECT_EQ(log.lines[0].second, "Stranger");
    for (Pool* p : store->pools) EXPECT_FALSE(p->deactives.contains(stranger));
}

TEST_F(PoolTest, SteadyHandOutsAndTakeBacksAllocateNothingOnceThePoolHasGrown) {
    Pool& p = store->runBullet;
    std::vector<zg::GameObject*> out;
    // Room for eight up front, so that this list does not allocate while the counter runs.
    out.reserve(8);
    for (int round = 0; round < 2; ++round) {  // the first round grows the pool and its lists
        for (int i = 0; i < 6; ++i) out.push_back(store->Get(p));
        for (auto* o : out) store->Return(o);
        out.clear();
    }
    zg::testing::AllocationCounter counter;
    for (int i = 0; i < 6; ++i) out.push_back(store->Get(p));
    for (auto* o : out) store->Return(o);
    // These are not pushed into out, which still holds six of its eight places; six more would
    // make it grow and be counted. ReturnAllPool finds them through the pool's own list.
    for (int i = 0; i < 6; ++i) store->Get(p);
    store->ReturnAllPool();
    // Stopped before the checks, so that nothing they allocate is counted.
    counter.stop();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(p.deactives.size(), 6u);
}

}  // namespace
