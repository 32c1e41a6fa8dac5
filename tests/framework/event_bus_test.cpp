// The event bus: who is called, in which order, and what a handler may do to the lists while a
// push walks them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventBehaviour.h"
#include "framework/EventClass.h"
#include "framework/EventManager.h"
#include "platform/engine.h"
#include "support/allocation_counter.h"

namespace {

std::vector<std::string> g_calls;

// A scene subscriber with two handlers under one key and one under another.
class Listener : public EventBehaviour {
public:
    std::string tag;
    void OnLevel(int32_t level) { g_calls.push_back(tag + ":level" + std::to_string(level)); }
    void OnLevelAgain(int32_t) { g_calls.push_back(tag + ":again"); }
    void OnEnd(EventArgs args) { g_calls.push_back(tag + ":end" + std::to_string(args.size())); }

    std::span<const EventHandler> event_handlers() const override {
        static const EventHandler table[] = {
            EventHandler::of<&Listener::OnLevel>(EventKey::LoadLevel),
            EventHandler::of<&Listener::OnLevelAgain>(EventKey::LoadLevel),
            EventHandler::of<&Listener::OnEnd>(EventKey::Endgame),
        };
        return table;
    }
};

struct EventBusTest : ::testing::Test {
    zg::Engine engine;
    EventManager& bus = EventManager::Instance();
    void SetUp() override { g_calls.clear(); }
    Listener* make(const std::string& tag) {
        Listener* l = engine.create(tag)->add_component<Listener>();
        l->tag = tag;
        return l;
    }
};

TEST_F(EventBusTest, SubscribersAreCalledInFirstSubscriptionOrderAndOncePerPushWhileEnabled) {
    Listener* a = make("a");
    Listener* b = make("b");
    bus.Push(EventKey::LoadLevel, {int32_t{3}});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:level3", "a:again", "b:level3", "b:again"}));

    // Off and on again: still called once per push, and still in its first place.
    a->game_object().set_active(false);
    EXPECT_TRUE(bus.HasSubscriber(EventKey::LoadLevel, a));  // kept, with an empty list
    EXPECT_EQ(bus.HandlerCount(EventKey::LoadLevel, a), 0u);
    g_calls.clear();
    bus.Push(EventKey::LoadLevel, {int32_t{4}});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:level4", "b:again"}));
    a->game_object().set_active(true);
    g_calls.clear();
    bus.Push(EventKey::LoadLevel, {int32_t{5}});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:level5", "a:again", "b:level5", "b:again"}));

    g_calls.clear();
    bus.Push(EventKey::Endgame, {int32_t{1}, std::string("x")});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:end2", "b:end2"}));
    bus.Push(EventKey::CheckpointEndgame, {});  // nobody ever listened: nothing happens
    (void)b;
}

TEST_F(EventBusTest, AMismatchedPushEndsAtTheFailingHandlerAndReportsIt) {
    make("a");
    make("b");
    EventError error = bus.Push(EventKey::LoadLevel, {std::string("three")});
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(g_calls.empty());
    error = bus.Push(EventKey::LoadLevel, {int32_t{1}, int32_t{2}});
    EXPECT_TRUE(error.has_value());
    EXPECT_TRUE(g_calls.empty());
}

// A plain subscriber that removes itself, or another, from inside its handler.
int g_plain_calls = 0;
class Remover : public EventClass<Remover> {
public:
    Remover* victim = nullptr;
    bool remove_self = false;
    bool add_more = false;
    void OnAssign(int32_t) {
        ++g_plain_calls;
        auto& bus = EventManager::Instance();
        if (remove_self) bus.Remove(EventKey::AssignPlayer, this, EventHandler::of<&Remover::OnAssign>().thunk);
        if (victim) bus.Remove(EventKey::AssignPlayer, victim, EventHandler::of<&Remover::OnAssign>().thunk);
        if (add_more) bus.Listen(EventKey::AssignPlayer, this, EventHandler::of<&Remover::OnAssign>().thunk);
    }
    static std::span<const EventHandler> EventTable() {
        static const EventHandler table[] = {EventHandler::of<&Remover::OnAssign>(EventKey::AssignPlayer)};
        return table;
    }
};

TEST_F(EventBusTest, HandlersMayRemoveThemselvesOrOthersAndAddHandlersDuringAPush) {
    g_plain_calls = 0;
    {
        Remover first, second, third;
        first.remove_self = true;
        first.victim = &second;  // removed before it is reached: not called
        bus.Push(EventKey::AssignPlayer, {int32_t{0}});
        EXPECT_EQ(g_plain_calls, 2);  // first and third
        g_plain_calls = 0;
        bus.Push(EventKey::AssignPlayer, {int32_t{0}});
        EXPECT_EQ(g_plain_calls, 1);  // only third is left

        third.add_more = true;  // the handler it adds waits for the next push
        g_plain_calls = 0;
        bus.Push(EventKey::AssignPlayer, {int32_t{0}});
        EXPECT_EQ(g_plain_calls, 1);
        third.add_more = false;
        g_plain_calls = 0;
        bus.Push(EventKey::AssignPlayer, {int32_t{0}});
        EXPECT_EQ(g_plain_calls, 2);
    }
    // Destroyed plain subscribers leave the bus.
    g_plain_calls = 0;
    bus.Push(EventKey::AssignPlayer, {int32_t{0}});
    EXPECT_EQ(g_plain_calls, 0);
}

TEST_F(EventBusTest, PushingAndResubscribingAllocateNothingOnceTheListsHaveGrown) {
    Listener* a = make("a");
    make("b");
    g_calls.reserve(64);
    bus.Push(EventKey::LoadLevel, {int32_t{1}});
    const EventValue args[] = {int32_t{2}};
    g_calls.clear();
    a->set_enabled(false);
    a->set_enabled(true);
    zg::testing::AllocationCounter counter;
    bus.Remove(EventKey::LoadLevel, a, EventHandler::of<&Listener::OnLevel>().thunk);
    bus.Listen(EventKey::LoadLevel, a, EventHandler::of<&Listener::OnLevel>().thunk);
    bus.Push(EventKey::Endgame, EventArgs(args));
    bus.Push(EventKey::LoadLevel, EventArgs(args));
    counter.stop();
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
