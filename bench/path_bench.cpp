// Walking around scenery: building a world's path grid from its still bodies (once per world),
// and the search for a long path, from the open cell nearest one corner of the world to the
// open cell nearest the opposite corner (what one touch costs at most, short of the cap).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/allocations.h"
#include "bench/support/bench_world.h"
#include "platform/physics/body.h"
#include "platform/physics/path_grid.h"

namespace {

using platform::PathGrid;
using platform::Vec2;

// The world's still bodies as the hero sees them, the hero's shape and the world's bounds.
struct Scenery {
    std::vector<PathGrid::Obstacle> obstacles;
    platform::Shape walker;
    platform::Aabb bounds;
};

void collect(const platform::Node& n, platform::LayerMask mask, Scenery& out) {
    for (const auto& child : n.children()) {
        if (const auto* b = dynamic_cast<const platform::StaticBody*>(child.get());
            b && (b->layer() & mask) != 0)
            out.obstacles.push_back({b->shape_center(), b->shape(), 0});
        collect(*child, mask, out);
    }
}

Scenery scenery_of(bench::BenchWorld& w) {
    Scenery s;
    auto* hero = dynamic_cast<platform::Body*>(w.hero);
    s.walker = hero->shape();
    collect(w.things(), hero->mask(), s);
    const Vec2 off = s.walker.offset;
    s.bounds = {w.world->min_pos() + off, w.world->max_pos() + off};
    return s;
}

// The centre of the open cell nearest `p`.
Vec2 open_near(const PathGrid& g, Vec2 p) {
    double best = 1e300;
    Vec2 found = p;
    for (std::int32_t y = 0; y < g.height(); ++y)
        for (std::int32_t x = 0; x < g.width(); ++x) {
            if (g.closed(x, y)) continue;
            const Vec2 c = g.cell_center(x, y);
            if (c.distance_to(p) < best) best = c.distance_to(p), found = c;
        }
    return found;
}

void BM_PathGridBuild(benchmark::State& state, const char* world) {
    bench::BenchWorld w(world);
    const Scenery s = scenery_of(w);
    PathGrid g;
    for (auto _ : state) {
        g.build(s.bounds, s.obstacles, s.walker);
        benchmark::DoNotOptimize(g.width());
    }
    state.counters["obstacles"] = double(g.obstacle_count());
    state.counters["cells"] = double(g.width()) * g.height();
}

void BM_PathSearchLong(benchmark::State& state, const char* world) {
    bench::BenchWorld w(world);
    const Scenery s = scenery_of(w);
    PathGrid g;
    g.build(s.bounds, s.obstacles, s.walker);
    const Vec2 from = open_near(g, s.bounds.min), to = open_near(g, s.bounds.max);
    std::vector<Vec2> path;
    g.find(from, to, path);  // the first search sizes the lists
    long allocations = 0;
    PathGrid::Outcome outcome = PathGrid::Outcome::NoPath;
    for (auto _ : state) {
        const long before = bench::allocations();
        outcome = g.find(from, to, path);
        allocations += bench::allocations() - before;
        benchmark::DoNotOptimize(path.data());
    }
    if (outcome != PathGrid::Outcome::Found) state.SkipWithError("no path found");
    double length = 0;
    Vec2 at = from;
    for (Vec2 p : path) length += at.distance_to(p), at = p;
    state.counters["expanded"] = double(g.expanded());
    state.counters["waypoints"] = double(path.size());
    state.counters["length_px"] = length;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PathGridBuild, BizarreTown, "World_BizarreTown")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PathGridBuild, DangerousBridge, "World_DangerousBridge")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PathSearchLong, BizarreTown, "World_BizarreTown")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PathSearchLong, CreepyForests, "World_CreepyForests")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PathSearchLong, DangerousBridge, "World_DangerousBridge")
    ->Unit(benchmark::kMicrosecond);
