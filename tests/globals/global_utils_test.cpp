// Instance names.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/headless_game.h"

using bonewild::GlobalUtils;
using bonewild::testing::HeadlessGame;

// Hour, minute and second are joined without padding, so 9:05:07 becomes 957, while midnight still
// gives three digits, 000. The draw follows as a plain decimal number.
TEST(GlobalUtils, TheNameIsTypeTimeWithoutLeadingZerosAndDraw) {
    EXPECT_EQ(GlobalUtils::unique_name("Item_Club", {0, 0, 0}, 0), "Item_Club_000_0");
    EXPECT_EQ(GlobalUtils::unique_name("Item_Club", {0, 0, 0}, 99999999), "Item_Club_000_99999999");
    EXPECT_EQ(GlobalUtils::unique_name("Mob_Pig", {9, 5, 7}, 1000), "Mob_Pig_957_1000");
    EXPECT_EQ(GlobalUtils::unique_name("King_Sun", {23, 59, 10}, 42), "King_Sun_235910_42");
}

TEST(GlobalUtils, CreateUniqueNameReadsTheClockAndDrawsFromItsGenerator) {
    HeadlessGame g;  // a seeded run: the game clock starts at 00:00:00
    // The pattern takes a draw from 0 to 99999999 and rejects leading zeros.
    const std::regex form("Item_Club_000_(0|[1-9][0-9]{0,7})");
    const std::string first = g.ctx->utils().create_unique_name("Item_Club");
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(g.ctx->utils().create_unique_name("Item_Club"), first);

    // The draw is left open here. Searching backwards from position 0 can only match at the start,
    // so a result of 0 means the prefix is right.
    g.ctx->set_clock(std::make_unique<platform::GameClock>(platform::ClockTime{9, 5, 7}));
    EXPECT_EQ(g.ctx->utils().create_unique_name("Mob_Pig").rfind("Mob_Pig_957_", 0), 0u);

    HeadlessGame same;  // the same seed names the same way
    EXPECT_EQ(same.ctx->utils().create_unique_name("Item_Club"), first);
}
