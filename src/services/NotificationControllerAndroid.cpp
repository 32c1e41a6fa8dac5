/*
 * Keeps one controller across scene loads and lets it schedule reminders when the game pauses or
 * quits. awake claims the static instance, and only its holder subscribes in on_enable.
 * ScheduleReminders works out the fire times and passes them to the static SendNotification, which
 * goes through Initialize first and so does nothing without a live instance.
 */
#include "services/NotificationControllerAndroid.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"
#include "platform/services/notification_service.h"

void NotificationControllerAndroid::awake() {
    // A later controller destroys its whole game object and returns before touching instance, so
    // the first one keeps the slot.
    if (instance && instance != this) {
        engine().destroy(&game_object());
        return;
    }
    instance = this;
    game_object().dont_destroy_on_load();
}

void NotificationControllerAndroid::on_destroy() {
    Unsubscribe();
    // A duplicate is destroyed while the first controller still holds the slot, so only the holder
    // may clear it.
    if (instance == this) instance = nullptr;
}

void NotificationControllerAndroid::on_enable() {
    // Relies on awake having run first. Without this check a duplicate's listeners would schedule
    // the reminders as well.
    if (instance != this) return;
    zg::LifecycleEvents& life = engine().device().lifecycle();
    zg::Ref<NotificationControllerAndroid> self(this);
    pause_listener_ = life.add_pause_listener([self](bool paused) {
        if (paused && self) self->ScheduleReminders();
    });
    quit_listener_ = life.add_quit_listener([self] {
        if (self) self->ScheduleReminders();
    });
}

void NotificationControllerAndroid::on_disable() { Unsubscribe(); }

void NotificationControllerAndroid::Unsubscribe() {
    zg::LifecycleEvents& life = engine().device().lifecycle();
    // Both on_disable and on_destroy come here, and the ids set to 0 make the second call remove
    // nothing.
    if (pause_listener_) life.remove_listener(pause_listener_);
    if (quit_listener_) life.remove_listener(quit_listener_);
    pause_listener_ = quit_listener_ = 0;
}

bool NotificationControllerAndroid::Initialize() {
    if (!instance) return false;
    zg::NotificationService& service = instance->engine().notifications();
    if (!service.find_channel(kChannelId))
        service.register_channel({std::string(kChannelId), "Example Notifications", "Generic notifications",
                                  zg::NotificationImportance::Default});
    return true;
}

void NotificationControllerAndroid::SendNotification(int32_t id, int64_t fireTime, std::string_view title,
                                                     std::string_view message, zg::Color /*color*/) {
    if (!Initialize()) return;
    zg::Notification n;
    n.id = id;
    n.title = title;
    n.text = message;
    n.large_icon = "icon_1";
    n.small_icon = "icon_0";
    n.channel_id = kChannelId;
    n.fire_time = fireTime;
    instance->engine().notifications().schedule(n);
}

void NotificationControllerAndroid::ScheduleReminders() {
    // Always from tomorrow on, even when the player leaves before 08:00.
    const int64_t morning = zg::start_of_day(engine().device().clock().now()) + kReminderHour * 3600;
    // morning is 08:00 of the current day, so leaving on a Monday, at 03:00 or at 22:00, gives
    // 08:00 on Tuesday, on Thursday and on the next Monday.
    SendNotification(2, morning + 1 * zg::kSecondsPerDay, title, content, zg::Color::black());
    SendNotification(3, morning + 3 * zg::kSecondsPerDay, title, content, zg::Color::black());
    SendNotification(4, morning + 7 * zg::kSecondsPerDay, title, content, zg::Color::black());
}
