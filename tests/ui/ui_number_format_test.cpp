/*
 * Runs one table of amounts through the short text and the matching cut amount, then checks that
 * the two agree. Amounts below 5,000, from 10^15 up, or negative are written in full; those
 * between are shortened to K, M or B.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ui/Utils.h"

namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
// This value has no positive counterpart in 64 bits, so its row would expose code that negates the
// amount first.
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// The cut is the amount with the digits missing from the text set to zero. They are dropped and
// not rounded: 5,999 gives "5K" and 5,000.
struct Case {
    int64_t n;
    const char* text;
    int64_t cut;
};

// Every edge of the four bands, both sides, and the ends of the 64-bit range.
const Case kCases[] = {
    {0, "0", 0},
    {1, "1", 1},
    {4'999, "4999", 4'999},
    {5'000, "5K", 5'000},
    {5'678, "5K", 5'000},
    {5'999, "5K", 5'000},
    {999'999, "999K", 999'000},
    {1'000'000, "1M", 1'000'000},
    {1'234'567, "1M", 1'000'000},
    {999'999'999, "999M", 999'000'000},
    {1'000'000'000, "1B", 1'000'000'000},
    {2'500'000'000, "2B", 2'000'000'000},
    {1'000'000'000'000, "1000B", 1'000'000'000'000},
    {999'999'999'999'999, "999999B", 999'999'000'000'000},
    {1'000'000'000'000'000, "1000000000000000", 1'000'000'000'000'000},
    {1'000'000'000'000'001, "1000000000000001", 1'000'000'000'000'001},
    {kMax64, "9223372036854775807", kMax64},
    {-1, "-1", -1},
    {-7'000, "-7000", -7'000},
    {-5'000'000'000, "-5000000000", -5'000'000'000},
    {kMin64, "-9223372036854775808", kMin64},
};

TEST(NumberFormat, ShortTextAndCutOverTheWhole64BitRange) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Utils::GetNumberAroundString(c.n), c.text);
        EXPECT_EQ(Utils::GetNumberAround(c.n), c.cut);
    }
}

TEST(NumberFormat, CutAmountReadsExactlyAsItsShortText) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.n);
        // Cutting must not move an amount into another band: 1,234,567 becomes 1,000,000, and both
        // read "1M". The function is compared with itself here, not with the table's text.
        EXPECT_EQ(Utils::GetNumberAroundString(Utils::GetNumberAround(c.n)), Utils::GetNumberAroundString(c.n));
    }
}

TEST(NumberFormat, ThirtyTwoBitOverloadFollowsTheSameBands) {
    const struct {
        int32_t n;
        const char* text;
    } cases[] = {
        {4'999, "4999"},
        {5'000, "5K"},
        {999'999, "999K"},
        {1'000'000, "1M"},
        {std::numeric_limits<int32_t>::max(), "2B"},
        {-7'000, "-7000"},
        {std::numeric_limits<int32_t>::min(), "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // The argument's type selects the overload. Its largest value, 2,147,483,647, still
        // reaches the B band.
        EXPECT_EQ(Utils::GetNumberAroundString(c.n), c.text);
    }
}

}  // namespace
