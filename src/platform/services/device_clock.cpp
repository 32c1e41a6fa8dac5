#include "platform/services/device_clock.h"

#include <cmath>

#include "platform/services/local_date_time.h"

namespace zg {

DeviceClock::DeviceClock(const Time& real_time, int64_t start_local_seconds)
    : time_(real_time), base_local_(static_cast<double>(start_local_seconds)), base_real_(real_time.unscaled_time) {}

double DeviceClock::now_precise() const { return base_local_ + (time_.unscaled_time - base_real_); }

int64_t DeviceClock::now() const {
    // Frame times are binary fractions: 60 frames of 1/60 s may sum to a hair under one second.
    return static_cast<int64_t>(std::floor(now_precise() + 1e-6));
}

int64_t DeviceClock::today() const { return day_number(now()); }

void DeviceClock::set(int64_t local_seconds) {
    base_local_ = static_cast<double>(local_seconds);
    base_real_ = time_.unscaled_time;
}

void DeviceClock::advance_seconds(int64_t seconds) { base_local_ += static_cast<double>(seconds); }

}  // namespace zg
