// The collision layer under load: every body moves and every area updates its overlaps and
// delivers its events, then batches of rays. Circle bodies of radius 8, each carrying a reach
// area of radius 40, one body per 40 x 40 px (a busy world), in the 4,000 x 4,000 px world at
// 10,000 bodies and in a square of the same density at 1,000 (plus 1,000 over the whole
// 4,000 x 4,000 px, a sparser world). The step is also timed in turn with a baseline (the same
// bodies without their areas), which gives a figure that the machine's load hardly moves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/runtime/runtime.h"

namespace {

// Allocations during the timed part, to check that a steady world allocates nothing.
std::atomic<long> g_allocations{0};

}  // namespace

// g++ sees the replaced pair inlined into each other and wrongly calls it a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace platform;

constexpr double kSpacing = 40;  // one body per 40 x 40 px
constexpr double kBodyRadius = 8;
constexpr double kReachRadius = 40;

// Walks straight on and turns back from whatever it runs into or from the world's edge.
class Walker : public MovingBody {
  public:
    Walker(Vec2 velocity, double side)
        : MovingBody("Mob", Shape::circle(kBodyRadius)), v_(velocity), side_(side) {
        set_physics_process(true);
    }
    void physics_update(double dt) override {
        if (Collision c = move_and_collide(v_ * dt)) v_ = v_ - c.normal * (2 * v_.dot(c.normal));
        const Vec2 p = position();
        if ((p.x < 0 && v_.x < 0) || (p.x > side_ && v_.x > 0)) v_.x = -v_.x;
        if ((p.y < 0 && v_.y < 0) || (p.y > side_ && v_.y > 0)) v_.y = -v_.y;
    }

  private:
    Vec2 v_;
    double side_;
};

struct World {
    std::filesystem::path dir;
    std::unique_ptr<Runtime> ctx;
    std::vector<Walker*> walkers;
    long events = 0;

    World(int count, double side, bool areas = true, double speed_scale = 1) {
        char tmpl[] = "/tmp/bonewild-bench-XXXXXX";
        dir = ::mkdtemp(tmpl);
        Options o;
        o.headless = true;
        o.seed = 1;
        o.data_dir = dir.string();
        o.capture_log = true;
        ctx = std::make_unique<Runtime>(o);
        ctx->tree().register_screen("Bench", [](Context&) { return std::make_unique<Node>(); });
        ctx->tree().start_screen("Bench");
        Node* screen = ctx->tree().current_screen();

        // A jittered lattice: no two bodies start overlapping.
        std::mt19937 rng(42);
        std::uniform_real_distribution<double> jitter(-10, 10), angle(0, 2 * M_PI), speed(30, 90);
        const int per_row = static_cast<int>(side / kSpacing);
        std::vector<Vec2> spots;
        for (int y = 0; y < per_row; ++y)
            for (int x = 0; x < per_row; ++x)
                spots.push_back({(x + 0.5) * kSpacing, (y + 0.5) * kSpacing});
        std::shuffle(spots.begin(), spots.end(), rng);
        for (int i = 0; i < count && i < static_cast<int>(spots.size()); ++i) {
            const double a = angle(rng), s = speed(rng) * speed_scale;
            auto w = std::make_unique<Walker>(Vec2{std::cos(a) * s, std::sin(a) * s}, side);
            w->set_position(spots[i] + Vec2{jitter(rng), jitter(rng)});
            if (areas) {
                auto* reach = w->add_new<Area>("Reach", Shape::circle(kReachRadius));
                reach->body_entered.connect(w.get(), [this](Node*) { ++events; });
                reach->body_exited.connect(w.get(), [this](Node*) { ++events; });
            }
            walkers.push_back(static_cast<Walker*>(screen->add_child(std::move(w))));
        }
        ctx->step_frames(600);  // joined, overlaps known, grid cells made: the steady state
    }
    ~World() {
        ctx.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void report(benchmark::State& state, long bodies, long allocations) {
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["per_body"] = benchmark::Counter(
        static_cast<double>(bodies),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// One frame of one physics step: the moves, the grid upkeep, the overlaps and their events.
void BM_PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double side = static_cast<double>(state.range(1));
    World world(count, side, state.range(2) != 0, state.range(3) / 100.0);
    const long before_events = world.events;
    const long before = g_allocations.load();
    for (auto _ : state) world.ctx->tree().frame(Tree::kPhysicsStep);
    report(state, static_cast<long>(world.walkers.size()), g_allocations.load() - before);
    state.counters["events_per_step"] = benchmark::Counter(
        static_cast<double>(world.events - before_events), benchmark::Counter::kAvgIterations);
}

// 1,000 rays of 100 px, each from a body in a random direction, ignoring the caster.
void BM_Rays(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double side = static_cast<double>(state.range(1));
    World world(count, side);
    std::mt19937 rng(9);
    std::uniform_int_distribution<std::size_t> pick(0, world.walkers.size() - 1);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI);
    struct Ray {
        Vec2 from, to;
        const Node* caster;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        Walker* w = world.walkers[pick(rng)];
        const double a = angle(rng);
        rays.push_back({w->position(), w->position() + Vec2{std::cos(a), std::sin(a)} * 100, w});
    }
    PhysicsSpace& space = world.ctx->physics();
    long hits = 0;
    const long before = g_allocations.load();
    for (auto _ : state)
        for (const Ray& r : rays)
            hits += space.cast_ray(r.from, r.to, kAllLayers, r.caster).has_value();
    benchmark::DoNotOptimize(hits);
    report(state, static_cast<long>(world.walkers.size()), g_allocations.load() - before);
    state.counters["entries"] = static_cast<double>(space.grid().entry_count());
    state.counters["cells"] = static_cast<double>(space.grid().region_cells());
    state.counters["hit_share"] =
        static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
}

// The step measured against a baseline in the same run: the same bodies with their areas
// switched off (a second world, the same lattice and speeds, moves only), one baseline step
// after each full step, each timed on its own. The two see the machine as it is during the
// same few milliseconds and are made of the same kind of work (moves, the grid, the tree's
// calls), so a busy machine slows both alike: `x_baseline`, the median over the pairs of the
// full step's time over the baseline's, hardly moves when both times do (a burst that catches
// only one of a pair does not count). `baseline_us` is the median baseline step. The time
// reported is the full step's, usually a little above BM_PhysicsStep's: each world pushes some
// of the other's data out of the caches.
void BM_StepOverBaseline(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double side = static_cast<double>(state.range(1));
    World world(count, side);
    World baseline(count, side, false);
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios, baseline_steps;
    ratios.reserve(1 << 16);
    baseline_steps.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.ctx->tree().frame(Tree::kPhysicsStep);
        const auto t1 = Clock::now();
        baseline.ctx->tree().frame(Tree::kPhysicsStep);
        const auto t2 = Clock::now();
        const double step = std::chrono::duration<double>(t1 - t0).count();
        const double base = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(step);
        if (base > 0 && ratios.size() < ratios.capacity()) {  // no allocation while timing
            ratios.push_back(step / base);
            baseline_steps.push_back(base);
        }
    }
    state.counters["bodies"] = static_cast<double>(world.walkers.size());
    if (ratios.empty()) return;
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["baseline_us"] = 1e6 * median(baseline_steps);
    state.counters["x_baseline"] = median(ratios);
}

const double kDenseSide1000 = std::sqrt(1000.0) * kSpacing;  // 1,265 px

}  // namespace

// Arguments: bodies, side of the world in px, whether each carries an area, speed in percent.
// The last three split the cost: moves without areas, areas without moves, neither.
BENCHMARK(BM_PhysicsStep)
    ->Args({1000, static_cast<long>(kDenseSide1000), 1, 100})
    ->Args({10000, 4000, 1, 100})
    ->Args({1000, 4000, 1, 100})
    ->Args({10000, 4000, 0, 100})
    ->Args({10000, 4000, 1, 0})
    ->Args({10000, 4000, 0, 0})
    ->Unit(benchmark::kMicrosecond);
// Arguments: bodies, side of the world in px (every body of the measured world with its area).
BENCHMARK(BM_StepOverBaseline)
    ->Args({1000, static_cast<long>(kDenseSide1000)})
    ->Args({10000, 4000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rays)
    ->Args({1000, static_cast<long>(kDenseSide1000)})
    ->Args({10000, 4000})
    ->Args({1000, 4000})
    ->Unit(benchmark::kMicrosecond);
