/*
 * Converts between calendar fields and seconds since 1970, and derives day numbers, midnights and
 * weekdays from those seconds. Parsing ends in the same conversion that rejects impossible dates,
 * and formatting starts from its inverse. Days are found by floor division, so times before 1970
 * also land on the right day.
 */
#include "platform/services/local_date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace zg {
namespace {

// Rounds down where plain division rounds toward zero: -1 over 86400 gives -1, not 0, so the
// second before 1970 belongs to the day before.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Does no bounds check, so the caller must have checked the length; on failure out may hold the
// digits read so far.
bool digits(std::string_view s, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<int64_t> to_local_seconds(const LocalDateTime& t) {
    using namespace std::chrono;
    const year_month_day ymd{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
    // ok() covers month lengths and leap years; a second of 60 is refused.
    if (!ymd.ok() || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    const int64_t days = sys_days{ymd}.time_since_epoch().count();
    return days * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime to_local_date_time(int64_t local_seconds) {
    using namespace std::chrono;
    const int64_t days = floor_div(local_seconds, kSecondsPerDay);
    // Never negative: for -1 the day is -1 and the rest 86399, which reads as 1969-12-31T23:59:59.
    const int64_t rest = local_seconds - days * kSecondsPerDay;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

std::optional<int64_t> parse_local_time(std::string_view s) {
    // The length is tested first, which keeps every index below in range.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    LocalDateTime t;
    if (!digits(s, 0, 4, t.year) || !digits(s, 5, 2, t.month) || !digits(s, 8, 2, t.day) || !digits(s, 11, 2, t.hour) ||
        !digits(s, 14, 2, t.minute) || !digits(s, 17, 2, t.second))
        return std::nullopt;
    if (t.year < 1970) return std::nullopt;
    return to_local_seconds(t);
}

std::string format_local_time(int64_t local_seconds) {
    const LocalDateTime t = to_local_date_time(local_seconds);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

int64_t day_number(int64_t local_seconds) { return floor_div(local_seconds, kSecondsPerDay); }

int64_t start_of_day(int64_t local_seconds) { return day_number(local_seconds) * kSecondsPerDay; }

// Adding 7 lifts the remainder of a negative day above zero. Day 0 gives 10 % 7 + 1 = 4, Thursday;
// day -1 gives 9 % 7 + 1 = 3, Wednesday.
int iso_weekday(int64_t local_seconds) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>((day_number(local_seconds) % 7 + 7 + 3) % 7) + 1;
}

int64_t wall_clock_local_seconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0. A leap second is held at 59, since
    // to_local_seconds would refuse it and the result would fall to 0.
    const LocalDateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
    return to_local_seconds(t).value_or(0);
}

}  // namespace zg
