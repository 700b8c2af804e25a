// Rules that every row of the balance tables keeps, so that a slipped digit or a misspelt name
// in a table fails here. The rules read the rows; they never repeat the values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "globals/global_adventure_param.h"
#include "globals/global_item_param.h"
#include "globals/global_params.h"
#include "globals/skull_powers.h"
#include "globals/skulls.h"
#include "globals/type_names.h"

using bonewild::GlobalAdventureParam;
using bonewild::GlobalItemParam;
using bonewild::GlobalParams;
using bonewild::kKingSkulls;
using bonewild::kKingTypes;
using bonewild::kSkullNames;
using bonewild::kSkullPowers;

namespace {

std::vector<std::string_view> fighter_types() {
    std::vector<std::string_view> all;
    bonewild::for_each_fighter_type([&](std::string_view t) { all.push_back(t); });
    return all;
}

template <class Range, class T>
long count_of(const Range& r, const T& value) {
    return std::count(std::begin(r), std::end(r), value);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// No name in `names` is contained in another, so a substring test picks one of them.
template <class Range>
void expect_none_contains_another(const Range& names) {
    for (std::string_view a : names) {
        EXPECT_EQ(count_of(names, a), 1) << a;
        for (std::string_view b : names)
            if (a != b) {
                EXPECT_FALSE(contains(a, b)) << a << " contains " << b;
            }
    }
}

// "bow_and_arrow" -> "BowAndArrow".
std::string camel(std::string_view snake) {
    std::string out;
    bool up = true;
    for (char c : snake) {
        if (c == '_') {
            up = true;
            continue;
        }
        out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    return out;
}

// The table writes walking speeds in whole pixels per second and attack periods in tenths of
// a second, so a value off that grid is a slipped decimal point.
bool on_grid(double value, double step) {
    const double steps = value / step;
    return std::abs(steps - std::round(steps)) < 1e-9;
}

constexpr std::int64_t kTopLevel = 99;  // the hero's highest level

}  // namespace

TEST(TableRules, WeaponsGrowDearerAndLaterAlongTheCatalogue) {
    const auto kinds = GlobalItemParam::catalogue();
    ASSERT_EQ(kinds.size(), 2u * GlobalItemParam::kKindsPerRow);
    // The first kind is on sale from the hero's first level: the shop gives it no level test.
    EXPECT_EQ(kinds.front().lv, 1);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto& k = kinds[i];
        SCOPED_TRACE(std::string(k.type_name));
        EXPECT_EQ(k.type_name, "Item_" + camel(k.picture_word));
        EXPECT_LE(k.lv, kTopLevel);
        EXPECT_GT(k.price, 0);
        EXPECT_GT(k.hp, 0);
        if (i == 0) continue;
        EXPECT_GT(k.lv, kinds[i - 1].lv);
        EXPECT_GT(k.price, kinds[i - 1].price);
    }
}

TEST(TableRules, TheKingsWorldsAskMoreAlongTheMap) {
    // The worlds whose king comes with a kill target, in map order: each asks a higher level
    // than the one before, and a higher toll, but for the ghost town, which by design asks
    // less than the iceberg before it.
    const GlobalAdventureParam::World* before = nullptr;
    int worlds = 0;
    for (const auto& w : GlobalAdventureParam::worlds()) {
        if (w.king.empty() || !w.kill) continue;
        ++worlds;
        SCOPED_TRACE(std::string(w.word));
        if (before) {
            EXPECT_GT(w.lv, before->lv);
            if (w.word != "GHOST_TOWN") {
                EXPECT_GT(w.bone, before->bone);
            }
        }
        before = &w;
    }
    EXPECT_EQ(worlds, 15);
}

TEST(TableRules, AKingGrowsWithTheLevelItsWorldAsks) {
    // For a hero at the world's level gate, the king of a world with a kill target gives
    // between a tenth of a level and a whole level of experience (a level takes 100 x level),
    // and has at least ten hit points for every level. A slipped zero leaves these bands.
    GlobalParams params;
    for (const auto& w : GlobalAdventureParam::worlds()) {
        if (w.king.empty() || !w.kill) continue;
        SCOPED_TRACE(std::string(w.king));
        bonewild::CombatParams king;
        params.set_params(w.king, king, bonewild::CombatParams{});
        EXPECT_GE(king.xp, 10 * w.lv);
        EXPECT_LT(king.xp, 100 * w.lv);
        EXPECT_GE(king.hp, 10 * w.lv);
    }
}

TEST(TableRules, HomeIsOpenToEveryHeroAndEveryOtherWorldAsksAToll) {
    const auto worlds = GlobalAdventureParam::worlds();
    ASSERT_EQ(worlds.front().word, "HOME");
    EXPECT_EQ(worlds.front().lv, 1);
    EXPECT_EQ(worlds.front().bone, 0);
    for (const auto& w : worlds) {
        SCOPED_TRACE(std::string(w.word));
        EXPECT_GE(w.lv, 1);
        EXPECT_LE(w.lv, kTopLevel);
        if (&w != &worlds.front()) {
            EXPECT_GT(w.bone, 0);
        }
    }
}

TEST(TableRules, KillTargetsSummonWhereAKingIsSummonedAndNowhereElse) {
    for (const auto& w : GlobalAdventureParam::worlds()) {
        SCOPED_TRACE(std::string(w.word));
        if (w.king_at_start) {
            EXPECT_FALSE(w.king.empty());
        }
        if (!w.king.empty() && !w.king_at_start) {
            ASSERT_TRUE(w.kill.has_value());
            EXPECT_GT(*w.kill, 0);
        }
        if (w.king.empty() && w.kill) {
            EXPECT_EQ(*w.kill, 0);  // a counter with nothing to summon
        }
        if (w.kill) {
            EXPECT_FALSE(w.scene.empty());  // a target needs a world to count in
        }
    }
}

TEST(TableRules, EveryKingStandsInOneWorldAndEverySkullComesFromOneKing) {
    expect_none_contains_another(kKingTypes);
    expect_none_contains_another(kSkullNames);
    for (std::string_view s : kSkullNames) EXPECT_EQ(s.substr(0, 6), "Skull_") << s;

    std::vector<std::string_view> kings_in_worlds;
    for (const auto& w : GlobalAdventureParam::worlds()) {
        if (w.king.empty()) {
            EXPECT_TRUE(w.skull.empty()) << w.word;
            continue;
        }
        EXPECT_EQ(count_of(kKingTypes, w.king), 1) << w.word << ": " << w.king;
        kings_in_worlds.push_back(w.king);
    }
    // The chest king stands in no world's row: no kill count summons it.
    for (std::string_view king : kKingTypes)
        EXPECT_EQ(count_of(kings_in_worlds, king), king == "King_Chest" ? 0 : 1) << king;

    std::vector<std::string_view> skull_kings, skulls;
    for (const auto& k : kKingSkulls) {
        EXPECT_EQ(count_of(kKingTypes, k.king), 1) << k.king;
        EXPECT_EQ(count_of(kSkullNames, k.skull), 1) << k.king << ": " << k.skull;
        skull_kings.push_back(k.king);
        skulls.push_back(k.skull);
    }
    for (std::string_view king : skull_kings) EXPECT_EQ(count_of(skull_kings, king), 1) << king;
    for (std::string_view skull : kSkullNames) EXPECT_EQ(count_of(skulls, skull), 1) << skull;
}

TEST(TableRules, EveryFighterTypeHasOneWholeStatRow) {
    const auto types = fighter_types();
    const auto rows = GlobalParams::stat_rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().match, "Player");
    EXPECT_EQ(rows.size(), 1 + types.size());
    std::vector<std::string_view> matches;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.match));
        matches.push_back(row.match);
        EXPECT_EQ(row.kind == GlobalParams::RowKind::Hero, row.match == "Player");
        EXPECT_GT(row.attack_speed, 0);
        EXPECT_TRUE(on_grid(row.attack_speed, 0.1)) << row.attack_speed;
        if (row.kind != GlobalParams::RowKind::CopiesHero) {
            EXPECT_GT(row.attack, 0);
            EXPECT_GT(row.speed, 0);
            EXPECT_TRUE(on_grid(row.speed, 1)) << row.speed;
        } else {
            EXPECT_TRUE(contains(row.match, "Mob_Friend"));  // only a friend follows the hero
        }
        if (row.kind == GlobalParams::RowKind::Hero) continue;
        EXPECT_EQ(count_of(types, row.match), 1);
        EXPECT_GT(row.hp, 0);
        EXPECT_GT(row.xp, 0);
    }
    for (std::string_view m : matches) EXPECT_EQ(count_of(matches, m), 1) << m;
}

TEST(TableRules, EveryHitPointEntryBelongsToATypeTheFactoryMakes) {
    const auto types = fighter_types();
    std::vector<std::string_view> matches;
    for (const auto& e : GlobalParams::max_rows()) {
        SCOPED_TRACE(std::string(e.match));
        matches.push_back(e.match);
        EXPECT_GT(e.hp, 0);
        EXPECT_TRUE(std::any_of(types.begin(), types.end(),
                                [&](std::string_view t) { return contains(t, e.match); }));
    }
    for (std::string_view m : matches) EXPECT_EQ(count_of(matches, m), 1) << m;
}

// One power for each skull, in the skulls' order; friends are friend types placed around the
// hero, missiles are fired in whole volleys.
TEST(TableRules, EverySkullHasOnePowerThatMakesSomething) {
    ASSERT_EQ(kSkullPowers.size(), kSkullNames.size());
    for (std::size_t i = 0; i < kSkullPowers.size(); ++i) {
        const auto& p = kSkullPowers[i];
        SCOPED_TRACE(std::string(p.skull));
        EXPECT_EQ(p.skull, kSkullNames[i]);
        EXPECT_EQ(bonewild::skull_power_of(p.skull), &p);
        EXPECT_GT(p.count, 0);
        EXPECT_FALSE(p.what.empty());
        if (p.kind == bonewild::PowerKind::Friends) {
            EXPECT_EQ(count_of(bonewild::kFriendTypes, p.what), 1) << p.what;
            EXPECT_GT(p.spread, 0);
        } else {
            EXPECT_EQ(p.spread, 0);
            // A missile kind is a lower-case word ("wolf_slash"), never a type name.
            EXPECT_TRUE(std::none_of(p.what.begin(), p.what.end(), [](char c) {
                return std::isupper(static_cast<unsigned char>(c));
            })) << p.what;
        }
    }
    EXPECT_EQ(bonewild::skull_power_of(""), nullptr);
    EXPECT_EQ(bonewild::skull_power_of("Skull_Nobody"), nullptr);
}
