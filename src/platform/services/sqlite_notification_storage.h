#pragma once
// Notifications kept in the game's database file, in the table beside the settings store's.
#include <memory>

#include "platform/services/notification_storage.h"
#include "platform/store/sqlite_statement.h"

namespace zg {

class SqliteDatabase;

class SqliteNotificationStorage final : public NotificationStorage {
public:
    explicit SqliteNotificationStorage(std::shared_ptr<SqliteDatabase> db);

    std::vector<NotificationRecord> load_all() override;
    bool save(const NotificationRecord& record) override;
    bool remove(int32_t id) override;
    bool remove_all() override;

private:
    std::shared_ptr<SqliteDatabase> db_;  // declared first: the statements are finalised before it closes
    SqliteStatement select_all_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
    SqliteStatement delete_all_;
};

}  // namespace zg
