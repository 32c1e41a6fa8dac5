// Temporary stand-ins until the service implementations land.
#include "platform/audio/audio_system.h"
#include "platform/services/analytics_client.h"
#include "platform/services/default_services.h"
#include "platform/services/device_services.h"
#include "platform/services/notification_service.h"
#include "platform/services/rewarded_ads_network.h"
#include "platform/store/key_value_store.h"
#include <map>
namespace zg {
namespace {
// A store that is always empty. It has no data members, so nothing set on one call can be seen by
// the next.
class StubStore : public KeyValueStore {
public:
    // Both lookups answer as for a missing key, in line with has_key() and keys() below.
    std::optional<int32_t> find_int(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> find_string(std::string_view) const override { return std::nullopt; }
    // Reports success although the value is dropped: set_int("a", 1) returns true, and
    // find_int("a") still gives nullopt.
    bool set_int(std::string_view, int32_t) override { return true; }
    bool set_string(std::string_view, std::string_view) override { return true; }
    bool has_key(std::string_view) const override { return false; }
    bool delete_key(std::string_view) override { return true; }
    bool delete_all() override { return true; }
    std::vector<std::string> keys() const override { return {}; }
};
}  // namespace
// This function and the three below that take an Engine& have the same signatures as those in
// default_services.cpp, so a program can link only one of the two files.
std::unique_ptr<KeyValueStore> make_memory_store() { return std::make_unique<StubStore>(); }
std::unique_ptr<AudioSystem> make_headless_audio() { return std::make_unique<AudioSystem>(); }
std::unique_ptr<DeviceServices> make_headless_device() { return std::make_unique<DeviceServices>(); }
std::unique_ptr<RewardedAdsNetwork> make_headless_ads(Engine&) { return std::make_unique<RewardedAdsNetwork>(); }
std::unique_ptr<AnalyticsClient> make_local_analytics(Engine&) { return std::make_unique<AnalyticsClient>(); }
std::unique_ptr<NotificationService> make_memory_notifications(Engine&) { return std::make_unique<NotificationService>(); }
}  // namespace zg
