#pragma once
// Our own local notifications. A notification is delivered in the first pump at which the
// device clock has reached its fire time (one that falls due while the game is closed is
// delivered at the next start); a repeating one is then set for its next time after now, missed
// repeats being skipped (past the end of the calendar it stops repeating). Saved notifications
// are held to the same times as new ones: a bad one is dropped with a warning and removed from
// the storage. The permission request is answered in the next frame, granted unless the
// automation said otherwise.
#include <map>
#include <memory>

#include "platform/services/frame_callbacks.h"
#include "platform/services/notification_service.h"
#include "platform/services/notification_storage.h"

namespace zg {

class Engine;

class LocalNotificationService final : public NotificationService {
public:
    LocalNotificationService(Engine& engine, std::unique_ptr<NotificationStorage> storage);
    ~LocalNotificationService() override;

    void register_channel(const NotificationChannel& channel) override;
    const NotificationChannel* find_channel(std::string_view id) const override;
    void request_permission(std::function<void(bool granted)> done) override;
    NotificationPermission permission() const override { return permission_; }
    bool schedule(const Notification& notification) override;
    NotificationState state(int32_t id) const override;
    std::optional<NotificationRecord> find(int32_t id) const override;
    std::vector<NotificationRecord> list() const override;
    void cancel(int32_t id) override;
    void cancel_all() override;
    void pump() override;

    // How the player answers the next permission request.
    void set_permission_answer(bool grant) { grant_ = grant; }

private:
    static bool armed(const NotificationRecord& r);
    void deliver(NotificationRecord& r, int64_t now);
    void update_next_fire();

    Engine& engine_;
    FrameCallbacks later_;
    std::unique_ptr<NotificationStorage> storage_;
    std::vector<NotificationChannel> channels_;
    std::map<int32_t, NotificationRecord> records_;
    int64_t next_fire_;  // the earliest fire time of an armed notification
    NotificationPermission permission_ = NotificationPermission::NotAsked;
    bool grant_ = true;
};

}  // namespace zg
