// Ten minutes of every world, seeded and headless, with its spawn timer running: the world's
// creatures come, wander, hunt, fight the hero and each other, age, drop and die. A hand in the
// test plays along every 20 s: it sends the hero walking, brings one of the skull powers'
// friends beside it and turns the first hostile creature into a friend, as a smile would. The
// hero is given hit points enough to last (at the top level, where no level-up resets them), so
// that the crowd of the hardest worlds builds up. Under the sanitizers this is the check that
// no creature reads freed memory or overflows in a long, crowded run.
//
// Ten simulated minutes cost about half a second a world in an optimised build, but some thirty
// times as much under the sanitizers; there the run is two minutes unless
// BONEWILD_WORLD_RUN_SECONDS asks for more (600 for the full ten).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>

#include "scenes/HUD.h"
#include "scenes/worlds/World.h"
#include "scenes/worlds/world_names.h"
#include "tests/scenes/mobs/mob_world.h"
#include "tests/scenes/screen_driver.h"
#include "tests/support/under_asan.h"

namespace bonewild::testing {
namespace {

#ifdef BONEWILD_UNDER_ASAN
constexpr double kDefaultRunSeconds = 120;
#else
constexpr double kDefaultRunSeconds = 600;
#endif
constexpr double kHandEvery = 20;  // seconds between the hand's moves

double run_seconds() {
    if (const char* s = std::getenv("BONEWILD_WORLD_RUN_SECONDS")) {
        char* end = nullptr;
        const double v = std::strtod(s, &end);
        if (end != s && v >= kHandEvery && v <= 24 * 3600) return v;
    }
    return kDefaultRunSeconds;
}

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
};

class EachWorldRun : public ::testing::TestWithParam<const char*> {};

TEST_P(EachWorldRun, CreaturesAndFriendsLiveFightAndDieForMinutes) {
    WorldRun g{GetParam()};
    ASSERT_NE(g.world(), nullptr);
    static constexpr std::array<const char*, 3> kSkullFriends{
        "Mob_Friend_Rabbit", "Mob_Friend_Devil", "Mob_Friend_Skeleton"};
    std::set<std::string> types;
    int friends = 0, converted = 0;
    const double seconds = run_seconds();
    platform::Rng& rng = g.world()->rng();
    for (double t = 0; t < seconds; t += kHandEvery) {
        g.step_seconds(kHandEvery);
        World* w = g.world();
        ASSERT_NE(w, nullptr) << "left the world for " << g.screen_name() << " at " << t << " s";
        Things& things = w->things();
        platform::Node* hero = things.find("Player");
        ASSERT_NE(hero, nullptr);
        const platform::Vec2 lo = w->min_pos(), hi = w->max_pos();
        bool smiled = false;
        for (const auto& c : things.children()) {
            auto* m = dynamic_cast<Mob*>(c.get());
            if (!m || c->is_queued_for_free()) continue;
            types.insert(m->type());
            const platform::Vec2 at = m->position();
            EXPECT_TRUE(at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y)
                << m->name() << " at " << at.x << ", " << at.y;
            if (!smiled && !m->is_friend() && !m->isDeath) smiled = m->_become_friend();
        }
        converted += smiled;
        // The hand: a walk somewhere on the screen, a friend beside the hero.
        g.touch(rng.randf_range(100, 1180), rng.randf_range(150, 650));
        const platform::Vec2 at = hero->position();
        const platform::Handle<platform::Node> ally =
            things.spawn(kSkullFriends[static_cast<std::size_t>(friends++) % kSkullFriends.size()],
                         at.x + 20, at.y);
        // It joins at the end of the frame; a king may kill it long before the next look.
        g.step();
        if (auto* m = dynamic_cast<Mob*>(ally.get()); m && m->in_tree()) types.insert(m->type());
    }
    ASSERT_NE(g.world(), nullptr);
    for (const auto& line : g.log().lines())
        EXPECT_NE(line.level, platform::Log::Level::Error) << line.text;
    // The friends came (and every world but the creatureless has its own creatures).
    EXPECT_TRUE(types.count("Mob_Friend_Rabbit") && types.count("Mob_Friend_Devil"));
    RecordProperty("kills", static_cast<int>(g.world()->cnt_kill));
    RecordProperty("converted", converted);
    RecordProperty("types", static_cast<int>(types.size()));
}

std::string run_name(const ::testing::TestParamInfo<const char*>& info) {
    return info.param;
}

INSTANTIATE_TEST_SUITE_P(World, EachWorldRun, ::testing::ValuesIn(kWorldNames), run_name);

}  // namespace
}  // namespace bonewild::testing
