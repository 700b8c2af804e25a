// The entity container in a real world: World_Jungle started headless as the program starts it
// (the game's context, every screen registered), its spawn timer stopped so that only the
// benchmark adds things. Creatures (every creature type in turn, with their finder and attack
// areas) are placed on a lattice over the playable rectangle, where they live as in the game:
// they wander, hunt and fight the hero, who is given hit points enough to outlive them.
//
// - BM_SpawnAndFree/N: N creatures created through Things::spawn, one frame (they join: their
//   start, their bodies and areas enter the collision layer, the first overlaps), then each
//   queue_free'd and one more frame (they leave and are freed). `per_entity` is the time per
//   creature of the whole round; `spawn_ns`, `join_ns` and `leave_ns` split it.
// - BM_WorldFrame/N: one headless frame of the world holding N creatures besides its
//   layout, after 10 s of warm-up: the steady state. `allocs_per_frame` should be 0.
// - BM_MissileFrame/N: one frame of the world with 200 standing creatures and N beams flying
//   through it (no attacker: they hit no one, but their hit areas hear every body they cross),
//   renewed outside the timing before they expire. `allocs_per_frame` should be 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/allocations.h"
#include "bench/support/bench_world.h"
#include "globals/type_names.h"
#include "platform/frontend/frame.h"
#include "platform/frontend/sdl_canvas.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/missiles/Missile.h"

namespace {

// The jungle, with creatures of every type in turn on a lattice.
struct Jungle : bench::BenchWorld {
    Jungle() : BenchWorld("World_Jungle") {}
    platform::Node* spawn(int i, int count) {
        const platform::Vec2 at = lattice(i, count);
        const auto type =
            bonewild::kCreatureTypes[static_cast<std::size_t>(i) % bonewild::kCreatureTypes.size()];
        return things().spawn(type, at.x, at.y);
    }
};

void BM_SpawnAndFree(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Jungle jungle;
    std::vector<platform::Node*> made(static_cast<std::size_t>(count));
    const std::size_t layout_things = jungle.things().child_count();
    long allocations = 0;
    // The round's three parts, timed apart: the spawn calls, the frame they join in, the
    // queue_free calls with the frame they leave in.
    using Clock = std::chrono::steady_clock;
    Clock::duration spawning{}, joining{}, leaving{};
    for (auto _ : state) {
        const long before = bench::allocations();
        const auto t0 = Clock::now();
        for (int i = 0; i < count; ++i) made[static_cast<std::size_t>(i)] = jungle.spawn(i, count);
        const auto t1 = Clock::now();
        jungle.game->step_frames(1);
        const auto t2 = Clock::now();
        for (platform::Node* n : made) n->queue_free();
        jungle.game->step_frames(1);
        const auto t3 = Clock::now();
        allocations += bench::allocations() - before;
        spawning += t1 - t0;
        joining += t2 - t1;
        leaving += t3 - t2;
    }
    if (jungle.things().child_count() != layout_things) state.SkipWithError("things left over");
    const double entities = static_cast<double>(state.iterations()) * count;
    auto ns_each = [&](Clock::duration d) {
        return std::chrono::duration<double, std::nano>(d).count() / entities;
    };
    state.counters["per_entity"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["spawn_ns"] = ns_each(spawning);
    state.counters["join_ns"] = ns_each(joining);
    state.counters["leave_ns"] = ns_each(leaving);
    state.counters["allocs_per_entity"] = static_cast<double>(allocations) / entities;
}

void BM_WorldFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Jungle jungle;
    for (int i = 0; i < count; ++i) jungle.spawn(i, count);
    jungle.game->step_frames(600);  // joined, overlaps known, every list at its working size
    if (jungle.game->tree().paused()) state.SkipWithError("the world stands still");
    const long before = bench::allocations();
    for (auto _ : state) jungle.game->step_frames(1);
    if (!jungle.alive()) state.SkipWithError("the world gave way to another screen");
    // Read before the counters below, which allocate.
    const long allocations = bench::allocations() - before;
    state.counters["things"] = static_cast<double>(jungle.things().child_count());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_MissileFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int kCreatures = 200;
    constexpr int kRenewEvery = 240;  // frames: 4 s, within a beam's 5 s
    Jungle jungle;
    for (int i = 0; i < kCreatures; ++i) jungle.spawn(i, kCreatures);
    jungle.game->step_frames(600);
    bonewild::ThingFactory& factory = *bonewild::thing_factory(*jungle.game);
    const bonewild::Blueprint& beam = *factory.blueprints().find("Missile_Beam");
    std::vector<platform::Node*> flying;
    // Beams from a lattice of their own, each aimed 100 px away in a direction of its own.
    auto renew = [&] {
        for (platform::Node* m : flying) m->queue_free();
        flying.clear();
        for (int i = 0; i < count; ++i) {
            auto m = factory.make(beam);
            auto& missile = dynamic_cast<bonewild::Missile&>(*m);
            const platform::Vec2 at = jungle.lattice(i, count) + platform::Vec2{7, 5};
            const double turn = i * 2.39996;  // the golden angle: directions all round
            missile.target_pos = at + platform::Vec2{std::cos(turn), std::sin(turn)} * 100;
            m->set_name("Missile_Beam_" + std::to_string(i));
            m->set_position(at);
            flying.push_back(jungle.things().add_child(std::move(m)));
        }
        jungle.game->step_frames(2);
    };
    renew();
    long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % kRenewEvery == 0) {
            state.PauseTiming();
            renew();
            state.ResumeTiming();
        }
        const long before = bench::allocations();
        jungle.game->step_frames(1);
        allocations += bench::allocations() - before;
    }
    state.counters["things"] = static_cast<double>(jungle.things().child_count());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// Not part of a headless frame (it draws nothing without a screenshot): the same world drawn
// once on the software canvas at 1280 x 720, as the window does after each frame.
void BM_WorldDraw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Jungle jungle;
    for (int i = 0; i < count; ++i) jungle.spawn(i, count);
    jungle.game->step_frames(600);
    if (!jungle.alive()) state.SkipWithError("the world gave way to another screen");
    platform::SoftwareCanvas surface(jungle.game->log(), {1280, 720});
    for (int i = 0; i < 10; ++i) {  // textures and glyphs loaded, buffers at their size
        surface.canvas().begin_frame();
        platform::draw_frame(*jungle.game, surface.canvas());
    }
    const long before = bench::allocations();
    for (auto _ : state) {
        surface.canvas().begin_frame();
        platform::draw_frame(*jungle.game, surface.canvas());
    }
    const long allocations = bench::allocations() - before;
    state.counters["allocs_per_draw"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace

// Argument: creatures spawned and freed per round.
BENCHMARK(BM_SpawnAndFree)->Arg(1000)->Unit(benchmark::kMillisecond);
// Argument: standing creatures in the world besides its layout (0: the layout alone).
BENCHMARK(BM_WorldFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);
// Argument: beams in flight among 200 standing creatures.
BENCHMARK(BM_MissileFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldDraw)->Arg(200)->Unit(benchmark::kMicrosecond);
