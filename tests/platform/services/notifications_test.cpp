// Local notifications: schedule, replace, cancel, state, delivery on the device clock, the
// permission, and keeping them in the store's database file.
#include <gtest/gtest.h>

#include <limits>

#include "platform/services/default_services.h"
#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"
#include "platform/services/local_notification_service.h"
#include "platform/services/notification_times.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_fixture.h"
#include "service_fixture.h"

using namespace zg;
using zg::testing::Lines;

namespace {

// Drives a notification service through an engine whose device clock starts at a fixed time, then
// reads the records back. Time moves in one of two ways: frames of 1/60 second carry the clock
// forward, or a test sets or advances it directly and then steps a frame, since deliveries are
// looked for after a stepped frame. The later tests put their own service into the engine, and
// notifications() then reaches that one. A channel has to be registered before anything can be
// scheduled on it.
class NotificationsTest : public zg::testing::ServiceTest {
protected:
    // Members are initialised before this body runs, so `start` is ready here although it is
    // declared last. The channel id matches the one daily() uses; without it schedule() would
    // refuse those notifications.
    NotificationsTest() {
        engine.device().clock().set(start);
        notifications().register_channel({"daily", "Daily reward", "When the daily reward is ready"});
    }
    NotificationService& notifications() { return engine.notifications(); }
    DeviceClock& clock() { return engine.device().clock(); }
    // One delivery at `fire_time`, in clock seconds: the trailing nullopt is the repeat, which
    // tests fill in when they need one.
    Notification daily(int32_t id, int64_t fire_time) {
        return {id, "Reward ready", "Come back for it", "icon_small", "icon_large", "daily", fire_time, std::nullopt};
    }
    // Frames until notification `id` is delivered (at most `limit`), or -1.
    int frames_until_delivered(int32_t id, int limit = 1000) {
        // The state is read after each step, so the result counts the frames stepped: a
        // notification delivered before the call gives 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (notifications().state(id) == NotificationState::Delivered) return i;
        }
        return -1;
    }

    const int64_t start = *parse_local_time("2024-05-01T10:00:00");
};

TEST_F(NotificationsTest, DeliveredOnTheFrameTheClockReachesTheFireTime) {
    ASSERT_TRUE(notifications().schedule(daily(1, start + 2)));
    EXPECT_EQ(notifications().state(1), NotificationState::Scheduled);
    // The base fixture stepped five frames before the clock was set. The exact 120 holds because
    // they leave no part of a second behind; a carried 5/60 would make it 115.
    EXPECT_EQ(frames_until_delivered(1), 120);  // two seconds of 60 frames
    const NotificationRecord r = *notifications().find(1);
    EXPECT_EQ(r.delivered_at, start + 2);
    EXPECT_EQ(r.notification.title, "Reward ready");
}

TEST_F(NotificationsTest, ClockJumpsDeliverWhatTheyPass) {
    ASSERT_TRUE(notifications().schedule(daily(1, start + 3600)));
    ASSERT_TRUE(notifications().schedule(daily(2, start + 7200)));
    // 61 minutes are 3660 seconds: past the first fire time at 3600, short of the second at 7200.
    clock().advance_minutes(61);
    frames(1);
    EXPECT_EQ(notifications().state(1), NotificationState::Delivered);
    EXPECT_EQ(notifications().state(2), NotificationState::Scheduled);
    // Midnight is 14 hours, or 50400 seconds, after the start, so the one due at 7200 has been
    // passed by far.
    clock().set(*parse_local_time("2024-05-02T00:00:00"));
    frames(1);
    EXPECT_EQ(notifications().state(2), NotificationState::Delivered);
}

TEST_F(NotificationsTest, SchedulingAnIdAgainReplacesIt) {
    ASSERT_TRUE(notifications().schedule(daily(7, start + 1)));
    frames(60);
    ASSERT_EQ(notifications().state(7), NotificationState::Delivered);
    Notification again = daily(7, start + 600);
    again.title = "New title";
    ASSERT_TRUE(notifications().schedule(again));
    EXPECT_EQ(notifications().state(7), NotificationState::Scheduled);
    ASSERT_EQ(notifications().list().size(), 1u);
    // The whole notification is compared, so the title and the fire time must both come from the
    // second schedule. The empty delivered_at below shows that nothing of the first delivery stays
    // with the id.
    EXPECT_EQ(notifications().list()[0].notification, again);
    EXPECT_EQ(notifications().list()[0].delivered_at, std::nullopt);
}

TEST_F(NotificationsTest, CancelledNotificationsAreUnknownAndNeverDelivered) {
    // All three share one fire time, so the jump of two minutes would deliver 2 along with 1 if
    // the cancel had not removed it.
    for (int32_t id : {1, 2, 3}) ASSERT_TRUE(notifications().schedule(daily(id, start + 60)));
    notifications().cancel(2);
    notifications().cancel(99);  // never scheduled: nothing happens
    EXPECT_EQ(notifications().state(2), NotificationState::Unknown);
    clock().advance_minutes(2);
    frames(1);
    EXPECT_EQ(notifications().state(1), NotificationState::Delivered);
    EXPECT_EQ(notifications().state(2), NotificationState::Unknown);
    // Number 1 is already delivered here: cancelling all removes delivered records too, not just
    // waiting ones.
    notifications().cancel_all();
    EXPECT_TRUE(notifications().list().empty());
    EXPECT_EQ(notifications().state(1), NotificationState::Unknown);
}

TEST_F(NotificationsTest, ARepeatingNotificationSkipsMissedRepeats) {
    Notification n = daily(5, start + 3600);
    n.repeat_seconds = kSecondsPerDay;
    ASSERT_TRUE(notifications().schedule(n));
    // The clock lands ten seconds after the fire time of day 3. Those of days 0, 1, 2 and 3 have
    // all passed, yet one frame makes one delivery and moves fire_time to day 4, the first one
    // after now.
    clock().advance_seconds(3 * kSecondsPerDay + 3600 + 10);  // three repeats missed
    frames(1);
    NotificationRecord r = *notifications().find(5);
    // A repeating record reads Delivered while its fire_time already points to the next repeat.
    EXPECT_EQ(r.state, NotificationState::Delivered);
    EXPECT_EQ(r.notification.fire_time, start + 4 * kSecondsPerDay + 3600);
    clock().advance_seconds(kSecondsPerDay);
    frames(1);
    // The clock is again ten seconds past the fire time, so delivered_at holds the moment of
    // delivery and not the time that was planned.
    EXPECT_EQ(notifications().find(5)->delivered_at, clock().now());
}

// Each notification breaks one rule: a channel nobody registered, a repeat of zero, a fire time
// beyond kLatestFireTime, a repeat longer than the calendar. A refusal returns false and leaves no
// record behind.
TEST_F(NotificationsTest, RefusedSchedules) {
    Notification unknown_channel = daily(1, start);
    unknown_channel.channel_id = "nope";
    Notification bad_repeat = daily(2, start);
    bad_repeat.repeat_seconds = 0;
    Notification off_the_calendar = daily(3, std::numeric_limits<int64_t>::max());
    Notification endless_repeat = daily(4, start);
    endless_repeat.repeat_seconds = std::numeric_limits<int64_t>::max();
    EXPECT_FALSE(notifications().schedule(unknown_channel));
    EXPECT_FALSE(notifications().schedule(bad_repeat));
    EXPECT_FALSE(notifications().schedule(off_the_calendar));
    EXPECT_FALSE(notifications().schedule(endless_repeat));
    EXPECT_TRUE(notifications().list().empty());
}

TEST_F(NotificationsTest, ARepeatPastTheEndOfTheCalendarStopsRepeating) {
    Notification n = daily(5, start + 60);
    n.repeat_seconds = kSecondsPerDay;
    ASSERT_TRUE(notifications().schedule(n));
    // At the last second of the calendar no later repeat fits, so next_repeat_time has none to
    // give. The notification is delivered once and its repeat is cleared, which turns it into a
    // plain delivered one.
    clock().set(kLatestFireTime);
    frames(1);
    const NotificationRecord r = *notifications().find(5);
    EXPECT_EQ(r.state, NotificationState::Delivered);
    EXPECT_EQ(r.notification.repeat_seconds, std::nullopt);
    frames(2);
    EXPECT_EQ(notifications().find(5)->delivered_at, kLatestFireTime);
}

TEST_F(NotificationsTest, ThePermissionIsAnsweredInTheNextFrameAndKept) {
    struct Case {
        bool grant;
        const char* heard;
        NotificationPermission permission;
        bool can_schedule;
    };
    const Case cases[] = {{true, "1 granted", NotificationPermission::Granted, true},
                          {false, "1 denied", NotificationPermission::Denied, false}};
    for (const Case& c : cases) {
        // A new service for each case, because an answer once given is kept and would decide the
        // next case as well.
        auto service = std::make_unique<LocalNotificationService>(engine, nullptr);
        service->set_permission_answer(c.grant);
        service->register_channel({"daily", "Daily", ""});
        // Taken before the move: the engine then owns the object, which stays where it is until
        // the next case replaces it.
        LocalNotificationService& s = *service;
        engine.set_notifications(std::move(service));
        journal.clear();
        mark();
        s.request_permission([this](bool granted) { note(granted ? "granted" : "denied"); });
        EXPECT_EQ(s.permission(), NotificationPermission::NotAsked);
        // One frame is enough for the answer; the second would show a callback that ran twice as
        // an extra journal line.
        frames(2);
        EXPECT_EQ(journal, Lines{c.heard});
        EXPECT_EQ(s.permission(), c.permission);
        EXPECT_EQ(s.schedule(daily(1, start + 60)), c.can_schedule);

        s.set_permission_answer(!c.grant);  // the phone does not ask twice
        // The prepared answer is now the opposite one, so asking again would change the permission
        // checked below.
        s.request_permission([this](bool granted) { note(granted ? "granted" : "denied"); });
        frames(1);
        EXPECT_EQ(s.permission(), c.permission);
    }
}

TEST_F(NotificationsTest, KeptInTheStoreFileAcrossRuns) {
    zg::testing::TempFolder dir;
    const std::string path = dir.file("progress.db");
    // First due a day ahead and hourly from then on, so the single second of the first run cannot
    // deliver it.
    Notification repeating = daily(2, start + kSecondsPerDay);
    repeating.repeat_seconds = 3600;
    {
        std::string error;
        auto store = SqliteStore::open(path, error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->set_int("coins", 5));
        engine.set_notifications(make_sqlite_notifications(engine, store->database()));
        notifications().register_channel({"daily", "Daily", ""});
        ASSERT_TRUE(notifications().schedule(daily(1, start + 1)));
        ASSERT_TRUE(notifications().schedule(repeating));
        ASSERT_TRUE(notifications().schedule(daily(3, start + 5)));
        notifications().cancel(3);
        frames(60);
        ASSERT_EQ(notifications().state(1), NotificationState::Delivered);
        // Takes the service built on this store's database out of the engine before `store` closes
        // at the end of the block.
        engine.set_notifications(make_memory_notifications(engine));
    }
    // The next run, two days later: the repeating one fell due while the game was closed.
    std::string error;
    auto store = SqliteStore::open(path, error);
    ASSERT_TRUE(store) << error;
    // The notifications share the file, but they must not show up among the store's own keys.
    EXPECT_EQ(store->keys(), std::vector<std::string>{"coins"});
    engine.set_notifications(make_sqlite_notifications(engine, store->database()));
    EXPECT_EQ(notifications().state(1), NotificationState::Delivered);
    EXPECT_EQ(notifications().find(1)->delivered_at, start + 1);
    // The clock has not moved since the first run ended, so number 2 is still waiting and must
    // equal what was scheduled, field by field.
    EXPECT_EQ(notifications().state(2), NotificationState::Scheduled);
    EXPECT_EQ(notifications().find(2)->notification, repeating);
    EXPECT_EQ(notifications().state(3), NotificationState::Unknown);

    // Now is start + 2 days + 1 second. Counting hours from start + 1 day, the 24th repeat is one
    // second past, so the next fire time is the 25th: start + 2 days + 1 hour.
    clock().advance_seconds(2 * kSecondsPerDay);
    frames(1);
    EXPECT_EQ(notifications().state(2), NotificationState::Delivered);
    // Swapping to a memory service and back makes a new service read the file, so the delivery and
    // the moved fire time must have been written there.
    engine.set_notifications(make_memory_notifications(engine));
    engine.set_notifications(make_sqlite_notifications(engine, store->database()));
    EXPECT_EQ(notifications().state(2), NotificationState::Delivered);
    EXPECT_GT(notifications().find(2)->notification.fire_time, clock().now());
}

}  // namespace
