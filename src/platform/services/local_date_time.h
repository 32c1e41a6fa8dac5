#pragma once
// The phone's local calendar time. The device clock counts "local seconds": seconds since
// 1970-01-01T00:00:00 of the local calendar (no time zone, no daylight-saving jumps), so a
// calendar day is always 86,400 of them and day arithmetic is plain division.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zg {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

inline constexpr int64_t kSecondsPerDay = 86400;

// nullopt for a date that does not exist (2023-02-29, 24:00:00).
std::optional<int64_t> to_local_seconds(const LocalDateTime& t);
LocalDateTime to_local_date_time(int64_t local_seconds);

// Exactly "YYYY-MM-DDTHH:MM:SS" (a space for the T is accepted), years 1970..9999.
std::optional<int64_t> parse_local_time(std::string_view text);
std::string format_local_time(int64_t local_seconds);

// Days since 1970-01-01 (the calendar day a time falls on), and that day's midnight.
int64_t day_number(int64_t local_seconds);
int64_t start_of_day(int64_t local_seconds);
// 1 = Monday ... 7 = Sunday.
int iso_weekday(int64_t local_seconds);

// The machine's wall clock in its local time zone, as a phone would read it.
int64_t wall_clock_local_seconds();

}  // namespace zg
