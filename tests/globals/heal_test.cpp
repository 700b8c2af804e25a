// Healing: a gain raises the hit points up to the maximum and never lowers them.
#include <gtest/gtest.h>

#include <limits>

#include "globals/heal.h"

TEST(Heal, AGainRaisesToTheMaximumAndNeverLowers) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t hp, gain, max_hp, expected;
    };
    const Case cases[] = {
        {50, 20, 100, 70},   {95, 20, 100, 100},    {100, 20, 100, 100},
        {130, 20, 100, 130},  // more than the maximum, read from a file: kept
        {-5, 20, 100, 15},   {kMax, 20, 100, kMax}, {kMax - 5, 20, kMax, kMax},
        {50, -20, 100, 50},  // not a gain: nothing taken
    };
    for (const Case& c : cases)
        EXPECT_EQ(bonewild::healed(c.hp, c.gain, c.max_hp), c.expected)
            << c.hp << " + " << c.gain << " of " << c.max_hp;
}
