// The analytics bootstrap: events go out only after the client's dependency check has passed;
// before that they are dropped, never queued.
#include "services/MirekXBRINDLE.h"
#include "services_fixture.h"

using namespace services_test;

namespace {

// The constructor adds the adapter, so tests on this fixture have a way out for events from their
// first line. What decides whether an event arrives is then the state of the bootstrap alone.
class AnalyticsBootstrapTest : public ServicesTest {
protected:
    AnalyticsBootstrapTest() { add_adapter(); }
    // "4" serves as both parameter name and value, which is why events() renders a sent event as
    // "level_start_3 4=4".
    void send(const char* name) { AdsAdapter::LogAFAndFB(name, "4", "4"); }
    // Creates the component without stepping the engine, so the check cannot have answered until
    // the test calls frames().
    void create_bootstrap() { engine.create("VantorRemote")->add_component<VantorRemote>(); }
};

TEST_F(AnalyticsBootstrapTest, EventsBeforeTheCheckPassesAreDroppedNotQueued) {
    send("level_start_1");
    create_bootstrap();
    send("level_start_2");  // the check is still under way
    EXPECT_FALSE(VantorRemote::initialized(engine));
    frames(1);
    EXPECT_TRUE(VantorRemote::initialized(engine));
    send("level_start_3");
    // The extra frames give a queued event time to surface. The exact list below then proves that
    // the first two were lost, not delayed.
    frames(3);
    EXPECT_EQ(events(), (Lines{"level_start_3 4=4"}));
}

TEST_F(AnalyticsBootstrapTest, WithoutNetworkAtCreationItStaysOffUntilTheBootstrapIsCreatedAgain) {
    device().set_network_reachable(false);
    create_bootstrap();
    frames(2);
    device().set_network_reachable(true);
    // The network is back, yet the existing bootstrap has to stay off: it looked once, at
    // creation, and does not retry.
    frames(2);
    send("run_start_level_4");
    EXPECT_FALSE(VantorRemote::initialized(engine));

    create_bootstrap();  // the next scene brings its own
    frames(1);
    send("run_level_win_4");
    EXPECT_EQ(events(), (Lines{"run_level_win_4 4=4"}));
}

TEST_F(AnalyticsBootstrapTest, AFailedCheckIsLoggedAndEventsStayDropped) {
    analytics().set_dependencies_available(false);
    create_bootstrap();
    frames(2);
    send("level_win_4");
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(count_message("Could not resolve all analytics dependencies: Unavailable"), 1u);

    // A later scene's bootstrap checks again.
    analytics().set_dependencies_available(true);
    create_bootstrap();
    frames(1);
    send("level_win_4");
    EXPECT_EQ(events(), (Lines{"level_win_4 4=4"}));
}

TEST_F(AnalyticsBootstrapTest, OnceOnItStaysOnAndLaterBootstrapsCheckNothing) {
    create_bootstrap();
    frames(1);
    // From here a check would fail and log its message, so the zero count below shows that the
    // second bootstrap did not run one.
    analytics().set_dependencies_available(false);
    create_bootstrap();
    frames(2);
    EXPECT_TRUE(VantorRemote::initialized(engine));
    EXPECT_EQ(count_message("Could not resolve all analytics dependencies: Unavailable"), 0u);
    // Names with spaces and digit parameters go through unchanged.
    AdsAdapter::LogAFAndFB("level 7 rw at run_revive", "7", "7");
    EXPECT_EQ(events(), (Lines{"level 7 rw at run_revive 7=7"}));
}

// Built on ServicesTest directly, because AnalyticsBootstrapTest would add the adapter this case
// has to do without.
TEST_F(ServicesTest, WithoutAnAdapterThereIsNoWayOutAndEventsAreDropped) {
    engine.create("VantorRemote")->add_component<VantorRemote>();
    frames(1);
    AdsAdapter::LogAFAndFB("level_completed", "level", "1");
    EXPECT_TRUE(analytics().recent_events().empty());
}

TEST_F(ServicesTest, TheInHouseWrapperSendsNothing) {
    // Analytics and adapter are both up, so an empty event list can be put down to the wrapper and
    // not to a closed gate.
    bring_up_analytics();
    add_adapter();
    MirekXBRINDLE::Instance().LogLevel(3, 40, LevelStatus::Pass);
    MirekXBRINDLE::Instance().LogResource(3, FlowType::Source, "coin", "enemy", "coin", 120);
    EXPECT_TRUE(analytics().recent_events().empty());
}

}  // namespace
