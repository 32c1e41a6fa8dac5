// Timed sequences: exact frame counts on the fixed frame time, nesting, stopping, ownership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

using namespace zg;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Runner : public Component {
public:
    std::vector<std::string> log;
    void note(const std::string& what) { log.push_back(what + "@" + std::to_string(engine().time().frame_count)); }

    Sequence waits(float seconds) {
        note("begin");
        co_await wait_seconds(seconds);
        note("end");
    }
    Sequence real_waits(float seconds) {
        co_await wait_realtime(seconds);
        note("real");
    }
    Sequence frames(int n) {
        for (int i = 0; i < n; ++i) co_await next_frame();
        note("frames");
    }
    Sequence inner() {
        note("inner-begin");
        co_await wait_seconds(0.5f);
        note("inner-end");
    }
    Sequence outer() {
        note("outer-begin");
        co_await inner();
        note("outer-after-inner");
        co_await next_frame();
        note("outer-end");
    }
    bool flag = false;
    Sequence until_flag() {
        co_await wait_until([this] { return flag; });
        note("flag");
    }
    Sequence while_flag() {
        co_await wait_while([this] { return flag; });
        note("cleared");
    }
    int ticks = 0;
    Sequence forever() {
        for (;;) {
            ++ticks;
            co_await next_frame();
        }
    }
};

struct Fixture : ::testing::Test {
    Engine engine;
    GameObject* obj = engine.create("runner");
    Runner* r = obj->add_component<Runner>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
};

TEST_F(Fixture, WaitSecondsEndsOnTheExactFrame) {
    struct Case {
        float seconds;
        int frames;
    };
    for (Case c : {Case{0.0f, 1}, Case{1.0f / 60.0f, 1}, Case{0.5f, 30}, Case{1.1933f, 72}, Case{2.5f, 150}}) {
        r->log.clear();
        uint64_t start = engine.time().frame_count;
        r->start_sequence(r->waits(c.seconds));
        frames(c.frames - 1);
        EXPECT_EQ(r->log.size(), 1u) << c.seconds;
        frames(1);
        ASSERT_EQ(r->log.size(), 2u) << c.seconds;
        EXPECT_EQ(r->log[1], "end@" + std::to_string(start + c.frames)) << c.seconds;
    }
}

TEST_F(Fixture, StartRunsUpToTheFirstWaitAtOnce) {
    r->start_sequence(r->waits(1.0f));
    ASSERT_EQ(r->log.size(), 1u);
    EXPECT_EQ(r->log[0], "begin@0");
}

TEST_F(Fixture, RealTimeWaitIgnoresTimeScale) {
    engine.set_time_scale(0.0f);
    r->start_sequence(r->waits(0.5f));
    r->start_sequence(r->real_waits(0.5f));
    frames(30);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin@0", "real@30"}));
    engine.set_time_scale(2.0f);
    frames(15);  // 15 frames of doubled game time finish the game-time wait
    EXPECT_EQ(r->log.back(), "end@45");
}

TEST_F(Fixture, NestedSequenceResumesItsCaller) {
    r->start_sequence(r->outer());
    frames(40);
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@30",
                                                "outer-after-inner@30", "outer-end@31"}));
}

TEST_F(Fixture, ConditionWaitsAreTestedOncePerFrame) {
    r->flag = true;
    r->start_sequence(r->until_flag());  // already true: goes on at once
    EXPECT_EQ(r->log.back(), "flag@0");
    r->flag = false;
    r->start_sequence(r->until_flag());
    frames(3);
    EXPECT_EQ(r->log.size(), 1u);
    r->flag = true;
    frames(1);
    EXPECT_EQ(r->log.back(), "flag@4");
    r->start_sequence(r->while_flag());
    frames(2);
    r->flag = false;
    frames(1);
    EXPECT_EQ(r->log.back(), "cleared@7");
}

TEST_F(Fixture, StoppingOneOrAll) {
    SequenceHandle a = r->start_sequence(r->forever());
    SequenceHandle b = r->start_sequence(r->waits(0.1f));
    EXPECT_TRUE(engine.sequences().running(a));
    frames(2);
    r->stop_sequence(a);
    EXPECT_FALSE(engine.sequences().running(a));
    EXPECT_TRUE(engine.sequences().running(b));
    int ticks = r->ticks;
    frames(3);
    EXPECT_EQ(r->ticks, ticks);
    r->start_sequence(r->forever());
    r->stop_all_sequences();
    EXPECT_EQ(engine.sequences().count(), 0u);
    frames(10);
    EXPECT_EQ(r->log.size(), 1u);  // the stopped wait never ended
}

TEST_F(Fixture, DeactivationAndDestructionEndSequences) {
    r->start_sequence(r->waits(0.5f));
    obj->set_active(false);
    EXPECT_EQ(engine.sequences().count(), 0u);
    obj->set_active(true);
    frames(60);
    EXPECT_EQ(r->log, std::vector<std::string>{"begin@0"});

    // Deactivating a parent ends the sequences of components below it.
    GameObject* parent = engine.create("parent");
    GameObject* child = engine.create("child", parent);
    auto* cr = child->add_component<Runner>();
    cr->start_sequence(cr->forever());
    parent->set_active(false);
    EXPECT_EQ(engine.sequences().count(), 0u);

    // An inactive object starts nothing.
    EXPECT_FALSE(cr->start_sequence(cr->forever()));

    r->start_sequence(r->forever());
    engine.destroy(obj);
    frames(1);
    EXPECT_EQ(engine.sequences().count(), 0u);
}

// A sequence that switches its own object off stops at that point and nothing resumes it.
class SelfStopper : public Component {
public:
    int after = 0;
    Sequence run() {
        co_await next_frame();
        game_object().set_active(false);
        co_await next_frame();
        ++after;
    }
};

TEST(SequenceOwnership, StoppingItselfIsSafe) {
    Engine engine;
    auto* s = engine.create("s")->add_component<SelfStopper>();
    s->start_sequence(s->run());
    for (int i = 0; i < 5; ++i) engine.step(kDt);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(engine.sequences().count(), 0u);
}

class Thrower : public Component {
public:
    bool after = false;
    Sequence run() {
        co_await next_frame();
        throw std::runtime_error("bad content");
        after = true;
    }
};

TEST(SequenceOwnership, AnExceptionEndsOnlyThatSequence) {
    Engine engine;
    auto* t = engine.create("t")->add_component<Thrower>();
    t->start_sequence(t->run());
    EXPECT_NO_THROW(engine.step(kDt));
    EXPECT_FALSE(t->after);
    EXPECT_EQ(engine.sequences().count(), 0u);
}

}  // namespace
