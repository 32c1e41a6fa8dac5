// The printf-based number texts (what the browser build uses) against the C++ library's
// to_chars / from_chars: the same text for every double, the same verdict for every reading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "platform/float_text.h"

using namespace zg;

namespace {

std::string library_text(double v) {
    char buf[400];
    char* end = write_shortest(v, buf, buf + sizeof buf);
    return end ? std::string(buf, end) : "<none>";
}

std::string printf_text(double v) {
    char buf[400];
    char* end = write_shortest_printf(v, buf, buf + sizeof buf);
    return end ? std::string(buf, end) : "<none>";
}

}  // namespace

TEST(FloatText, ShortestTextMatchesTheLibrary) {
    // The table holds the edges of the double range (5e-324 and 1.7976931348623157e308), powers of
    // ten around which the notation may change, and 9007199254740993, which is 2^53 + 1 and is
    // stored as 9007199254740992.
    const double table[] = {0.1,
                            0.5,
                            1,
                            2.5,
                            100,
                            1e15,
                            1e20,
                            1e21,
                            1e22,
                            123456789012345678.0,
                            1e-5,
                            1.5e-7,
                            0.001,
                            1.0 / 3,
                            2.0 / 3,
                            0.3,
                            5e-324,
                            1.7976931348623157e308,
                            -0.0,
                            -3.25,
                            9007199254740993.0,
                            1e16,
                            123.456,
                            4.35,
                            NAN,
                            INFINITY,
                            -INFINITY};
    for (double v : table) {
        EXPECT_EQ(printf_text(v), library_text(v)) << v;
        // Each value is also tried with its sign turned, which covers both zeros and both
        // infinities.
        EXPECT_EQ(printf_text(-v), library_text(-v)) << -v;
    }
    // Any bit pattern, and the ratios of small integers that game amounts and durations are.
    std::mt19937_64 random(7);
    // Every difference is counted, but only the first four are printed, so a broken writer does
    // not flood the log with thousands of lines.
    int differ = 0;
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double v;
        // Copying the bytes reads the bits as a double without breaking the aliasing rules.
        // Patterns that come out as NaN or infinity are skipped below; the table covers those.
        std::memcpy(&v, &bits, sizeof v);
        // Numerators run from 0 to 99999 and divisors from 1 to 1000; the added 1 rules out a
        // division by zero.
        const double ratio = double(random() % 100000) / double(1 + random() % 1000);
        for (double x : {v, ratio})
            if (std::isfinite(x) && printf_text(x) != library_text(x) && ++differ < 5)
                ADD_FAILURE() << printf_text(x) << " vs " << library_text(x);
    }
    EXPECT_EQ(differ, 0);
}

TEST(FloatText, ShortestTextRefusesATooSmallBuffer) {
    char buf[3];
    // "0.125" needs five characters and the buffer has three, so both writers must return null.
    EXPECT_EQ(write_shortest_printf(0.125, buf, buf + sizeof buf), nullptr);
    EXPECT_EQ(write_shortest(0.125, buf, buf + sizeof buf), nullptr);
    // "0.5" fills the three characters exactly, so a terminating zero must not count as needed
    // space.
    EXPECT_EQ(write_shortest_printf(0.5, buf, buf + sizeof buf), buf + 3);
}

TEST(FloatText, ReadingMatchesTheLibrary) {
    // Many of these are texts on which strtod alone is more generous than from_chars, such as a
    // leading blank or plus sign and hexadecimal; others are cut short or lie outside the range of
    // a double.
    const char* table[] = {"0.5", "-2",       "1e-3",   ".5",      "5.",     "-.5", "00012", "1E5",   "inf",  "-inf",
                           "nan", "infinity", "INF",    "nan(x1)", "1e-320", "+1",  " 1",    "1 ",    "0x10", "1e",
                           "1e+", "1e400",    "-1e400", "1e-400",  "-",      "",    "e5",    "1.2.3", "1..2", "."};
    for (const char* text : table) {
        // No text in the table reads as 7, so a 7 left afterwards proves that the value was not
        // written.
        double lib = 7, ours = 7;
        const bool lib_ok = read_decimal(text, lib), ours_ok = read_decimal_strtod(text, ours);
        EXPECT_EQ(ours_ok, lib_ok) << "'" << text << "'";
        // NaN is unequal even to itself, so for it only the verdicts are compared.
        if (lib_ok && ours_ok && !std::isnan(lib)) {
            EXPECT_EQ(ours, lib) << "'" << text << "'";
        }
        if (!ours_ok) {
            EXPECT_EQ(ours, 7) << "a refused text leaves the value alone: '" << text << "'";
        }
    }
}
