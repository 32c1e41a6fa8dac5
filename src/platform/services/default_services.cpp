/*
 * Chooses the concrete class behind each service interface, so callers need only the forward
 * declarations in the header. The variants differ in what they plug in, not in the service:
 * analytics is one client with no log, a file log or a web log, and notifications are one service
 * over memory or web storage. Each call builds a new object that the caller owns.
 */
#include "platform/services/default_services.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/engine.h"
#include "platform/services/analytics_file_log.h"
#include "platform/services/headless_device.h"
#include "platform/services/local_analytics_client.h"
#include "platform/services/local_notification_service.h"
#include "platform/services/stand_in_ads_network.h"
#include "platform/services/web_analytics_log.h"
#include "platform/services/web_notification_storage.h"
#include "platform/store/memory_store.h"

namespace zg {

std::unique_ptr<KeyValueStore> make_memory_store() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<AudioSystem> make_headless_audio(Engine& engine) {
    return std::make_unique<AudioSystem>(std::make_unique<HeadlessAudioBackend>(engine.time()));
}

std::unique_ptr<DeviceServices> make_headless_device(Engine& engine) {
    return std::make_unique<HeadlessDevice>(engine.time());
}

std::unique_ptr<RewardedAdsNetwork> make_headless_ads(Engine& engine) {
    return std::make_unique<StandInAdsNetwork>(engine);
}

std::unique_ptr<AnalyticsClient> make_local_analytics(Engine& engine) {
    return std::make_unique<LocalAnalyticsClient>(engine);
}

std::unique_ptr<NotificationService> make_memory_notifications(Engine& engine) {
    return std::make_unique<LocalNotificationService>(engine, std::make_unique<MemoryNotificationStorage>());
}

// A path that cannot be opened is no error here: AnalyticsFileLog warns and reports ok() as false,
// and the caller still gets a client.
std::unique_ptr<AnalyticsClient> make_file_analytics(Engine& engine, const std::string& log_path) {
    return std::make_unique<LocalAnalyticsClient>(engine, std::make_unique<AnalyticsFileLog>(log_path));
}

// The storage is shared, not owned alone, because the same items can also serve
// make_web_analytics() and the page's store; moving the pointer only saves a reference count
// change.
std::unique_ptr<NotificationService> make_web_notifications(Engine& engine, std::shared_ptr<ItemStorage> storage) {
    return std::make_unique<LocalNotificationService>(engine,
                                                      std::make_unique<WebNotificationStorage>(std::move(storage)));
}

std::unique_ptr<AnalyticsClient> make_web_analytics(Engine& engine, std::shared_ptr<ItemStorage> storage) {
    return std::make_unique<LocalAnalyticsClient>(engine, std::make_unique<WebAnalyticsLog>(std::move(storage)));
}

}  // namespace zg
