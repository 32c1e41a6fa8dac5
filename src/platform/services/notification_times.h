#pragma once
// The times a notification may have, checked alike when it is scheduled and when a saved one is
// read back at start-up, and its next repeat, worked out without overflow whatever the clock says.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/notification_service.h"

namespace zg {

// The device calendar's span in local seconds: 1970-01-01T00:00:00 to 9999-12-31T23:59:59.
inline constexpr int64_t kEarliestFireTime = 0;
inline constexpr int64_t kLatestFireTime = 253402300799;
// A longer repeat could never fire a second time.
inline constexpr int64_t kLongestRepeat = kLatestFireTime - kEarliestFireTime;

// What is wrong with the notification's fire time or repeat; empty when nothing is.
std::string notification_time_problem(const Notification& notification);

// The first time after `now` of a repeat every `every` seconds from `fire_time`, skipping the
// repeats missed in between; nullopt when `every` is not positive or that time would fall past
// the end of the calendar.
std::optional<int64_t> next_repeat_time(int64_t fire_time, int64_t every, int64_t now);

}  // namespace zg
