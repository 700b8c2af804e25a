// The HUD as the place where the hero's progress changes: the top bar showing the record,
// experience and levels, bones, the add-bones offer, and numbers from a file at the 64-bit ends.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/physics/body.h"
#include "scenes/Things.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/hero.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/kit/thing_parts.h"
#include "tests/globals/fakes.h"
#include "tests/scenes/hud/hud_world.h"

using bonewild::HUD;
using bonewild::TopHUD;
using bonewild::testing::FakeAds;
using bonewild::testing::HudWorld;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

std::string record(std::int64_t lv, std::int64_t xp, std::int64_t hp = 100,
                   std::int64_t bones = 10) {
    return nlohmann::json{{"lv", lv}, {"xp", xp}, {"hp", hp}, {"bone_point", bones}}.dump();
}

// A hero that counts how often it is asked to derive its values again.
struct CountingHero : platform::MovingBody, bonewild::Fighter, bonewild::Hero {
    explicit CountingHero(const bonewild::Blueprint& bp) : MovingBody(bp.type) {
        bonewild::apply_collision(bp, *this);
    }
    int derived = 0;
    void _idle() override {}
    void _set_params() override { ++derived; }
};

}  // namespace

TEST(TopBar, ShowsTheRecordWhenTheWorldStartsAndAfterEachChange) {
    HudWorld w(record(7, 250, 37, 123));
    TopHUD& top = w.top();
    EXPECT_EQ(w.text("HUD/TopHUD/Lv"), "Lv. 7");
    EXPECT_EQ(top.hp_bar().value(), 37);
    EXPECT_EQ(top.hp_bar().max_value(), 100);
    EXPECT_EQ(top.xp_bar().max_value(), 700);
    EXPECT_EQ(top.xp_bar().value(), 250);
    EXPECT_EQ(w.text("HUD/TopHUD/Point"), "123");

    // The range grows before the value: a value above the old range is not cut.
    w.record().lv = 9;
    w.record().xp = 850;
    top._set_xp_bar();
    EXPECT_EQ(top.xp_bar().max_value(), 900);
    EXPECT_EQ(top.xp_bar().value(), 850);

    // A heart taken in the world refreshes the hit points on the bar.
    const platform::Vec2 at = w.el<platform::Node>("Things/Player")->position();
    w.world().things().spawn("Drop_Heart", at.x, at.y);
    w.step(2);
    EXPECT_EQ(w.record().hp, 57);
    EXPECT_EQ(top.hp_bar().value(), 57);
}

// Experience raises the level when it reaches 100 × lv, one level a gain, the rest dropped;
// level 99 is the last, and there nothing at all happens.
TEST(HudProgress, ALevelUpComesAtExactlyOneHundredTimesTheLevel) {
    struct Case {
        std::int64_t lv, xp, gain;
        std::int64_t lv_after, xp_after;
    };
    const Case cases[] = {
        {1, 0, 100, 2, 0},   {1, 0, 99, 1, 99},    {1, 60, 300, 2, 0},      {5, 499, 1, 6, 0},
        {5, 498, 1, 5, 499}, {98, 0, 9800, 99, 0}, {99, 0, 9900, 99, 9900}, {99, 9900, 5, 99, 9905},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lv " + std::to_string(c.lv) + ", xp " + std::to_string(c.xp) + " + " +
                     std::to_string(c.gain));
        HudWorld w(record(c.lv, c.xp, 37));
        w.step_seconds(HUD::kWorldNameSeconds);
        const auto writes = w.writes();
        w.hud()._get_xp(c.gain);
        w.step();
        const bool up = c.lv_after > c.lv;
        EXPECT_EQ(w.record().lv, c.lv_after);
        EXPECT_EQ(w.record().xp, c.xp_after);
        EXPECT_EQ(w.record().hp, up ? 100 : 37);
        EXPECT_EQ(w.writes(), writes + (up ? 1 : 0)) << "a level-up is a save moment, a gain not";
        EXPECT_EQ(w.shown("HUD/LevelUp"), up);
        EXPECT_EQ(w.audio().count("Sound_Congrats"), up ? 1u : 0u);
        EXPECT_EQ(w.text("HUD/TopHUD/Lv"), "Lv. " + std::to_string(c.lv_after));
        EXPECT_EQ(w.top().hp_bar().value(), up ? 100 : 37);
        EXPECT_EQ(w.top().xp_bar().max_value(), 100.0 * double(c.lv_after));
        // Past the last threshold the bar stays full.
        EXPECT_EQ(w.top().xp_bar().value(), std::min(double(c.xp_after), 100.0 * c.lv_after));
        if (up) {
            EXPECT_EQ(w.text("HUD/LevelUp/Text_Num"), std::to_string(c.lv_after));
            const auto saved = w.saved();
            EXPECT_EQ(saved.value("lv", -1), c.lv_after);
            EXPECT_EQ(saved.value("xp", -1), 0);
            EXPECT_EQ(saved.value("hp", -1), 100);
        }
    }
}

TEST(HudProgress, ALevelUpAsksTheHeroToDeriveItsValuesAgain) {
    for (const std::int64_t lv : {1, 99}) {
        HudWorld w(record(lv, 0));
        // The jungle again, now with a hero of the test's own.
        auto* factory = bonewild::thing_factory(*w.ctx);
        factory->register_family("Player", [factory](const bonewild::Blueprint& bp) {
            auto hero = std::make_unique<CountingHero>(bp);
            bonewild::add_parts(*hero, bp, *factory);
            return hero;
        });
        w.tree().change_screen("World_Jungle");
        w.step();
        auto* hero = w.el<CountingHero>("Things/Player");
        ASSERT_NE(hero, nullptr);
        w.hud()._get_xp(100 * lv);
        EXPECT_EQ(hero->derived, lv < 99 ? 1 : 0) << "at level " << lv;
    }
}

// The banner shows the newer level and hides 2 s after the second level-up.
TEST(HudProgress, TwoLevelUpsWithinTwoSecondsLeaveOneBannerThatHidesAfterTheSecond) {
    HudWorld w;
    w.hud()._get_xp(100);
    w.step_seconds(1.5);
    w.hud()._get_xp(200);
    EXPECT_EQ(w.text("HUD/LevelUp/Text_Num"), "3");
    w.step_seconds(1.9);  // 3.4 s after the first
    EXPECT_TRUE(w.shown("HUD/LevelUp"));
    w.step_seconds(0.1);
    EXPECT_FALSE(w.shown("HUD/LevelUp"));
}

// Off Android the offer pays its tier at once for every OK and stays open; the tier's text
// follows the level's band.
TEST(AddBones, TheOfferShowsTheLevelsTierAndEachOkPaysAndSaves) {
    struct Case {
        std::int64_t lv;
        const char* key;
        std::int64_t bones;
    };
    const Case cases[] = {
        {1, "POPUP_ADDBONE_DESC_SUB_30", 30},    {9, "POPUP_ADDBONE_DESC_SUB_30", 30},
        {10, "POPUP_ADDBONE_DESC_SUB_60", 60},   {19, "POPUP_ADDBONE_DESC_SUB_60", 60},
        {20, "POPUP_ADDBONE_DESC_SUB_100", 100}, {39, "POPUP_ADDBONE_DESC_SUB_100", 100},
        {40, "POPUP_ADDBONE_DESC_SUB_200", 200}, {59, "POPUP_ADDBONE_DESC_SUB_200", 200},
        {60, "POPUP_ADDBONE_DESC_SUB_300", 300}, {99, "POPUP_ADDBONE_DESC_SUB_300", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lv));
        HudWorld w(record(c.lv, 0, 100, 5));
        w.press("HUD/TopHUD/AddBoneBtn");
        EXPECT_TRUE(w.shown("HUD/AddBonePopup"));
        EXPECT_TRUE(w.shown("HUD/AddBoneBg"));
        EXPECT_TRUE(w.paused());
        EXPECT_EQ(w.el<platform::Label>("HUD/AddBonePopup/Desc_Sub")->key(), c.key);
        EXPECT_EQ(w.audio().count("Sound_Click_1"), 1u);
        const auto writes = w.writes();
        w.press("HUD/AddBonePopup/Btn_Ok");
        EXPECT_EQ(w.record().bone_point, 5 + c.bones);
        EXPECT_EQ(w.saved().value("bone_point", -1), 5 + c.bones);
        EXPECT_EQ(w.writes(), writes + 1);
        EXPECT_EQ(w.text("HUD/TopHUD/Point"), std::to_string(5 + c.bones));
        EXPECT_EQ(w.audio().count("Sound_Click_1"), 1u) << "OK makes no click";
        EXPECT_TRUE(w.shown("HUD/AddBonePopup"));
        w.press("HUD/AddBonePopup/Btn_Cancel");
        EXPECT_FALSE(w.shown("HUD/AddBonePopup"));
        EXPECT_FALSE(w.shown("HUD/AddBoneBg"));
        EXPECT_FALSE(w.paused());
        EXPECT_EQ(w.audio().count("Sound_Click_1"), 2u);
    }
}

TEST(AddBones, ThreeOksAtLevelFivePayNinetyAndSaveThreeTimes) {
    HudWorld w(record(5, 0, 100, 10));
    w.press("HUD/TopHUD/AddBoneBtn");
    const auto writes = w.writes();
    for (int i = 0; i < 3; ++i) w.press("HUD/AddBonePopup/Btn_Ok");
    EXPECT_EQ(w.record().bone_point, 100);
    EXPECT_EQ(w.writes(), writes + 3);
    EXPECT_EQ(w.saved().value("bone_point", -1), 100);
    EXPECT_TRUE(w.shown("HUD/AddBonePopup"));
    EXPECT_TRUE(w.paused());
}

// On Android OK asks for an advert for bones; the advert's reward pays through Global and its
// end closes the offer.
TEST(AddBones, OnAndroidOkAsksForAnAdvertThatPaysAndClosesTheOffer) {
    FakeAds* ads = nullptr;
    HudWorld w(record(12, 0, 100, 10), [&ads](bonewild::GameContext& c) {
        c.platform().os_name = "Android";
        auto fake = std::make_unique<FakeAds>();
        fake->loaded = true;
        ads = fake.get();
        c.set_ads(std::move(fake));
    });
    const int shows = ads->shows;  // the world may have shown one at its start
    w.press("HUD/TopHUD/AddBoneBtn");
    w.press("HUD/AddBonePopup/Btn_Ok");
    EXPECT_EQ(ads->shows, shows + 1);
    EXPECT_EQ(w.ctx->global().reward_type, "bone");
    EXPECT_EQ(w.record().bone_point, 10) << "nothing paid before the advert";
    ads->opened.emit();
    ads->reward_earned.emit("coins", 1);
    w.step();
    EXPECT_EQ(w.record().bone_point, 70);
    EXPECT_EQ(w.saved().value("bone_point", -1), 70);
    EXPECT_TRUE(w.shown("HUD/AddBonePopup")) << "open until the advert ends";
    EXPECT_TRUE(w.paused());
    ads->closed.emit();
    EXPECT_FALSE(w.shown("HUD/AddBonePopup"));
    EXPECT_FALSE(w.paused());
    EXPECT_EQ(w.ctx->global().reward_type, std::nullopt);
}

// Numbers read from a file may be at the 64-bit ends: every sum and the threshold hold there.
TEST(HudProgress, NumbersAtTheEndsOfTheRangeHoldThere) {
    {
        // The experience that would run past the end reaches the threshold at once.
        HudWorld w(record(5, kMax));
        w.hud()._get_xp(1);
        EXPECT_EQ(w.record().lv, 6);
        EXPECT_EQ(w.record().xp, 0);
    }
    {
        // 100 × lv beyond the range: the bar's range is the largest number, not a wrapped one.
        const std::int64_t lv = std::int64_t{1} << 62;
        HudWorld w(record(lv, kMax - 5));
        EXPECT_EQ(w.top().xp_bar().max_value(), double(kMax));
        w.hud()._get_xp(100);
        EXPECT_EQ(w.record().xp, kMax);
        EXPECT_EQ(w.record().lv, lv) << "no level beyond 99";
        EXPECT_EQ(w.top().xp_bar().value(), double(kMax));
    }
    {
        HudWorld w(record(5, 0, 100, kMax - 10));
        w.press("HUD/TopHUD/AddBoneBtn");
        w.press("HUD/AddBonePopup/Btn_Ok");
        EXPECT_EQ(w.record().bone_point, kMax);
        EXPECT_EQ(w.saved().value("bone_point", std::int64_t{-1}), kMax);
        EXPECT_EQ(w.text("HUD/TopHUD/Point"), std::to_string(kMax));
    }
}
