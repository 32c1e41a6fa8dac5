/*
 * Turns leaving the game into a set of scheduled notifications. While the component is enabled, a
 * pause listener and a quit listener both lead to ScheduleReminders, which makes sure the channel
 * exists and hands each table entry to SendNoti. The channel held by the service, not a flag here,
 * tells whether start has done its work.
 */
#include "services/NotificationAndroid.h"

#include "platform/engine.h"
#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"

bool NotificationAndroid::initialized() const { return engine().notifications().find_channel(channelID) != nullptr; }

void NotificationAndroid::start() {
    // Keeps the registration and the permission request from running again when ScheduleReminders
    // has already called start.
    if (initialized()) return;
    notificationChannel = {channelID, "Default Channel", "Generic Notifications", zg::NotificationImportance::High};
    zg::NotificationService& service = engine().notifications();
    service.register_channel(notificationChannel);
    // The answer is not used: a refusal only makes the service decline the reminders.
    service.request_permission(nullptr);
}

void NotificationAndroid::on_enable() {
    zg::LifecycleEvents& life = engine().device().lifecycle();
    zg::Ref<NotificationAndroid> self(this);
    pause_listener_ = life.add_pause_listener([self](bool paused) {
        if (paused && self) self->ScheduleReminders();
    });
    quit_listener_ = life.add_quit_listener([self] {
        if (self) self->ScheduleReminders();
    });
}

void NotificationAndroid::on_disable() { Unsubscribe(); }

void NotificationAndroid::Unsubscribe() {
    zg::LifecycleEvents& life = engine().device().lifecycle();
    // An id of 0 means not subscribed, and clearing both ids below lets a second call remove
    // nothing.
    if (pause_listener_) life.remove_listener(pause_listener_);
    if (quit_listener_) life.remove_listener(quit_listener_);
    pause_listener_ = quit_listener_ = 0;
}

void NotificationAndroid::ScheduleReminders() {
    // Leaving before the first frame ran start() still leaves with the reminders set.
    if (!initialized()) start();
    const int64_t now = engine().device().clock().now();
    // All entries share one clock reading, so their spacing is exact: entry 106, with 7 days,
    // fires 604800 seconds after now.
    for (const Reminder& r : kReminders) SendNoti(r.id, now + r.days * zg::kSecondsPerDay, kTitle, r.text);
}

void NotificationAndroid::SendNoti(int32_t id, int64_t schedule, std::string_view title, std::string_view content) {
    zg::Notification n;
    n.id = id;
    n.title = title;
    n.text = content;
    n.small_icon = "icon_1";
    n.large_icon = "icon_2";
    n.channel_id = channelID;
    n.fire_time = schedule;
    zg::NotificationService& service = engine().notifications();
    service.schedule(n);
    // The service is asked by id what became of the request: one already scheduled is left alone,
    // one reported as delivered is cancelled.
    switch (service.state(id)) {
        case zg::NotificationState::Unknown: service.schedule(n); break;  // not taken: one more try
        case zg::NotificationState::Delivered: service.cancel(id); break;
        case zg::NotificationState::Scheduled: break;
    }
}
