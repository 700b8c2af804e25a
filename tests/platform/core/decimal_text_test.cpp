// The portable decimal reader and writer against the standard library's from_chars and
// to_chars, which the native build has: saves and script records must not change by a byte.
#include "platform/core/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

// The longest fixed texts come from tiny numbers: a sign, "0.", some 307 zeros and up to 17
// digits, which fits in 400 characters. The "?" matches no number, so a failed conversion shows up
// as a difference.
std::string std_fixed(double v) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : "?";
}

// Doubles of every size and kind: the ones records hold (screen points, thousandths) and
// random bit patterns across the whole range.
std::vector<double> sample() {
    // Among these are the smallest subnormal (5e-324), the smallest normal and the largest finite
    // double. 9007199254740993 is 2^53 + 1, which no double can hold, so it is stored as its
    // neighbour ending in 992.
    std::vector<double> v = {0.1,
                             0.2,
                             0.3,
                             1.0 / 3,
                             2.0 / 3,
                             12.5,
                             100,
                             1e-5,
                             5e-324,
                             1e-300,
                             1e21,
                             1e22,
                             1e23,
                             9007199254740991.0,
                             9007199254740993.0,
                             1.7976931348623157e308,
                             2.2250738585072014e-308,
                             639.999,
                             0.001,
                             0.999,
                             123456.789,
                             4.35,
                             -0.5,
                             -1e-7};
    // The fixed seed repeats the same bit patterns in every run, so a failure can be reproduced.
    std::mt19937_64 gen(7);
    for (int i = 0; i < 20000; ++i) {
        double d = std::bit_cast<double>(gen());
        // Infinities and NaNs are left out because the reader refuses their texts, so they could
        // not make the round trip.
        if (std::isfinite(d)) v.push_back(d);
    }
    std::uniform_real_distribution<double> screen(-700, 700);
    for (int i = 0; i < 20000; ++i) v.push_back(screen(gen));
    for (int i = -1000; i <= 1000; ++i) v.push_back(i / 1000.0);
    return v;
}

TEST(DecimalText, WritesWhatToCharsWritesAndReadsBackExactly) {
    int differ = 0;
    for (double d : sample()) {
        // Every difference is counted, but only the first nine are printed, so a broken writer
        // does not flood the output with thousands of lines.
        const std::string mine = shortest_fixed(d);
        if (mine != std_fixed(d) && ++differ < 10)
            ADD_FAILURE() << std::hexfloat << d << ": " << mine << " vs " << std_fixed(d);
        const auto back = read_decimal(mine);
        ASSERT_TRUE(back) << mine;
        // The bits are compared because == would take -0.0 for 0.0 and miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back->value), std::bit_cast<std::uint64_t>(d))
            << mine;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(shortest_fixed(-0.0), "-0");
    // The writer has a text for infinity, though the reader refuses it.
    EXPECT_EQ(shortest_fixed(1.0 / 0.0), "inf");
}

TEST(DecimalText, ReadsWhatFromCharsReadsAndRefusesTheRest) {
    for (const char* t : {"0", "-0", "1.5", "10e3", "1E-3", "2.5e+10", "123456789012345678901234",
                          "0.30000000000000004", "1e308", "4.9e-324"}) {
        const std::string s = t;
        double want = 0;
        std::from_chars(s.data(), s.data() + s.size(), want);
        const auto got = read_decimal(s);
        ASSERT_TRUE(got) << s;
        EXPECT_EQ(got->value, want) << s;
        EXPECT_FALSE(got->out_of_range) << s;
    }
    // A number too large or too small for a double is still well formed, so a result comes back
    // with its flag set. 4.9e-324 above is in range because it rounds to the smallest subnormal.
    for (const char* t : {"1e309", "-2e400", "1e-400"}) {
        const auto got = read_decimal(t);
        ASSERT_TRUE(got) << t;
        EXPECT_TRUE(got->out_of_range) << t;
    }
    // The reader is stricter than from_chars, which accepts ".5", "5." and "inf" and stops quietly
    // at the space in "1 ". Here a point needs digits on both sides, and the whole text must be
    // used up.
    for (const char* t :
         {"", "-", "+1", " 1", "1 ", ".5", "5.", "1e", "1e+", "0x10", "inf", "nan", "1,5", "--1"})
        EXPECT_FALSE(read_decimal(t)) << '"' << t << '"';
}

}  // namespace
}  // namespace platform
