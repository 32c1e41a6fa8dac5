#pragma once
// The phone's local clock: a start date-time moved on by the engine's unscaled (real) time, plus
// the jumps the automation makes (`clock set`, `clock +MINUTES`). Headless, it runs on the fixed
// frame time, so a test knows the exact second any frame falls on.
#include <cstdint>

#include "platform/time.h"

namespace zg {

class DeviceClock {
public:
    // Counts from `start_local_seconds` (see local_date_time.h) at the current real time.
    DeviceClock(const Time& real_time, int64_t start_local_seconds);

    // Whole local seconds.
    int64_t now() const;
    double now_precise() const;
    int64_t today() const;  // day number, see day_number()

    void set(int64_t local_seconds);
    // Either way: a negative jump turns the clock back, as a player changing the phone's date can.
    void advance_seconds(int64_t seconds);
    void advance_minutes(int64_t minutes) { advance_seconds(minutes * 60); }

private:
    const Time& time_;
    double base_local_;  // local seconds at real time base_real_
    double base_real_;
};

}  // namespace zg
