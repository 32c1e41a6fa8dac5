#pragma once
// The device of headless runs: the clock runs on the engine's frame time, reachability is set by
// the automation (`network on|off`), and store pages and vibrations are only recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"

namespace zg {

class HeadlessDevice final : public DeviceServices {
public:
    struct StorePageVisit {
        std::string url;
        uint64_t frame;
    };
    struct Vibration {
        int milliseconds;
        uint64_t frame;
    };
    static constexpr size_t kRecordLimit = 64;

    // The clock starts at `start_local_seconds`; the default is the machine's wall clock.
    explicit HeadlessDevice(const Time& time, int64_t start_local_seconds = wall_clock_local_seconds());

    DeviceClock& clock() override { return clock_; }
    const DeviceClock& clock() const override { return clock_; }
    LifecycleEvents& lifecycle() override { return lifecycle_; }

    bool network_reachable() const override { return network_; }
    void set_network_reachable(bool reachable) { network_ = reachable; }

    bool open_store_page(std::string_view url) override;
    void vibrate(int milliseconds) override;
    void pump() override { lifecycle_.dispatch(); }

    // The latest kRecordLimit of each, oldest first.
    const std::vector<StorePageVisit>& store_pages_opened() const { return store_pages_; }
    const std::vector<Vibration>& vibrations() const { return vibrations_; }

private:
    const Time& time_;
    DeviceClock clock_;
    LifecycleEvents lifecycle_;
    std::vector<StorePageVisit> store_pages_;
    std::vector<Vibration> vibrations_;
    bool network_ = true;
};

}  // namespace zg
