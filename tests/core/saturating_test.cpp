/*
 * Pins down that saturating_add, saturating_mul and count_up stop at the limits of their integer
 * type instead of wrapping, and give the plain result when it fits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "core/saturating.h"

TEST(Saturating, SumsAndProductsStopAtTheEndsOfTheirType) {
    EXPECT_EQ(saturating_add<int64_t>(INT64_MAX, 1), INT64_MAX);
    EXPECT_EQ(saturating_add<int64_t>(INT64_MIN, -1), INT64_MIN);
    EXPECT_EQ(saturating_add<int64_t>(INT64_MAX, -1), INT64_MAX - 1);
    EXPECT_EQ(saturating_add<int32_t>(INT32_MAX, INT32_MAX), INT32_MAX);
    EXPECT_EQ(saturating_add<int32_t>(-5, 3), -2);
    EXPECT_EQ(saturating_mul<int64_t>(INT64_MAX / 2, 3), INT64_MAX);
    // The true product lies below INT64_MIN, so the limit chosen must follow the sign of the
    // product.
    EXPECT_EQ(saturating_mul<int64_t>(INT64_MAX / 2, -3), INT64_MIN);
    EXPECT_EQ(saturating_mul<int64_t>(-7, -6), 42);
}

TEST(Saturating, ACounterHeldAtTheTopStaysThere) {
    EXPECT_EQ(count_up(0), 1);
    EXPECT_EQ(count_up(INT32_MAX - 1), INT32_MAX);
    EXPECT_EQ(count_up(INT32_MAX), INT32_MAX);
    EXPECT_EQ(count_up(-1), 0);
}
