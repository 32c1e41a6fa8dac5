#pragma once
// Where the notification service keeps its notifications between runs.
#include <vector>

#include "platform/services/notification_service.h"

namespace zg {

class NotificationStorage {
public:
    virtual ~NotificationStorage() = default;
    virtual std::vector<NotificationRecord> load_all() = 0;
    // Each returns false (logged) when the write failed; the service goes on in memory.
    virtual bool save(const NotificationRecord& record) = 0;
    virtual bool remove(int32_t id) = 0;
    virtual bool remove_all() = 0;
};

// Nothing survives the process: the service's own map is all there is.
class MemoryNotificationStorage final : public NotificationStorage {
public:
    std::vector<NotificationRecord> load_all() override { return {}; }
    bool save(const NotificationRecord&) override { return true; }
    bool remove(int32_t) override { return true; }
    bool remove_all() override { return true; }
};

}  // namespace zg
