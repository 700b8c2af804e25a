// Ten minutes of every world, seeded and headless, with its spawn timer running: the world's
// creatures come, wander, hunt, fight the hero and each other, age, drop and die. A hand in the
// test plays along now and then: it sends the hero walking, brings one of the skull powers'
// friends beside it and turns the oldest hostile creature into a friend, as a smile would. The
// hero is given hit points enough to last (at the top level, where no level-up resets them), so
// that the crowd of the hardest worlds builds up. Under the sanitizers (CI) this is the check
// that no creature reads freed memory or overflows in a long, crowded run.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <set>
#include <string>

#include "platform/core/tree.h"
#include "scenes/HUD.h"
#include "scenes/worlds/World.h"
#include "scenes/worlds/world_names.h"
#include "tests/scenes/mobs/mob_world.h"
#include "tests/scenes/screen_driver.h"

namespace bonewild::testing {
namespace {

constexpr double kRunSeconds = 600;
constexpr double kHandEvery = 20;  // seconds between the hand's moves

struct WorldRun : ScreenDriver {
    explicit WorldRun(const std::string& world) : ScreenDriver(false) {
        seed = 7;
        build();
        start(world);
        step();
        record().lv = HUD::kTopLevel;
        record().hp = record().max_hp = 1'000'000'000;
        log().clear();  // a new game's "No saved data"
    }
    World* world() { return dynamic_cast<World*>(screen()); }
    void run(double seconds) {
        const double frame = 1 * platform::Tree::kPhysicsStep;
        for (double t = 0; t < seconds - 1e-9; t += frame) tree().frame(frame);
    }
};

class EachWorldRun : public ::testing::TestWithParam<const char*> {};

TEST_P(EachWorldRun, TenMinutesOfCreaturesAndFriends) {
    WorldRun g{GetParam()};
    ASSERT_NE(g.world(), nullptr);
    static constexpr std::array<const char*, 3> kSkullFriends{
        "Mob_Friend_Rabbit", "Mob_Friend_Devil", "Mob_Friend_Skeleton"};
    std::set<std::string> types_seen;
    std::size_t friends_made = 0, converted = 0;
    platform::Rng& rng = g.world()->rng();
    for (double t = 0; t < kRunSeconds; t += kHandEvery) {
        g.run(kHandEvery);
        World* w = g.world();
        ASSERT_NE(w, nullptr) << "left the world for " << g.screen_name() << " at " << t;
        Things& things = w->things();
        platform::Node* hero = things.find("Player");
        ASSERT_NE(hero, nullptr);
        // The hand: a walk somewhere on the screen, a friend beside the hero, a smile.
        g.touch(rng.randf_range(100, 1180), rng.randf_range(150, 650));
        const platform::Vec2 at = hero->position();
        things.spawn(kSkullFriends[friends_made++ % kSkullFriends.size()], at.x + 20, at.y);
        for (const auto& c : things.children()) {
            auto* m = dynamic_cast<Mob*>(c.get());
            if (!m || c->is_queued_for_free()) continue;
            types_seen.insert(m->type());
            if (!m->is_friend() && !m->isDeath && m->_become_friend()) {
                ++converted;
                break;
            }
        }
    }
    EXPECT_NE(g.world(), nullptr);
    for (const auto& line : g.log().lines())
        EXPECT_NE(line.level, platform::Log::Level::Error) << line.text;
    // Something happened: friends came and the world's own creatures were met.
    EXPECT_EQ(friends_made, static_cast<std::size_t>(kRunSeconds / kHandEvery));
    EXPECT_GE(types_seen.size(), 1u);
    std::size_t mobs = 0, friends = 0;
    for (const auto& c : g.world()->things().children())
        if (auto* m = dynamic_cast<Mob*>(c.get())) {
            ++mobs;
            friends += m->is_friend();
        }
    std::cout << GetParam() << " kills " << g.world()->cnt_kill << " converted " << converted
              << " types " << types_seen.size() << " mobs " << mobs << " friends " << friends
              << " xp " << g.record().xp << " drops " << g.log().count("x") << "\n";
    ::testing::Test::RecordProperty("kills", static_cast<int>(g.world()->cnt_kill));
    ::testing::Test::RecordProperty("converted", static_cast<int>(converted));
}

std::string run_name(const ::testing::TestParamInfo<const char*>& info) {
    return std::string(info.param);
}

INSTANTIATE_TEST_SUITE_P(World, EachWorldRun, ::testing::ValuesIn(kWorldNames), run_name);

}  // namespace
}  // namespace bonewild::testing
