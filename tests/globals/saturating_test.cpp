// Sums and products of the record's numbers hold at the 64-bit ends instead of overflowing.
#include <gtest/gtest.h>

#include <limits>

#include "globals/saturating.h"

TEST(Saturating, SumsDifferencesAndProductsHoldAtTheEnds) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t a, b, sum, difference, product;
    };
    const Case cases[] = {
        {2, 3, 5, -1, 6},
        {kMax, 1, kMax, kMax - 1, kMax},
        {kMin, -1, kMin, kMin + 1, kMax},  // -kMin is beyond the top
        {kMax, kMin, -1, kMax, kMin},
        {100, kMax / 100 + 1, kMax / 100 + 101, 99 - kMax / 100, kMax},
        {100, kMin / 100 - 1, kMin / 100 + 99, 101 - kMin / 100, kMin},
        {-100, kMax, kMax - 100, kMin, kMin},
        {0, kMin, kMin, kMax, 0},
        {kMin, 8, kMin + 8, kMin, kMin},  // a hit on hit points read from a file
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bonewild::saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(bonewild::saturating_sub(c.a, c.b), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ(bonewild::saturating_mul(c.a, c.b), c.product) << c.a << " × " << c.b;
    }
}
