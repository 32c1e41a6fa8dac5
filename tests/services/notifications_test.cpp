// The two reminder components on our local notification service: channels, texts, icons and
// fire times from a fixed device clock, what leaving twice and coming back do.
#include <map>

#include "platform/services/local_date_time.h"
#include "platform/services/local_notification_service.h"
#include "services/NotificationAndroid.h"
#include "services/NotificationControllerAndroid.h"
#include "services_fixture.h"

using namespace services_test;

namespace {

// The parse result is dereferenced unchecked, so the text must be a well-formed local time such as
// "2024-03-10T15:30:00". The result counts seconds.
int64_t at(const char* text) { return *zg::parse_local_time(text); }

class NotificationsTest : public ServicesTest {
protected:
    void set_clock(const char* text) { engine.device().clock().set(at(text)); }
    // Raising the pause is not enough by itself: the frame after it lets the engine deliver it, so
    // the reminders are in place when this returns. Set the clock first, since fire times are
    // worked out from the moment of leaving.
    void leave() {
        engine.device().lifecycle().raise_pause(true);
        frames(1);
    }
    void come_back() {
        engine.device().lifecycle().raise_pause(false);
        frames(1);
    }
    // Copies the records still waiting to fire, keyed and ordered by identifier. Two records with
    // the same identifier would collapse into the later one, so the size of the result counts
    // distinct identifiers.
    std::map<int32_t, zg::Notification> scheduled() {
        std::map<int32_t, zg::Notification> out;
        for (const zg::NotificationRecord& r : engine.notifications().list())
            if (r.state == zg::NotificationState::Scheduled) out[r.notification.id] = r.notification;
        return out;
    }
};

TEST_F(NotificationsTest, TheGameRemindersGoOutForTwoWeeksOnTheirChannel) {
    engine.create("Notifications")->add_component<NotificationAndroid>();
    frames(2);
    const zg::NotificationChannel* ch = engine.notifications().find_channel("channel_id");
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->name, "Default Channel");
    EXPECT_EQ(ch->description, "Generic Notifications");
    EXPECT_EQ(ch->importance, zg::NotificationImportance::High);
    EXPECT_EQ(engine.notifications().permission(), zg::NotificationPermission::Granted);

    set_clock("2024-03-10T15:30:00");
    leave();
    struct Expected {
        const char* fire;
        const char* text;
    };
    // Listed in ascending order of identifier. The fire times lie 1, 2, 3, 4, 5, 7 and 14 days
    // after the departure and keep its time of day, so leaving on 10 March at 15:30 puts the last
    // one on 24 March at 15:30.
    const Expected expected[] = {
        {"2024-03-11T15:30:00", "Zorbiln Gobbet squad is insane"}, {"2024-03-12T15:30:00", "Zorbiln Season 2 started!"},
        {"2024-03-13T15:30:00", "Zorbiln Season 2 started!"},      {"2024-03-14T15:30:00", "Zorbiln Season 2 started!"},
        {"2024-03-15T15:30:00", "New Zorbiln Gobbet release"},     {"2024-03-17T15:30:00", "Zorbiln Season 2 started!"},
        {"2024-03-24T15:30:00", "Zorbiln Gobbet squad is insane"},
    };
    auto all = scheduled();
    // Must stop the test on a mismatch, because the loop below indexes the seven expected rows
    // with a running counter.
    ASSERT_EQ(all.size(), 7u);
    size_t i = 0;
    // The map iterates by ascending identifier, which pairs the i-th reminder with the i-th
    // expected row. Renumbering the reminders out of fire order would break this pairing.
    for (const auto& [id, n] : all) {
        SCOPED_TRACE(id);
        EXPECT_EQ(zg::format_local_time(n.fire_time), expected[i].fire);
        EXPECT_EQ(n.text, expected[i].text);
        EXPECT_EQ(n.title, "Zorblin Gobbet");
        EXPECT_EQ(n.small_icon, "icon_1");
        EXPECT_EQ(n.large_icon, "icon_2");
        EXPECT_EQ(n.channel_id, "channel_id");
        ++i;
    }
}

TEST_F(NotificationsTest, TheOfflineRewardReminderIsAlwaysAtEightFromTomorrowOn) {
    engine.create("NotificationController")->add_component<NotificationControllerAndroid>();
    frames(1);
    struct Case {
        const char* leave_at;
        const char *first, *third, *seventh;
    };
    // Leaving at 23:00 gives a first reminder nine hours later. Leaving at 07:00 must skip the
    // 08:00 still ahead that day and take tomorrow's. The last case crosses a leap day: 28
    // February plus 1, 3 and 7 days gives 29 February, 2 March and 6 March.
    const Case cases[] = {
        {"2024-03-10T23:00:00", "2024-03-11T08:00:00", "2024-03-13T08:00:00", "2024-03-17T08:00:00"},
        {"2024-03-10T07:00:00", "2024-03-11T08:00:00", "2024-03-13T08:00:00", "2024-03-17T08:00:00"},
        {"2024-02-28T12:00:00", "2024-02-29T08:00:00", "2024-03-02T08:00:00", "2024-03-06T08:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave_at);
        set_clock(c.leave_at);
        leave();
        auto all = scheduled();
        // Checked before the lookups by identifier, since operator[] on a map would quietly add an
        // empty notification for a missing one.
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(zg::format_local_time(all[2].fire_time), c.first);
        EXPECT_EQ(zg::format_local_time(all[3].fire_time), c.third);
        EXPECT_EQ(zg::format_local_time(all[4].fire_time), c.seventh);
        for (int id : {2, 3, 4}) {
            EXPECT_EQ(all[id].title, "Claim your offline reward!");
            EXPECT_EQ(all[id].text,
                      "Pellgard Of Tumtum collected a lot of rewards waiting for you to claim, master. Get them now!");
            EXPECT_EQ(all[id].large_icon, "icon_1");
            EXPECT_EQ(all[id].small_icon, "icon_0");
            EXPECT_EQ(all[id].channel_id, "example_channel_id");
        }
        // Ends this absence so that the next case counts as a new departure. A pause raised while
        // already paused schedules nothing, and the next case would then still see the times of
        // this one.
        come_back();
    }
    // Checks the time parser across midnight, independently of the reminders: 23:00 to 08:00 is 9
    // * 3600 = 32400 seconds.
    EXPECT_EQ(at("2024-03-11T08:00:00") - at("2024-03-10T23:00:00"), 9 * 3600);
    const zg::NotificationChannel* ch = engine.notifications().find_channel("example_channel_id");
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->name, "Example Notifications");
    EXPECT_EQ(ch->description, "Generic notifications");
    EXPECT_EQ(ch->importance, zg::NotificationImportance::Default);
}

TEST_F(NotificationsTest, LeavingAgainReplacesTheRemindersAndComingBackCancelsNone) {
    engine.create("Notifications")->add_component<NotificationAndroid>();
    engine.create("NotificationController")->add_component<NotificationControllerAndroid>();
    frames(2);
    set_clock("2024-03-10T15:30:00");
    leave();
    // The clock moves before the return so that rescheduling on return would show: the first
    // reminder would then read 18:00 instead of 15:30.
    set_clock("2024-03-10T18:00:00");
    come_back();
    // Seven game reminders plus three offline reward reminders. The sum also shows that the two
    // components use separate identifiers, as a shared one would lower the count.
    EXPECT_EQ(scheduled().size(), 10u) << "returning to the game cancels nothing";
    EXPECT_EQ(zg::format_local_time(scheduled()[NotificationAndroid::kReminders[0].id].fire_time),
              "2024-03-11T15:30:00")
        << "and schedules nothing either";

    // The second departure is at another hour to tell the two rules apart: the offline reward
    // stays at 08:00 and moves to 12 March, while the game reminder takes over the new 09:00.
    set_clock("2024-03-11T09:00:00");
    leave();
    auto all = scheduled();
    ASSERT_EQ(all.size(), 10u) << "the same identifiers, moved on";
    EXPECT_EQ(zg::format_local_time(all[2].fire_time), "2024-03-12T08:00:00");
    EXPECT_EQ(zg::format_local_time(all[NotificationAndroid::kReminders[0].id].fire_time), "2024-03-12T09:00:00");

    // Going to the background while already there is not a second departure.
    set_clock("2024-03-11T20:00:00");
    // If this counted as a departure, the first game reminder would move to 12 March at 20:00
    // instead of staying at 09:00.
    engine.device().lifecycle().raise_pause(true);
    frames(1);
    EXPECT_EQ(zg::format_local_time(scheduled()[NotificationAndroid::kReminders[0].id].fire_time),
              "2024-03-12T09:00:00");
}

TEST_F(NotificationsTest, QuittingSchedulesThemToo) {
    engine.create("Notifications")->add_component<NotificationAndroid>();
    engine.create("NotificationController")->add_component<NotificationControllerAndroid>();
    frames(2);
    set_clock("2024-03-10T15:30:00");
    engine.device().lifecycle().raise_quit();
    // Delivers the quit directly, without stepping a frame, so the scheduling must be finished
    // inside the quit handling itself.
    engine.device().lifecycle().dispatch();
    EXPECT_EQ(scheduled().size(), 10u);
}

TEST_F(NotificationsTest, QuittingBeforeTheFirstFrameStillSchedulesThem) {
    engine.create("Notifications")->add_component<NotificationAndroid>();
    set_clock("2024-03-10T15:30:00");
    // No frame has run since the component was added, so scheduling here cannot rely on anything a
    // first frame would have set up.
    engine.device().lifecycle().raise_quit();
    engine.device().lifecycle().dispatch();
    EXPECT_EQ(scheduled().size(), 7u);
}

TEST_F(NotificationsTest, ASecondControllerDestroysItselfAndSchedulesNothingOfItsOwn) {
    engine.create("NotificationController")->add_component<NotificationControllerAndroid>();
    frames(1);
    auto* second = engine.create("NotificationController2")->add_component<NotificationControllerAndroid>();
    // Marks the second controller's reminders. Both controllers would use the same identifiers, so
    // the count of three cannot show whose reminders were scheduled, but the title can.
    second->title = "from the second";
    // Taken before the frame that destroys the object. Afterwards the raw pointer must not be
    // used, while the reference simply tests false.
    zg::Ref<zg::GameObject> second_object(&second->game_object());
    frames(1);
    EXPECT_FALSE(second_object);
    ASSERT_NE(NotificationControllerAndroid::instance, nullptr);
    EXPECT_TRUE(NotificationControllerAndroid::instance->game_object().survives_scene_load());
    leave();
    auto all = scheduled();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].title, "Claim your offline reward!");
}

TEST_F(NotificationsTest, ARefusedPermissionOnlyMeansTheServiceDeclinesThem) {
    // The answer has to be in place before the component gets its first frames, in which the
    // permission is settled.
    dynamic_cast<zg::LocalNotificationService&>(engine.notifications()).set_permission_answer(false);
    engine.create("Notifications")->add_component<NotificationAndroid>();
    frames(2);
    EXPECT_EQ(engine.notifications().permission(), zg::NotificationPermission::Denied);
    leave();
    EXPECT_TRUE(scheduled().empty());
}

}  // namespace
