#pragma once
// Three offline-reward reminders at 08:00 on the first, third and seventh day after the player
// leaves (goes to the background or quits). Their identifiers are fixed, so leaving again
// replaces them. One controller lives for the whole run; a later one destroys itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/services/lifecycle_events.h"

class NotificationControllerAndroid final : public zg::Component {
public:
    static inline NotificationControllerAndroid* instance = nullptr;
    static constexpr std::string_view kChannelId = "example_channel_id";
    static constexpr int64_t kReminderHour = 8;

    std::string title = "Claim your offline reward!";
    std::string content =
        "Pellgard Of Tumtum collected a lot of rewards waiting for you to claim, master. Get them now!";

    // Registers the channel on first use. False when there is no live controller to do it with.
    static bool Initialize();
    // Schedules one notification under `id`, replacing one already there. The service has no
    // accent colour yet, so `color` is accepted for when it does.
    static void SendNotification(int32_t id, int64_t fireTime, std::string_view title, std::string_view message,
                                 zg::Color color);
    // 08:00 of the day after today, and of the third and seventh day, as identifiers 2, 3 and 4.
    void ScheduleReminders();

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    void Unsubscribe();

    zg::LifecycleEvents::ListenerId pause_listener_ = 0;
    zg::LifecycleEvents::ListenerId quit_listener_ = 0;
};
