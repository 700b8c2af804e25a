// What a fight shows over the world: damage numbers where the hit is, in the colour of the side
// hurt, joined and capped so that they stay readable, gone within about a second; the hit
// creature's flash; experience and bones where they are won; the notice of a broken weapon.
#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "tests/scenes/feedback/feedback_world.h"

using bonewild::FeedbackLayer;
using bonewild::FloatingText;
using bonewild::FloatingTexts;
using bonewild::FloatKind;
using bonewild::FloatSide;
using bonewild::testing::FeedbackWorld;

namespace {

TEST(FightFeedback, AStrikeFloatsItsDamageOverTheVictimFlashesItAndIsGoneWithinASecond) {
    FeedbackWorld w;
    bonewild::Actor& pig = w.beside("Mob_Pig");
    const std::int64_t hp = pig.params.hp;
    w.strike();
    ASSERT_EQ(pig.params.hp, hp - w.hero().params.attack) << "the strike landed";
    const auto hits = w.of_kind(FloatKind::Damage);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].text, "-" + std::to_string(w.hero().params.attack));
    EXPECT_EQ(hits[0].side, FloatSide::Foe);
    const platform::Vec2 at = w.layer().in_things(FloatingTexts::point(hits[0]));
    EXPECT_NEAR(at.x, pig.position().x, 5) << "over the pig";
    EXPECT_LT(at.y, pig.position().y - 10) << "above its head";
    EXPECT_GT(at.y, pig.position().y - 60);
    auto* sprite = pig.find_as<platform::Sprite>("Sprite");
    EXPECT_EQ(sprite->modulate(), FeedbackLayer::kFlash);

    w.step_seconds(0.25);
    EXPECT_EQ(sprite->modulate(), platform::Color{}) << "the flash is short";
    ASSERT_EQ(w.of_kind(FloatKind::Damage).size(), 1u);
    EXPECT_LT(FloatingTexts::point(w.of_kind(FloatKind::Damage)[0]).y,
              FloatingTexts::point(hits[0]).y)
        << "it rises";
    w.step_seconds(0.75);
    EXPECT_TRUE(w.of_kind(FloatKind::Damage).empty()) << "faded within a second";
}

// Three arrows at once read as one number; a blow a moment later floats apart; however many
// float, no more than kMax do, the newest kept.
TEST(FightFeedback, BlowsOfAMomentJoinAndTheCrowdIsCapped) {
    FeedbackWorld w;
    bonewild::Actor& pig = w.beside("Mob_Pig");
    for (int i = 0; i < 3; ++i) {
        pig.params.hp -= 7;  // as a missile does: the hit points, then the bar
        pig._set_hp_bar();
    }
    ASSERT_EQ(w.of_kind(FloatKind::Damage).size(), 1u);
    EXPECT_EQ(w.of_kind(FloatKind::Damage)[0].text, "-21");
    w.step_seconds(FloatingTexts::kJoinWindow + 0.05);
    pig.params.hp -= 7;
    pig._set_hp_bar();
    EXPECT_EQ(w.of_kind(FloatKind::Damage).size(), 2u);
    pig.params.hp += 5;  // regeneration refreshes the bar too, and floats nothing
    pig._set_hp_bar();
    EXPECT_EQ(w.of_kind(FloatKind::Damage).size(), 2u);

    FloatingTexts texts;
    std::vector<std::unique_ptr<platform::Node>> crowd;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(std::make_unique<platform::Node>("Mob_" + std::to_string(i)));
        texts.add_number(FloatKind::Damage, FloatSide::Foe, i + 1, {0, 0}, crowd.back().get());
    }
    ASSERT_EQ(texts.items().size(), FloatingTexts::kMax);
    EXPECT_EQ(texts.items().back().text, "-40");
    EXPECT_EQ(texts.items().front().text, "-" + std::to_string(40 - FloatingTexts::kMax + 1));
}

TEST(FightFeedback, TheHeroHurtFloatsRedAndGainsFloatBesideItWhereTheyAreWon) {
    FeedbackWorld w;
    bonewild::Actor& pig = w.beside("Mob_Pig");
    const std::int64_t hp = w.record().hp;
    pig._on_AttackTimer_timeout();
    const std::int64_t lost = hp - w.record().hp;
    ASSERT_GT(lost, 0) << "the pig's blow landed";
    auto hurt = w.of_kind(FloatKind::Damage);
    ASSERT_EQ(hurt.size(), 1u);
    EXPECT_EQ(hurt[0].text, "-" + std::to_string(lost));
    EXPECT_EQ(hurt[0].side, FloatSide::Ally);
    EXPECT_NEAR(w.layer().in_things(hurt[0].at).x, w.hero_at().x, 5) << "over the hero";

    w.strike();  // a blow that does not kill: the hero's experience for a hit
    const auto xp = w.of_kind(FloatKind::Xp);
    ASSERT_EQ(xp.size(), 1u);
    EXPECT_EQ(xp[0].text, "+" + std::to_string(bonewild::Player::kHitXp) + " XP");
    w.el<bonewild::HUD>("HUD")->_get_bone(1);
    w.el<bonewild::HUD>("HUD")->_get_bone(2);
    const auto bones = w.of_kind(FloatKind::Bone);
    ASSERT_EQ(bones.size(), 1u) << "gains of a moment join too";
    EXPECT_EQ(bones[0].text, "+3");
    EXPECT_NEAR(w.layer().in_things(bones[0].at).x, w.hero_at().x, 20) << "beside the hero";

    // A bone picked up on the way floats where it was taken.
    w.step_seconds(1.0);
    w.spawn("Drop_Bone", {0, 0});
    w.step(3);
    ASSERT_EQ(w.of_kind(FloatKind::Bone).size(), 1u);
    EXPECT_EQ(w.of_kind(FloatKind::Bone)[0].text, "+1");
}

// The worn piece's last use: its shown name in the player's language.
TEST(FightFeedback, AWeaponThatBreaksSaysSoInThePlayersLanguage) {
    const std::string save =
        R"({"equip_item": "Item_Club_5_5", "items": [{"name": "Item_Club_5_5", "hp": 1,
            "max_hp": 280}]})";
    for (auto [lang, text] :
         {std::pair{"en", "Club broke"}, std::pair{"es", "Se rompió: Garrote"}}) {
        FeedbackWorld w(save);
        w.ctx->translation().set_language(lang);
        w.beside("Mob_Pig");
        w.strike();
        ASSERT_EQ(w.record().equip_item, "") << "the club broke";
        const auto notices = w.of_kind(FloatKind::Notice);
        ASSERT_EQ(notices.size(), 1u) << lang;
        EXPECT_EQ(notices[0].text, text);
        w.strike();  // bare hands break nothing
        EXPECT_EQ(w.of_kind(FloatKind::Notice).size(), 1u);
    }
}

}  // namespace
