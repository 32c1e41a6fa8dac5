/*
 * Sets the device clock and, when the engine's store turns out to be a SqliteStore, ties
 * notifications, analytics and a checkpoint on pause to its file. With another kind of store only
 * the clock is touched.
 */
#include "app/service_setup.h"

#include "platform/engine.h"
#include "platform/services/analytics_client.h"
#include "platform/services/analytics_file_log.h"
#include "platform/services/default_services.h"
#include "platform/services/device_services.h"
#include "platform/services/lifecycle_events.h"
#include "platform/services/notification_service.h"
#include "platform/store/sqlite_database.h"
#include "platform/store/sqlite_store.h"

namespace zg {

void install_session_services(Engine& engine, std::optional<int64_t> clock_start) {
    // Tests whether a start was given, not its value, so 0 is a valid start.
    if (clock_start) engine.device().clock().set(*clock_start);
    if (auto* file = dynamic_cast<SqliteStore*>(&engine.store())) {
        engine.set_notifications(make_sqlite_notifications(engine, file->database()));
        engine.set_analytics(make_file_analytics(engine, analytics_log_path_beside(file->path())));
        // Going to the background is when nobody sees SQLite fold its log into the file.
        std::shared_ptr<SqliteDatabase> db = file->database();
        // The listener holds its own shared pointer, which keeps the database alive for as long as
        // the listener exists.
        engine.device().lifecycle().add_pause_listener([db](bool paused) {
            if (paused) db->checkpoint();
        });
    }
}

}  // namespace zg
