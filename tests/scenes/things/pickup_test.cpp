// Pickups in a running world: what the hero gets from a bone and a heart, their lifetime, who
// cannot take them, and that each gives once and the bones of one frame are saved once.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/tree.h"
#include "scenes/drops/Drop.h"
#include "tests/scenes/things/jungle.h"

using bonewild::Drop;
using bonewild::testing::Jungle;
using platform::Vec2;

namespace {

std::int64_t saved_bones(Jungle& j) {
    const auto saved = nlohmann::json::parse(j.save_file(), nullptr, false);
    return saved.is_object() && saved.contains("bone_point")
               ? saved["bone_point"].get<std::int64_t>()
               : -1;
}

}  // namespace

TEST(Pickup, ABoneGivesExactlyOneSavesAndSparklesOverTheHero) {
    Jungle j;
    const std::int64_t before = j.record().bone_point;
    const Vec2 at = j.hero_at();
    auto bone = j.spawn("Drop_Bone", at);
    j.step(2);  // it joins, then the hero's body counts as entering it
    EXPECT_TRUE(bone.empty());
    EXPECT_EQ(j.record().bone_point, before + 1);
    EXPECT_EQ(saved_bones(j), before + 1);
    EXPECT_EQ(j.audio().count("Sound_Get"), 1u);
    const auto sparkles = j.all("Effect_Sprite_Get");
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->position().x, at.x);
    EXPECT_EQ(sparkles[0]->position().y, at.y - 20);

    // A count read from a file may be the largest there is: it stays there.
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    j.record().bone_point = kMax;
    j.spawn("Drop_Bone", at);
    j.step(2);
    EXPECT_EQ(j.record().bone_point, kMax);
    EXPECT_EQ(saved_bones(j), kMax);
}

TEST(Pickup, AHeartHealsTwentyUpToTheMaximumAndNeverLowers) {
    struct Case {
        std::int64_t hp, max_hp, expected;
    };
    // A record read back from a file may hold more than the maximum: a gain keeps it.
    for (const Case c : {Case{95, 100, 100}, Case{50, 100, 70}, Case{130, 100, 130}}) {
        Jungle j;
        j.record().hp = c.hp;
        j.record().max_hp = c.max_hp;
        const std::int64_t bones = j.record().bone_point;
        j.spawn("Drop_Heart", j.hero_at());
        j.step(2);
        EXPECT_EQ(j.record().hp, c.expected) << c.hp << " of " << c.max_hp;
        EXPECT_EQ(j.record().bone_point, bones);
        EXPECT_EQ(j.all("Drop_Heart").size(), 0u);
        EXPECT_EQ(j.all("Effect_Sprite_Get").size(), 1u);
    }
}

TEST(Pickup, OneNobodyTakesLeavesAfterThirtySecondsOfTheWorldRunning) {
    for (const double paused : {0.0, 10.0}) {
        Jungle j;
        auto bone = j.spawn("Drop_Bone", {640, 60});
        j.step();
        j.step_seconds(15);
        j.tree().set_paused(true);
        j.step_seconds(paused);
        j.tree().set_paused(false);
        j.step_seconds(14.9);
        EXPECT_FALSE(bone.empty()) << "paused " << paused << " s";
        j.step_seconds(0.2);
        EXPECT_TRUE(bone.empty()) << "paused " << paused << " s";
    }
}

TEST(Pickup, ACreatureOverItNeitherTakesNorMovesIt) {
    Jungle j;
    const std::int64_t bones = j.record().bone_point;
    const Vec2 at{640, 60};
    auto bone = j.spawn("Drop_Bone", at);
    auto pig = j.spawn("Mob_Pig", {600, 60});
    j.step();
    for (int i = 0; i < 8; ++i) {  // it walks across, through the pickup
        pig->set_position({600 + 10.0 * i, 60});
        j.step();
    }
    ASSERT_FALSE(bone.empty());
    // Even an event for it (were the pickup's mask to see creatures) is ignored.
    dynamic_cast<Drop*>(bone.get())->_on_body_entered(pig.get());
    j.step();
    ASSERT_FALSE(bone.empty());
    EXPECT_EQ(bone->position().x, at.x);
    EXPECT_EQ(bone->position().y, at.y);
    EXPECT_EQ(j.record().bone_point, bones);
    EXPECT_EQ(j.audio().count("Sound_Get"), 0u);
}

// Moves the hero onto a point and off it again on each physics step, for its first steps.
class Shuttle : public platform::Node {
  public:
    Shuttle(platform::Node& hero, Vec2 on, Vec2 off, int steps)
        : Node("Shuttle"), hero_(&hero), on_(on), off_(off), steps_(steps) {
        set_physics_process(true);
    }

  protected:
    void physics_update(double) override {
        if (steps_-- > 0 && hero_) hero_->set_position(steps_ % 2 ? on_ : off_);
    }

  private:
    platform::Handle<platform::Node> hero_;
    Vec2 on_, off_;
    int steps_;
};

TEST(Pickup, OneTouchedTwiceBeforeItLeavesGivesOnce) {
    // A slow frame runs several physics steps: the hero is on it, off it and on it again
    // before the frame's end removes it.
    {
        Jungle j;
        const std::int64_t bones = j.record().bone_point;
        const Vec2 at{640, 60};
        j.spawn("Drop_Bone", at);
        j.screen()->add_child(std::make_unique<Shuttle>(j.hero(), at, j.hero_at(), 4));
        j.step();
        j.tree().frame(4 * platform::Tree::kPhysicsStep);
        j.step();
        EXPECT_EQ(j.record().bone_point, bones + 1);
        EXPECT_EQ(j.all("Effect_Sprite_Get").size(), 1u);
    }
    // Two events for the same touch.
    {
        Jungle j;
        const std::int64_t bones = j.record().bone_point;
        auto bone = j.spawn("Drop_Bone", {640, 60});
        j.step();
        auto* drop = dynamic_cast<Drop*>(bone.get());
        ASSERT_NE(drop, nullptr);
        drop->_on_body_entered(&j.hero());
        drop->_on_body_entered(&j.hero());
        j.step();
        EXPECT_EQ(j.record().bone_point, bones + 1);
        EXPECT_EQ(j.audio().count("Sound_Get"), 1u);
    }
}

TEST(Pickup, TheBonesOfOneFrameAreSavedOnceAtItsEnd) {
    Jungle j;
    const std::int64_t bones = j.record().bone_point;
    j.spawn("Drop_Bone", j.hero_at());
    j.spawn("Drop_Bone", j.hero_at());
    j.step();
    const std::uint64_t writes = j.writes();
    j.step();  // both are taken in this frame's physics step
    EXPECT_EQ(j.record().bone_point, bones + 2);
    EXPECT_EQ(j.writes(), writes + 1);
    EXPECT_EQ(saved_bones(j), bones + 2);
    j.step(10);
    EXPECT_EQ(j.writes(), writes + 1);
}
