// Rules the missile tables keep between themselves and with the data files, so that a misspelt
// name or a missing clip fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "globals/hero_bonuses.h"
#include "globals/missile_kinds.h"
#include "globals/type_names.h"
#include "platform/physics/area.h"
#include "scenes//missiles/missile_types.h"
#include "scenes/kit/friend_forms.h"
#include "scenes/kit/thing_factory.h"
#include "tests/support/headless_game.h"

using bonewild::kMissileKinds;
using bonewild::kMissileTypes;

TEST(MissileTables, EveryKindMakesOneTypeAndEveryTypeButTheExplosionHasAKind) {
    std::set<std::string_view> kinds, types;
    for (const auto& k : kMissileKinds) {
        EXPECT_TRUE(kinds.insert(k.kind).second) << k.kind;
        EXPECT_TRUE(types.insert(k.type).second) << k.type;
        EXPECT_NE(bonewild::missile_type(k.type), nullptr) << k.type;
        EXPECT_EQ(k.start == bonewild::MissileStart::NearTarget, k.spread > 0) << k.kind;
    }
    for (const auto& t : kMissileTypes) {
        EXPECT_EQ(types.count(t.type), t.type == bonewild::kExplosionType ? 0u : 1u) << t.type;
        EXPECT_EQ(t.moves, t.speed > 0) << t.type;
        EXPECT_EQ(t.aimed, t.aim_error > 0) << t.type;
        EXPECT_TRUE(!t.bursts || t.used_up) << t.type;
    }
    for (const auto& w : bonewild::kWeaponBonuses)
        if (w.how == bonewild::WeaponAttack::Missile) {
            EXPECT_NE(bonewild::missile_kind(w.missile), nullptr) << w.kind->type_name;
        }
}

// Each type has its blueprint (a moving body with a HitArea) and the clips it plays.
TEST(MissileTables, EveryTypeHasItsBlueprintAndItsClips) {
    bonewild::testing::HeadlessGame g;
    const bonewild::ThingFactory& factory = *bonewild::thing_factory(*g.ctx);
    for (const auto& t : kMissileTypes) {
        SCOPED_TRACE(t.type);
        const bonewild::Blueprint* bp = factory.blueprints().find(t.type);
        ASSERT_NE(bp, nullptr);
        EXPECT_EQ(bp->root, bonewild::RootKind::Moving);
        bool hit_area = false;
        for (const auto& a : bp->areas) hit_area |= a.name == "HitArea";
        EXPECT_TRUE(hit_area);
        const std::string type(t.type);
        if (!t.clip.empty()) {
            EXPECT_NE(factory.clips().clip(type, std::string(t.clip)), nullptr) << t.clip;
        }
        if (t.fades_at_end || t.strikes_at_clip_end) {
            EXPECT_NE(factory.clips().clip(type, "FadeOut"), nullptr);
        }
    }
}

// The smile's friends: each form's hostile type is a creature, and its friend name holds no
// hostile type's name (friends follow only the friends' rules).
TEST(MissileTables, TheSmilesFriendFormsNameNoHostileType) {
    for (const auto& f : bonewild::kFriendForms) {
        SCOPED_TRACE(f.hostile);
        EXPECT_NE(
            std::find(bonewild::kCreatureTypes.begin(), bonewild::kCreatureTypes.end(), f.hostile),
            bonewild::kCreatureTypes.end());
        EXPECT_EQ(f.friend_type.rfind(bonewild::kPlainFriend, 0), 0u);
        for (std::string_view hostile : bonewild::kCreatureTypes)
            EXPECT_EQ(f.friend_type.find(hostile), std::string_view::npos) << hostile;
    }
    EXPECT_EQ(bonewild::friend_type_of("Mob_Human_Armor_Sword_1_2"),
              "Mob_Friend_Human_Armor_Sword");
    EXPECT_EQ(bonewild::friend_type_of("Mob_Pig_1_2"), "Mob_Friend");
}
