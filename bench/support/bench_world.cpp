#include "bench/support/bench_world.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/timer.h"
#include "scenes/screens.h"

namespace bench {

BenchWorld::BenchWorld(const char* world_name) {
    char tmpl[] = "/tmp/bonewild-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) std::abort();
    dir = tmpl;
    platform::Options o;
    o.headless = true;
    o.seed = 1;
    o.data_dir = dir.string();
    o.lang = "en";
    o.capture_log = true;
    game = std::make_unique<bonewild::GameContext>(o);
    bonewild::register_screens(*game);
    game->tree().start_screen(world_name);
    world = dynamic_cast<bonewild::World*>(game->tree().current_screen());
    if (!world) std::abort();
    world->find_as<platform::Timer>("SpawnMobTimer")->stop();
    game->step_frames(1);
    hero = world->things().find("Player");
    if (!hero) std::abort();
    // The creatures fight: the hero must outlive them (at the top level no level-up sets its
    // hit points back), or the world would give way to the game-over screen.
    auto& record = game->data().userData;
    record.lv = 99;
    record.hp = record.max_hp = 1'000'000'000'000;
}

BenchWorld::~BenchWorld() {
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

platform::Vec2 BenchWorld::lattice(int i, int count) const {
    const platform::Vec2 lo = world->min_pos(), hi = world->max_pos();
    int cols = 1;
    while (cols * cols * (hi.y - lo.y) < count * (hi.x - lo.x)) ++cols;
    const int rows = (count + cols - 1) / cols;
    const double dx = (hi.x - lo.x) / cols, dy = (hi.y - lo.y) / rows;
    return {lo.x + (i % cols + 0.5) * dx, lo.y + (i / cols + 0.5) * dy};
}

}  // namespace bench
