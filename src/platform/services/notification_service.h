#pragma once
// Local notifications, as the phone schedules them: channels the player can tune, a permission
// asked once, notifications scheduled by integer id for a time on the device clock (optionally
// repeating), and their state. Scheduling an id again replaces it. Callbacks arrive in pump.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

enum class NotificationImportance { Min, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
    int32_t id = 0;
    std::string title;
    std::string text;
    std::string small_icon;
    std::string large_icon;
    std::string channel_id;
    int64_t fire_time = 0;                  // local seconds on the device clock
    std::optional<int64_t> repeat_seconds;  // fires again every so often after the first time
    bool operator==(const Notification&) const = default;
};

enum class NotificationState { Unknown, Scheduled, Delivered };
enum class NotificationPermission { NotAsked, Granted, Denied };

struct NotificationRecord {
    Notification notification;  // for a repeating one, fire_time is the next time it fires
    NotificationState state = NotificationState::Scheduled;
    std::optional<int64_t> delivered_at;  // local seconds of the latest delivery
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Registering an id again updates its name and description.
    virtual void register_channel(const NotificationChannel& channel) = 0;
    virtual const NotificationChannel* find_channel(std::string_view id) const = 0;

    // The phone asks the player once; later requests get the same answer.
    virtual void request_permission(std::function<void(bool granted)> done) = 0;
    virtual NotificationPermission permission() const = 0;

    // False (and logged) when the channel is unknown, the fire time is not on the device
    // calendar (notification_times.h), the repeat is not positive or longer than the calendar,
    // or the player refused notifications.
    virtual bool schedule(const Notification& notification) = 0;
    virtual NotificationState state(int32_t id) const = 0;
    virtual std::optional<NotificationRecord> find(int32_t id) const = 0;
    // Every known notification, by id.
    virtual std::vector<NotificationRecord> list() const = 0;
    // Forgets the notification, scheduled or delivered.
    virtual void cancel(int32_t id) = 0;
    virtual void cancel_all() = 0;

    // Frame loop: delivers what the device clock has reached, and the permission answer.
    virtual void pump() = 0;
};

const char* notification_state_name(NotificationState state);

}  // namespace zg
