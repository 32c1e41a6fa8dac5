#pragma once
// Notifications of the browser build, kept in the page's storage beside the store's values:
// one JSON object an item, "zg.n.<id>". An item this build would not write (edited by hand) is
// dropped with a warning when the service starts, and removed, as the SQLite storage does with
// its rows.
#include <memory>

#include "platform/services/notification_storage.h"
#include "platform/store/item_storage.h"

namespace zg {

class WebNotificationStorage final : public NotificationStorage {
public:
    static constexpr const char* kPrefix = "zg.n.";

    explicit WebNotificationStorage(std::shared_ptr<ItemStorage> storage);

    std::vector<NotificationRecord> load_all() override;
    bool save(const NotificationRecord& record) override;
    bool remove(int32_t id) override;
    bool remove_all() override;

private:
    std::shared_ptr<ItemStorage> storage_;
};

}  // namespace zg
