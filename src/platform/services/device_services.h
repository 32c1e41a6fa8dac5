#pragma once
// The phone around the game: its local clock, network reachability, the app's name and
// identifier, the store page, vibration and the application's lifecycle.
#include <string_view>

#include "platform/services/device_clock.h"
#include "platform/services/lifecycle_events.h"

namespace zg {

inline constexpr std::string_view kAppDisplayName = "Zorblin Gobbet";
inline constexpr std::string_view kAppIdentifier = "com.zorblin.gobbet";

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual DeviceClock& clock() = 0;
    virtual const DeviceClock& clock() const = 0;
    virtual LifecycleEvents& lifecycle() = 0;

    virtual bool network_reachable() const = 0;
    virtual std::string_view app_name() const { return kAppDisplayName; }
    virtual std::string_view app_identifier() const { return kAppIdentifier; }
    // Opens the game's page in the phone's store. Only http(s) and market: addresses are
    // accepted; the address never passes through a shell. False when refused.
    virtual bool open_store_page(std::string_view url) = 0;
    virtual void vibrate(int milliseconds) = 0;

    // Frame loop: hands over the raised lifecycle events.
    virtual void pump() = 0;
};

// Whether `url` is an address a store page may have (http, https or market scheme, no control
// characters or spaces).
bool is_store_url(std::string_view url);

}  // namespace zg
