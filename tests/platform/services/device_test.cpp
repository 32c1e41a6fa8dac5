// The headless device: local time, the clock on the frame time, store pages, vibration and the
// application's lifecycle events.
#include <gtest/gtest.h>

#include "platform/services/headless_device.h"
#include "platform/services/local_date_time.h"
#include "service_fixture.h"

using namespace zg;
using zg::testing::Lines;

namespace {

// Checks the date helpers on fixed times, then the headless device that uses them. The clock tests
// step the engine and read local time back as text. The phone tests look at the records the device
// keeps, such as vibrations and opened pages. Lifecycle events are raised first and reach their
// listeners only when a frame runs, so those tests check the journal both before and after
// stepping.
TEST(LocalTime, ParsesAndPrintsTheIsoForm) {
    struct Case {
        const char* text;
        std::optional<int64_t> seconds;
    };
    // Times count seconds from the start of 1970, so one day and one second is 86400 + 1 = 86401.
    // Years 1970 and 9999 are both accepted, while 1969 is refused. Every field needs its full
    // width, and nothing may follow the seconds.
    const Case cases[] = {
        {"1970-01-01T00:00:00", 0},
        {"1970-01-02T00:00:01", 86401},
        {"2024-02-29T12:30:45", 1709209845},
        {"2024-02-29 12:30:45", 1709209845},
        {"9999-12-31T23:59:59", 253402300799},
        {"2023-02-29T00:00:00", std::nullopt},  // not a leap year
        {"2024-04-31T00:00:00", std::nullopt},
        {"2024-01-01T24:00:00", std::nullopt},
        {"2024-01-01T00:60:00", std::nullopt},
        {"1969-12-31T23:59:59", std::nullopt},
        {"2024-1-01T00:00:00", std::nullopt},
        {"2024-01-01T00:00:00Z", std::nullopt},
        {"2024-01-01", std::nullopt},
        {"2024-0a-01T00:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_local_time(c.text), c.seconds) << c.text;
        // A space is accepted in place of the T but is printed as T, so only the T form comes back
        // unchanged. Testing seconds first also keeps the index away from the empty string.
        if (c.seconds && c.text[10] == 'T') {
            EXPECT_EQ(format_local_time(*c.seconds), c.text);
        }
    }
}

TEST(LocalTime, CalendarDays) {
    // The last second of the day, so t + 1 falls on Tuesday. Weekdays run from 1 for Monday to 7
    // for Sunday.
    const int64_t t = *parse_local_time("2024-05-06T23:59:59");  // a Monday
    EXPECT_EQ(day_number(t) + 1, day_number(t + 1));
    EXPECT_EQ(format_local_time(start_of_day(t)), "2024-05-06T00:00:00");
    EXPECT_EQ(iso_weekday(t), 1);
    EXPECT_EQ(iso_weekday(t + 1), 2);
    EXPECT_EQ(iso_weekday(*parse_local_time("2024-05-05T08:00:00")), 7);
    EXPECT_EQ(to_local_date_time(t), (LocalDateTime{2024, 5, 6, 23, 59, 59}));
}

class DeviceTest : public zg::testing::ServiceTest {
protected:
    HeadlessDevice& device() { return dynamic_cast<HeadlessDevice&>(engine.device()); }
    DeviceClock& clock() { return device().clock(); }
    std::string now() { return format_local_time(clock().now()); }
};

TEST_F(DeviceTest, TheClockRunsOnRealFrameTimeAndJumps) {
    // Two seconds before the end of a month. After 119 frames, just under two seconds, the clock
    // must still read 23:59:59, and the next frame rolls it over into April.
    clock().set(*parse_local_time("2024-03-31T23:59:58"));
    engine.set_time_scale(0);  // a paused game still sees the clock move
    frames(119);
    EXPECT_EQ(now(), "2024-03-31T23:59:59");
    frames(1);
    EXPECT_EQ(now(), "2024-04-01T00:00:00");
    clock().advance_minutes(90);
    EXPECT_EQ(now(), "2024-04-01T01:30:00");
    // A negative jump is allowed and takes the clock back one day, across the month boundary. The
    // frames after it count on from the new time.
    clock().advance_minutes(-24 * 60);
    EXPECT_EQ(now(), "2024-03-31T01:30:00");
    frames(60);
    EXPECT_EQ(now(), "2024-03-31T01:30:01");
    EXPECT_EQ(clock().today(), day_number(*parse_local_time("2024-03-31T00:00:00")));
}

TEST_F(DeviceTest, TheAppAndThePhone) {
    EXPECT_EQ(device().app_name(), "Zorblin Gobbet");
    EXPECT_EQ(device().app_identifier(), "com.zorblin.gobbet");
    EXPECT_TRUE(device().network_reachable());
    device().set_network_reachable(false);
    // Read through the engine to show that the change made on the headless device is visible to
    // game code.
    EXPECT_FALSE(engine.device().network_reachable());

    device().vibrate(40);
    device().vibrate(0);  // nothing to do
    ASSERT_EQ(device().vibrations().size(), 1u);
    EXPECT_EQ(device().vibrations()[0].milliseconds, 40);
    EXPECT_EQ(device().vibrations()[0].frame, engine.time().frame_count);
}

TEST_F(DeviceTest, OnlyStoreAddressesAreOpened) {
    // The http, https and market forms are accepted. An empty address, other schemes, spaces,
    // shell characters and a scheme with nothing after it are refused.
    const char* accepted[] = {"https://play.example.com/store/apps/details?id=com.zorblin.gobbet",
                              "market://details?id=com.zorblin.gobbet", "http://example.com"};
    const char* refused[] = {
        "",        "rm -rf /", "file:///etc/passwd", "https://a b", "https://x;$(reboot)\n", "javascript:alert(1)",
        "https://"};
    for (const char* url : accepted) EXPECT_TRUE(device().open_store_page(url)) << url;
    for (const char* url : refused) EXPECT_FALSE(device().open_store_page(url)) << url;
    // Refused addresses leave no record, so the list holds just the accepted ones, in the order
    // they were opened.
    ASSERT_EQ(device().store_pages_opened().size(), std::size(accepted));
    EXPECT_EQ(device().store_pages_opened()[1].url, accepted[1]);
}

TEST_F(DeviceTest, LifecycleEventsArriveInThePumpInTheOrderRaised) {
    LifecycleEvents& life = device().lifecycle();
    life.add_pause_listener([this](bool paused) { note(paused ? "paused" : "resumed"); });
    life.add_quit_listener([this] { note("quit"); });
    mark();
    life.raise_pause(true);
    // Repeating the state already raised adds no event, so the journal shows "paused" once,
    // followed by the resume and the quit in the same frame.
    life.raise_pause(true);  // already going to the background
    life.raise_pause(false);
    life.raise_quit();
    EXPECT_TRUE(journal.empty());
    frames(1);
    EXPECT_EQ(journal, (Lines{"1 paused", "1 resumed", "1 quit"}));
    EXPECT_TRUE(life.quit_raised());
}

TEST_F(DeviceTest, ListenersMayAddAndRemoveListenersWhileTheyRun) {
    LifecycleEvents& life = device().lifecycle();
    LifecycleEvents::ListenerId self = 0, other = 0;
    std::string keep_alive(64, 'x');  // a capture the removed listener still reads after removal
    // The ids are captured by reference because self gets its value only once this call has
    // returned. The string is captured by value, so the callback reads its own copy after removing
    // itself.
    self = life.add_pause_listener([&, keep_alive](bool) {
        life.remove_listener(self);
        life.remove_listener(other);
        note("self " + std::to_string(keep_alive.size()));
        // A listener added during a round is not called in that round. It hears the next event,
        // which is why "added" first appears in frame 2.
        life.add_pause_listener([this](bool) { note("added"); });
    });
    other = life.add_pause_listener([this](bool) { note("other"); });
    mark();
    life.raise_pause(true);
    frames(1);
    EXPECT_EQ(journal, Lines{"1 self 64"});  // "other" was removed before its turn
    // Two listeners were removed and one was added, so one is left.
    EXPECT_EQ(life.listener_count(), 1u);
    life.raise_pause(false);
    frames(1);
    EXPECT_EQ(journal, (Lines{"1 self 64", "2 added"}));
    life.remove_listener(12345);  // unknown: ignored
}

}  // namespace
