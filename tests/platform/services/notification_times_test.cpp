// The next repeat of a notification, for any clock and any saved time: never an overflow, always
// after now, or none at all.
#include <gtest/gtest.h>

#include <limits>

#include "platform/services/local_date_time.h"
#include "platform/services/notification_times.h"

using namespace zg;

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(NotificationTimes, TheCalendarEndsWhereTheClockTextDoes) {
    EXPECT_EQ(parse_local_time("1970-01-01T00:00:00"), kEarliestFireTime);
    EXPECT_EQ(parse_local_time("9999-12-31T23:59:59"), kLatestFireTime);
}

TEST(NotificationTimes, NextRepeat) {
    struct Case {
        int64_t fire_time, every, now;
        std::optional<int64_t> next;
    };
    const Case cases[] = {
        {100, 10, 100, 110},                      // due now: the next one
        {100, 10, 135, 140},                      // three missed
        {100, 10, 50, 100},                       // not due yet
        {100, 0, 200, std::nullopt},              // no repeat at all
        {100, -10, 200, std::nullopt},            //
        {kMin, 3600, kMax, std::nullopt},         // the distance overflows
        {0, 1, kMax, std::nullopt},               // so would the count of repeats
        {1, kMax - 1, 2, std::nullopt},           // and the next time
        {0, kLongestRepeat, 1, kLatestFireTime},  // the last second of the calendar
        {0, kLongestRepeat, kLatestFireTime, std::nullopt},
        {kLatestFireTime, 1, kMax, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(next_repeat_time(c.fire_time, c.every, c.now), c.next)
            << c.fire_time << " every " << c.every << " at " << c.now;
}

}  // namespace
