/*
 * Checks a notification's fire time and repeat against the calendar's limits, and finds the next
 * repeat with one division instead of stepping through the missed ones.
 */
#include "platform/services/notification_times.h"

#include <limits>

namespace zg {

std::string notification_time_problem(const Notification& n) {
    if (n.fire_time < kEarliestFireTime || n.fire_time > kLatestFireTime)
        return "the fire time " + std::to_string(n.fire_time) +
               " is not on the device calendar (local seconds from 1970 to 9999)";
    if (n.repeat_seconds && *n.repeat_seconds <= 0) return "the repeat must be a positive number of seconds";
    if (n.repeat_seconds && *n.repeat_seconds > kLongestRepeat)
        return "the repeat of " + std::to_string(*n.repeat_seconds) + " seconds is longer than the device calendar";
    return {};
}

std::optional<int64_t> next_repeat_time(int64_t fire_time, int64_t every, int64_t now) {
    if (every <= 0) return std::nullopt;
    if (now < fire_time) return fire_time <= kLatestFireTime ? std::optional<int64_t>(fire_time) : std::nullopt;
    int64_t late = 0;
    if (__builtin_sub_overflow(now, fire_time, &late)) return std::nullopt;
    // With a fire time of 100, a repeat of 60 and now at 250, 150 / 60 gives 2, and 100 + 3 * 60
    // gives 280. At exactly 160 the result is 220, strictly after now.
    const int64_t missed = late / every;
    // The missed + 1 below would overflow.
    if (missed == std::numeric_limits<int64_t>::max()) return std::nullopt;
    int64_t ahead = 0;
    int64_t next = 0;
    if (__builtin_mul_overflow(missed + 1, every, &ahead) || __builtin_add_overflow(fire_time, ahead, &next))
        return std::nullopt;
    if (next > kLatestFireTime) return std::nullopt;
    return next;
}

}  // namespace zg
