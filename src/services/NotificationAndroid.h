#pragma once
// Seven reminders about the game over the next two weeks, scheduled each time the player leaves
// (goes to the background or quits). Each reminder has its own identifier, so leaving again
// moves the same seven reminders on instead of piling up copies. Returning cancels nothing.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/services/lifecycle_events.h"
#include "platform/services/notification_service.h"

class NotificationAndroid final : public zg::Component {
public:
    struct Reminder {
        int32_t id;
        int days;  // from the moment the player leaves
        std::string_view text;
    };
    static constexpr std::string_view kTitle = "Zorblin Gobbet";
    static constexpr std::array<Reminder, 7> kReminders{{
        {101, 1, "Zorbiln Gobbet squad is insane"},
        {102, 2, "Zorbiln Season 2 started!"},
        {103, 3, "Zorbiln Season 2 started!"},
        {104, 4, "Zorbiln Season 2 started!"},
        {105, 5, "New Zorbiln Gobbet release"},
        {106, 7, "Zorbiln Season 2 started!"},
        {107, 14, "Zorbiln Gobbet squad is insane"},
    }};

    std::string channelID = "channel_id";
    zg::NotificationChannel notificationChannel;

    // The channel is registered once per run: the service keeps it for the run.
    bool initialized() const;
    // Schedules the seven reminders from the device clock's current moment.
    void ScheduleReminders();
    void SendNoti(int32_t id, int64_t schedule, std::string_view title, std::string_view content);

    void start() override;
    void on_enable() override;
    void on_disable() override;

private:
    void Unsubscribe();

    zg::LifecycleEvents::ListenerId pause_listener_ = 0;
    zg::LifecycleEvents::ListenerId quit_listener_ = 0;
};
