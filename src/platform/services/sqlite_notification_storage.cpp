/*
 * Keeps notification records as rows of one table, through four statements held as members and
 * used again by each call. load_all turns rows back into records and deletes those that fail the
 * readable check; save writes a whole row over one with the same id. The select list, the upsert's
 * parameters and the column numbers in readable and load_all must change together. Columns count
 * from 0 and parameters from 1, so fire_time is read as column 6 and written as parameter 7.
 */
#include "platform/services/sqlite_notification_storage.h"

#include <sqlite3.h>

#include <limits>

#include "platform/log.h"
#include "platform/services/default_services.h"
#include "platform/services/local_notification_service.h"
#include "platform/store/sqlite_database.h"

namespace zg {

// The statements take their handle from db_, which is filled first; the parameter db has been
// moved from by then.
SqliteNotificationStorage::SqliteNotificationStorage(std::shared_ptr<SqliteDatabase> db)
    : db_(std::move(db)),
      select_all_(db_->handle(),
                  "SELECT id, title, body, small_icon, large_icon, channel, fire_time, repeat_seconds, state, "
                  "delivered_at FROM zg_notifications ORDER BY id"),
      upsert_(db_->handle(),
              "INSERT OR REPLACE INTO zg_notifications(id, title, body, small_icon, large_icon, channel, "
              "fire_time, repeat_seconds, state, delivered_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
      delete_(db_->handle(), "DELETE FROM zg_notifications WHERE id = ?1"),
      delete_all_(db_->handle(), "DELETE FROM zg_notifications") {}

namespace {

// Null is accepted only for repeat_seconds and delivered_at, columns 7 and 9, where save() binds
// it for an empty optional.
bool integer_or_null(const SqliteStatement& s, int column) {
    return s.column_is_integer(column) || s.column_is_null(column);
}

// True when the row holds what save() writes: an id in range, a known state, whole numbers.
bool readable(const SqliteStatement& s) {
    const int64_t id = s.column_int(0);
    const int64_t state = s.column_int(8);
    // The id is compared as 64 bits before it is narrowed: 2147483648 is refused here, where a
    // cast to int32_t would turn it into some other id.
    return s.column_is_integer(0) && id >= std::numeric_limits<int32_t>::min() &&
           id <= std::numeric_limits<int32_t>::max() && s.column_is_integer(8) &&
           (state == static_cast<int>(NotificationState::Scheduled) ||
            state == static_cast<int>(NotificationState::Delivered)) &&
           s.column_is_integer(6) && integer_or_null(s, 7) && integer_or_null(s, 9);
}

}  // namespace

// The records come in id order. If reading fails part way, the error is logged and the records
// read so far are still returned.
std::vector<NotificationRecord> SqliteNotificationStorage::load_all() {
    std::vector<NotificationRecord> out;
    std::vector<int64_t> unreadable;
    StatementUse use(select_all_);
    int rc;
    while ((rc = select_all_.step()) == SQLITE_ROW) {
        const SqliteStatement& s = select_all_;
        if (!readable(s)) {
            const int64_t id = s.column_int(0);
            log_warning("notifications: dropped the saved notification " + std::to_string(id) +
                        ": its row is not one this build writes");
            unreadable.push_back(id);
            continue;
        }
        const int64_t id = s.column_int(0);
        const int64_t state = s.column_int(8);
        NotificationRecord r;
        r.notification = {static_cast<int32_t>(id), s.column_text(1), s.column_text(2), s.column_text(3),
                          s.column_text(4),         s.column_text(5), s.column_int(6),  s.column_optional_int(7)};
        r.state = static_cast<NotificationState>(state);
        r.delivered_at = s.column_optional_int(9);
        out.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE)
        log_error(std::string("notifications: reading the saved ones failed: ") + sqlite3_errmsg(db_->handle()));
    // Ends the read before the deletes below write to the same table.
    select_all_.reset();
    // Removed once the reading is done, so that the next start does not meet them again.
    for (int64_t id : unreadable) {
        delete_.bind(1, id);
        delete_.run("deleting notification", std::to_string(id));
    }
    return out;
}

bool SqliteNotificationStorage::save(const NotificationRecord& r) {
    const Notification& n = r.notification;
    upsert_.bind(1, static_cast<int64_t>(n.id));
    upsert_.bind(2, n.title);
    upsert_.bind(3, n.text);
    upsert_.bind(4, n.small_icon);
    upsert_.bind(5, n.large_icon);
    upsert_.bind(6, n.channel_id);
    upsert_.bind(7, n.fire_time);
    // SQLite keeps a parameter's value when a statement is reset, so an empty optional is bound as
    // null, not skipped: a one-off notification must not inherit the repeat interval of the one
    // saved before it.
    if (n.repeat_seconds)
        upsert_.bind(8, *n.repeat_seconds);
    else
        upsert_.bind_null(8);
    upsert_.bind(9, static_cast<int64_t>(r.state));
    if (r.delivered_at)
        upsert_.bind(10, *r.delivered_at);
    else
        upsert_.bind_null(10);
    return upsert_.run("saving notification", std::to_string(n.id));
}

bool SqliteNotificationStorage::remove(int32_t id) {
    delete_.bind(1, static_cast<int64_t>(id));
    return delete_.run("deleting notification", std::to_string(id));
}

bool SqliteNotificationStorage::remove_all() { return delete_all_.run("deleting every notification"); }

// Beside the storage, so that a build without SQLite (the browser's) leaves both out.
std::unique_ptr<NotificationService> make_sqlite_notifications(Engine& engine, std::shared_ptr<SqliteDatabase> db) {
    // The service owns the storage, and the storage holds a share of the database, which keeps it
    // open as long as the statements need it.
    return std::make_unique<LocalNotificationService>(engine,
                                                      std::make_unique<SqliteNotificationStorage>(std::move(db)));
}

}  // namespace zg
