#pragma once
// The headless stand-ins the engine starts with; the app swaps in durable or windowed ones.
#include <memory>

namespace zg {
class Engine;
class KeyValueStore;
class AudioSystem;
class RewardedAdsNetwork;
class AnalyticsClient;
class NotificationService;
class DeviceServices;

std::unique_ptr<KeyValueStore> make_memory_store();
std::unique_ptr<AudioSystem> make_headless_audio();
std::unique_ptr<DeviceServices> make_headless_device();
std::unique_ptr<RewardedAdsNetwork> make_headless_ads(Engine& engine);
std::unique_ptr<AnalyticsClient> make_local_analytics(Engine& engine);
std::unique_ptr<NotificationService> make_memory_notifications(Engine& engine);
}  // namespace zg
