// The picture of a whole world (--overview): the ground's size shrunk, whole tiles meeting, the
// HUD left out; only for a world.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ui/control.h"
#include "scenes/HUD.h"
#include "scenes/devtools/world_overview.h"
#include "scenes/worlds/World.h"
#include "tests/assets/picture_file.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

namespace {

using bonewild::testing::HeadlessGame;
using bonewild::testing::load_picture;

std::uint32_t rgb_at(const bonewild::testing::Picture& p, int x, int y) {
    const std::uint8_t* c = &p.rgba[(std::size_t(y) * std::size_t(p.w) + std::size_t(x)) * 4];
    return std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
}

TEST(WorldOverview, ShowsTheWholeGroundShrunkWithItsTilesMeetingAndNoHud) {
    HeadlessGame g;
    g.start("World_DevilVolcano");
    g.step();
    auto* world = dynamic_cast<bonewild::World*>(g.tree().current_screen());
    ASSERT_NE(world, nullptr);
    const std::string out = g.dir.file("volcano.png");
    ASSERT_TRUE(bonewild::write_world_overview(*g.ctx, out));
    const auto pic = load_picture(out);
    // Its ground at half size (it is 1592 across).
    const platform::Vec2 ground = world->find_as<platform::Control>("Ground")->size();
    ASSERT_LE(ground.x, 1600);
    ASSERT_EQ(pic.w, int(ground.x) / 2);
    ASSERT_EQ(pic.h, int(ground.y) / 2);
    // Nothing black: no seams between the ground's tiles, no bars.
    int black = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) black += rgb_at(pic, x, y) == 0;
    EXPECT_EQ(black, 0);
    // The HUD is left out: the same picture as with the HUD hidden, and shown again after.
    EXPECT_TRUE(world->hud()->visible());
    world->hud()->set_visible(false);
    const std::string hidden = g.dir.file("hidden.png");
    ASSERT_TRUE(bonewild::write_world_overview(*g.ctx, hidden));
    EXPECT_TRUE(load_picture(hidden).rgba == pic.rgba);
}

TEST(WorldOverview, TheOptionWritesItForAWorldAndRefusesAnyOtherScreen) {
    HeadlessGame g(1, false);  // only for its directory
    const std::string dir = g.dir.path().string();
    auto r = bonewild::testing::run_bonewild("--scene World_DangerousBridge --data-dir " + dir +
                                             " --overview " + g.dir.file("bridge.png"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const auto pic = load_picture(g.dir.file("bridge.png"));
    EXPECT_EQ(pic.w, 2720 / 4);  // a long world is shrunk further, to at most 800 across
    EXPECT_EQ(pic.h, 376 / 4);

    r = bonewild::testing::run_bonewild("--headless --scene Option --data-dir " + dir +
                                        " --overview " + g.dir.file("option.png"));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find("Overview: the screen Option is no world with a ground"),
              std::string::npos)
        << r.output;
    EXPECT_FALSE(load_picture(g.dir.file("option.png")).ok());
}

}  // namespace
