#pragma once
// The stand-ins the engine starts with (headless, nothing on disk), and the durable ones the app
// installs when it runs on a store file or in the browser.
#include <memory>
#include <string>

namespace zg {
class Engine;
class KeyValueStore;
class AudioSystem;
class RewardedAdsNetwork;
class AnalyticsClient;
class NotificationService;
class DeviceServices;
class SqliteDatabase;
class ItemStorage;

std::unique_ptr<KeyValueStore> make_memory_store();
std::unique_ptr<AudioSystem> make_headless_audio(Engine& engine);
// The clock starts at the machine's local wall-clock time; the app sets it from --clock.
std::unique_ptr<DeviceServices> make_headless_device(Engine& engine);
std::unique_ptr<RewardedAdsNetwork> make_headless_ads(Engine& engine);
std::unique_ptr<AnalyticsClient> make_local_analytics(Engine& engine);
std::unique_ptr<NotificationService> make_memory_notifications(Engine& engine);

// Notifications kept in the database file of the SqliteStore (SqliteStore::database()).
std::unique_ptr<NotificationService> make_sqlite_notifications(Engine& engine, std::shared_ptr<SqliteDatabase> db);
// Analytics also written to a bounded file (analytics_log_path_beside(store path)).
std::unique_ptr<AnalyticsClient> make_file_analytics(Engine& engine, const std::string& log_path);

// The browser build's: notifications and analytics kept in the page's storage beside the
// WebStore's values (WebStore::storage()).
std::unique_ptr<NotificationService> make_web_notifications(Engine& engine, std::shared_ptr<ItemStorage> storage);
std::unique_ptr<AnalyticsClient> make_web_analytics(Engine& engine, std::shared_ptr<ItemStorage> storage);
}  // namespace zg
