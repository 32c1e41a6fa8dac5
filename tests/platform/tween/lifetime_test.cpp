// How tweens end: by handle, by target (with or without completing), with their target, and
// when callbacks kill or make tweens in the middle of the tween phase.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/tween/tween_manager.h"
#include "tween_fixture.h"

using namespace zg;
using zg::testing::TweenTest;

namespace {

class Gauge : public Component {
public:
    float level = 0;
    int sets = 0;
    Tween& fill(float to, float duration) {
        return engine().tweens().value<float>(
            this, [this] { return level; },
            [this](const float& v) {
                level = v;
                ++sets;
            },
            to, duration);
    }
};

TEST_F(TweenTest, KillByTargetStopsEveryTransformTweenOfTheObjectOnly) {
    GameObject* camera = engine.create("camera");
    GameObject* other = engine.create("other");
    int completes = 0;
    tweens().move(*camera, {0, 5, 0}, 1.0f).on_complete([&] { ++completes; });
    tweens().rotate(*camera, {0, 90, 0}, 1.0f).on_complete([&] { ++completes; });
    tweens().scale(*camera, 2.0f, 1.0f).on_complete([&] { ++completes; });
    tweens().path(*camera, {{1, 1, 1}}, 1.0f).on_complete([&] { ++completes; });
    Tween& kept = tweens().move(*other, {1, 0, 0}, 1.0f);
    frames(30);
    EXPECT_TRUE(tweens().is_tweening(camera));
    const Vec3 held = camera->transform().position();
    EXPECT_EQ(tweens().kill(camera), 4);
    EXPECT_FALSE(tweens().is_tweening(camera));
    frames(60);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(camera->transform().position(), held);  // left where it was
    EXPECT_FALSE(tweens().is_active(kept.handle()));  // ended on its own, at its end
    EXPECT_EQ(other->transform().position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, KillByTargetWithCompletionJumpsToTheEndAndCompletesOnce) {
    GameObject* o = engine.create("o");
    std::vector<std::string> calls;
    tweens().move(*o, {4, 0, 0}, 1.0f).on_complete([&] { calls.push_back("move"); });
    tweens().scale(*o, 3.0f, 1.0f).set_loops(3, LoopType::Yoyo).on_complete([&] { calls.push_back("scale"); });
    // Still in its delay: it starts (from where the object is) and ends at once.
    tweens()
        .local_move_z(*o, 2.0f, 1.0f)
        .set_delay(5.0f)
        .on_start([&] { calls.push_back("start z"); })
        .on_complete([&] { calls.push_back("z"); });
    frames(20);
    EXPECT_EQ(tweens().kill(o, true), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "scale", "start z", "z"}));
    EXPECT_EQ(o->transform().position(), Vec3(4, 0, 2));
    EXPECT_EQ(o->transform().local_scale(), Vec3(3));  // the end of the third (forward) loop
    frames(120);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(TweenTest, KillAndCompleteByHandle) {
    Gauge* g = engine.create("g")->add_component<Gauge>();
    int completes = 0;
    const TweenHandle a = g->fill(1.0f, 1.0f).on_complete([&] { ++completes; }).handle();
    const TweenHandle b = g->fill(1.0f, 1.0f).set_loops(-1).on_complete([&] { ++completes; }).handle();
    frames(10);
    tweens().complete(a);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(g->level, 1.0f);
    tweens().kill(b);
    tweens().complete(b);  // already gone: nothing happens
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tweens().is_active(TweenHandle{}));
    EXPECT_EQ(tweens().active_count(), 0u);
}

TEST_F(TweenTest, ATweenEndsSilentlyWithItsTarget) {
    GameObject* o = engine.create("o");
    Gauge* g = engine.create("gauge")->add_component<Gauge>();
    int calls = 0;
    const TweenHandle move =
        tweens().move(*o, {9, 9, 9}, 1.0f).on_update([&] { ++calls; }).on_complete([&] { ++calls; }).handle();
    const TweenHandle fill = g->fill(1.0f, 1.0f).on_complete([&] { ++calls; }).handle();
    // A delayed call given a target dies with it too.
    tweens().delayed_call(0.5f, [&] { ++calls; }).set_target(g);
    frames(10);
    engine.destroy(o);
    engine.destroy(&g->game_object());
    calls = 0;
    frames(1);  // destruction happens at the end of this frame, after the tween phase
    EXPECT_EQ(calls, 1);
    frames(100);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tweens().is_active(move));
    EXPECT_FALSE(tweens().is_active(fill));
    EXPECT_EQ(tweens().active_count(), 0u);
}

TEST_F(TweenTest, DelayedCallsFireOnceOnTheirFrame) {
    std::vector<uint64_t> fired;
    const uint64_t made = frame();
    tweens().delayed_call(0.25f, [&] { fired.push_back(frame() - made); });
    tweens().delayed_call(0.0f, [&] { fired.push_back(frame() - made); });
    const TweenHandle cancelled = tweens().delayed_call(0.1f, [&] { fired.push_back(999); }).handle();
    tweens().kill(cancelled);
    frames(60);
    EXPECT_EQ(fired, (std::vector<uint64_t>{1, 15}));
}

// ---- callbacks that kill and make tweens ----

TEST_F(TweenTest, ATweenMayKillItselfFromItsOwnUpdate) {
    Gauge* g = engine.create("g")->add_component<Gauge>();
    int completes = 0, updates = 0;
    TweenHandle self;
    self = g->fill(1.0f, 1.0f)
               .on_update([&] {
                   if (++updates == 5) tweens().kill(self);
               })
               .on_complete([&] { ++completes; })
               .handle();
    frames(60);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completes, 0);
    EXPECT_LT(g->level, 1.0f);
}

TEST_F(TweenTest, ATweenMayCompleteItselfFromItsOwnUpdate) {
    Gauge* g = engine.create("g")->add_component<Gauge>();
    int completes = 0, updates = 0;
    TweenHandle self;
    self = g->fill(1.0f, 1.0f)
               .on_update([&] {
                   if (++updates == 3) tweens().complete(self);
               })
               .on_complete([&] { ++completes; })
               .handle();
    frames(60);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(g->level, 1.0f);
    EXPECT_EQ(updates, 4);  // the completing jump writes the end value once more
}

TEST_F(TweenTest, CompletingFromTheLastUpdateOrTheCompletionItselfFinishesOnce) {
    GameObject* o = engine.create("o");
    int updates = 0, completes = 0;
    // Every callback asks to complete everything on the object, the last frame's too.
    tweens()
        .move(*o, {1, 0, 0}, 0.5f)
        .on_update([&] {
            ++updates;
            tweens().kill(o, true);
        })
        .on_complete([&] {
            ++completes;
            tweens().kill(o, true);
        });
    frames(40);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 2);  // the first frame's, then the one of the jump to the end
    EXPECT_EQ(o->transform().position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, CallbacksMayKillOthersByTargetAndMakeNewTweens) {
    GameObject* a = engine.create("a");
    GameObject* b = engine.create("b");
    int b_completes = 0;
    TweenHandle follow_up;
    // b's tweens come after a's in the frame; a's completion kills them before they run.
    tweens().move(*a, {1, 0, 0}, 0.5f).on_complete([&] {
        tweens().kill(b);
        follow_up = tweens().move(*b, {0, 0, 1}, 0.5f).on_complete([&] { ++b_completes; }).handle();
        tweens().kill(a);  // its own target: already completing, no effect
    });
    tweens().move(*b, {5, 5, 5}, 0.5f).on_complete([&] { b_completes += 100; });
    tweens().move(*b, {5, 5, 5}, 2.0f).set_loops(-1).on_complete([&] { b_completes += 100; });
    frames(30);
    EXPECT_TRUE(tweens().is_active(follow_up));
    EXPECT_EQ(b_completes, 0);
    frames(30);
    EXPECT_EQ(b_completes, 1);
    EXPECT_EQ(b->transform().position(), Vec3(0, 0, 1) + Vec3(0));
}

TEST_F(TweenTest, KillAllFromACallbackEndsEverythingIncludingTheCaller) {
    int updates = 0, completes = 0;
    Gauge* g = engine.create("g")->add_component<Gauge>();
    for (int i = 0; i < 5; ++i) g->fill(1.0f, 1.0f).on_update([&] { ++updates; }).on_complete([&] { ++completes; });
    tweens().delayed_call(0.1f, [&] { tweens().kill_all(); });
    frames(6);
    EXPECT_EQ(updates, 5 * 6);  // the gauges ran before the call in frame 6
    frames(60);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens().active_count(), 0u);
}

TEST_F(TweenTest, CompletingByTargetFromACallbackCanChainEndlessly) {
    // on_complete that makes another tween of the same target: kill(target, true) completes the
    // tweens it found, not the ones their callbacks made.
    GameObject* o = engine.create("o");
    int made = 0;
    std::function<void()> again = [&] {
        if (++made < 100) tweens().move_x(*o, static_cast<float>(made), 1.0f).on_complete(again);
    };
    tweens().move_x(*o, 0.0f, 1.0f).on_complete(again);
    EXPECT_EQ(tweens().kill(o, true), 1);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(tweens().is_tweening(o));
}

TEST_F(TweenTest, AStaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    const TweenHandle old = tweens().delayed_call(0.0f, [] {}).handle();
    frames(2);
    int calls = 0;
    const TweenHandle fresh = tweens().delayed_call(1.0f, [&] { ++calls; }).handle();
    EXPECT_EQ(fresh.index, old.index);  // the slot was reused
    tweens().kill(old, true);
    EXPECT_TRUE(tweens().is_active(fresh));
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, SteadyCreationReusesThePool) {
    GameObject* o = engine.create("o");
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) tweens().move(*o, {float(i), 0, 0}, 0.1f);
        frames(10);
    }
    EXPECT_EQ(tweens().pool_size(), 50u);
    EXPECT_EQ(tweens().active_count(), 0u);
}

TEST_F(TweenTest, AThrowingCallbackEndsItsTweenAndIsLogged) {
    std::vector<std::string> lines;
    set_log_sink([](LogLevel, std::string_view text,
                    void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(text); },
                 &lines);
    int after = 0;
    const TweenHandle bad =
        tweens().delayed_call(0.0f, [] {}).on_update([] { throw std::runtime_error("boom"); }).handle();
    tweens().delayed_call(0.0f, [&] { ++after; });
    frames(1);
    set_log_sink(nullptr, nullptr);
    EXPECT_FALSE(tweens().is_active(bad));
    EXPECT_EQ(after, 1);  // the frame carried on
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

}  // namespace
