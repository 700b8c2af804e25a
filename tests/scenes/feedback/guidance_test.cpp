// The walk's marker and the edge arrow: a touch on the ground marks where the hero heads until
// it arrives or stops; an arrow at the screen's edge points to a king off screen, none while the
// king is on screen, and to the way home once the king is beaten.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scenes/InputHelper.h"
#include "scenes/devtools/world_script.h"
#include "scenes/feedback/edge_arrow.h"
#include "tests/scenes/feedback/feedback_world.h"

using bonewild::EdgeArrow;
using bonewild::testing::FeedbackWorld;
using platform::Vec2;

namespace {

TEST(WalkMarker, ATouchMarksWhereTheHeroHeadsUntilItArrivesOrStops) {
    FeedbackWorld w;
    EXPECT_FALSE(w.layer().marker());
    const Vec2 goal = w.hero_at() + Vec2{60, 0};
    w.touch_screen(w.on_screen(goal));
    ASSERT_TRUE(w.layer().marker());
    EXPECT_NEAR(w.layer().marker()->x, goal.x, 0.01);
    EXPECT_NEAR(w.layer().marker()->y, goal.y, 0.01);
    w.step_seconds(0.5);
    EXPECT_TRUE(w.layer().marker()) << "still on its way";
    w.step_seconds(1.5);
    ASSERT_EQ(w.hero().clip(), "Idle") << "arrived";
    EXPECT_FALSE(w.layer().marker());

    // Stopped on the way (a fight's strike, say): the marker goes with the walk.
    w.touch_screen(w.on_screen(w.hero_at() + Vec2{-60, 0}));
    ASSERT_TRUE(w.layer().marker());
    w.hero()._idle();
    w.step();
    EXPECT_FALSE(w.layer().marker());
}

// The keys walk the hero through the touch catcher too, a step ahead at a time: that is no
// touch on the ground and shows no marker.
TEST(WalkMarker, TheKeysWalkShowsNone) {
    FeedbackWorld w;
    auto* catcher = w.el<bonewild::InputHelper>("InputHelper");
    catcher->move_player.emit(w.on_screen(w.hero_at() + Vec2{32, 0}));
    w.step(5);
    ASSERT_EQ(w.hero().clip(), "Run");
    EXPECT_FALSE(w.layer().marker());
}

TEST(EdgeArrow, PointsFromTheHeroAlongTheLineAndStandsOnTheEdgeClearOfTheHud) {
    const Vec2 screen{640, 360};
    struct Case {
        Vec2 from, to;
        double angle;
    };
    for (const Case& c : {Case{{320, 180}, {1000, 180}, 0}, Case{{320, 180}, {320, 900}, 90},
                          Case{{320, 180}, {-500, 180}, 180}, Case{{320, 180}, {320, -400}, -90},
                          Case{{320, 180}, {1000, 860}, 45}}) {
        const auto a = bonewild::edge_arrow(c.from, c.to, screen);
        ASSERT_TRUE(a);
        EXPECT_NEAR(a->angle, c.angle, 1e-9);
        const platform::Rect area = bonewild::kArrowArea;
        const bool on_edge =
            std::abs(a->at.x - area.x) < 1e-6 || std::abs(a->at.x - (area.x + area.w)) < 1e-6 ||
            std::abs(a->at.y - area.y) < 1e-6 || std::abs(a->at.y - (area.y + area.h)) < 1e-6 ||
            std::abs(a->at.x - bonewild::kArrowKeepOut.x) < 1e-6 ||
            std::abs(a->at.y - bonewild::kArrowKeepOut.y) < 1e-6;
        EXPECT_TRUE(on_edge) << a->at.x << ", " << a->at.y;
        EXPECT_FALSE(bonewild::kArrowKeepOut.contains(a->at)) << "clear of the skull power";
        EXPECT_GE(a->at.y, area.y) << "below the top bar";
    }
    EXPECT_FALSE(bonewild::edge_arrow({320, 180}, {600, 300}, screen)) << "on screen";
}

TEST(EdgeArrow, PointsToAKingOffScreenThenToTheWayHomeOnceItIsBeaten) {
    FeedbackWorld w;
    EXPECT_FALSE(w.layer().pointer()) << "no king yet, none beaten";
    platform::Node* far = w.place("King_Gorilla", "King_Gorilla", {900, 0});
    w.step();
    auto p = w.layer().pointer();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->to, "King_Gorilla");
    const Vec2 d = w.on_screen(far->global_position()) - w.on_screen(w.hero().global_position());
    EXPECT_NEAR(p->arrow.angle, std::atan2(d.y, d.x) * 180 / std::numbers::pi, 1e-6);
    EXPECT_NEAR(p->arrow.angle, 0, 5) << "to the right";

    far->queue_free();
    auto* king =
        dynamic_cast<bonewild::Actor*>(w.place("King_Gorilla", "King_Gorilla_2", {100, 0}));
    w.step();
    ASSERT_NE(king, nullptr);
    EXPECT_FALSE(w.layer().pointer()) << "the king is on screen";

    king->params.hp = 1;  // its last hit point, then the blow that beats it
    king->params.hp -= 5;
    king->_set_hp_bar();
    king->_death();
    w.step_seconds(2);
    ASSERT_EQ(w.things().find("King_Gorilla_2"), nullptr) << "the king has left";
    p = w.layer().pointer();
    ASSERT_TRUE(p) << "the way home is off screen, to the left";
    EXPECT_EQ(p->to, "Zone_BackHome");
    EXPECT_GT(std::abs(p->arrow.angle), 150);
}

}  // namespace

namespace {

// What a script's dump shows of it: the same, in the things' coordinates.
TEST(FeedbackDump, AWorldDumpListsWhatFloatsTheMarkerAndThePointer) {
    FeedbackWorld w;
    nlohmann::json d = bonewild::world_dump(*w.screen());
    EXPECT_EQ(d["feedback"], nlohmann::json::array());
    EXPECT_TRUE(d["marker"].is_null());
    EXPECT_TRUE(d["pointer"].is_null());

    bonewild::Actor& pig = w.beside("Mob_Pig");
    w.strike();
    w.place("King_Gorilla", "King_Gorilla", {900, 0});
    w.touch_screen(w.on_screen(w.hero_at() + Vec2{-60, 0}));
    d = bonewild::world_dump(*w.screen());
    ASSERT_GE(d["feedback"].size(), 1u);
    EXPECT_EQ(d["feedback"][0]["kind"], "damage");
    EXPECT_EQ(d["feedback"][0]["text"], "-" + std::to_string(w.hero().params.attack));
    EXPECT_NEAR(d["feedback"][0]["x"].get<double>(), pig.position().x, 5);
    EXPECT_NEAR(d["marker"]["x"].get<double>(), w.hero().target_pos.x, 1e-9);
    EXPECT_EQ(d["pointer"]["to"], "King_Gorilla");
    EXPECT_TRUE(d["pointer"]["angle"].is_number());
}

}  // namespace
