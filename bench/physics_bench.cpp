// The collision layer under load: every body moves and every area updates its overlaps and
// delivers its events, then batches of rays. Circle bodies of radius 8, each carrying a reach
// area of radius 40, one body per 40 x 40 px (a busy world), in the 4,000 x 4,000 px world at
// 10,000 bodies and in a square of the same density at 1,000 (plus 1,000 over the whole
// 4,000 x 4,000 px, a sparser world). The step is also timed in turn with baselines, which give
// figures that the machine's load hardly moves: the same bodies without their areas, the same
// bodies in a bare grid (flat arrays, nothing else), the same step with one body far away, and
// a small world against a big one (the cost per body as the world grows).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "bench/support/allocations.h"
#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/runtime/runtime.h"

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

// Where the bodies start and how they walk: a jittered lattice (no two bodies start
// overlapping), in a random order, each with its own direction and speed.
struct Start {
    Vec2 at, velocity;
};
std::vector<Start> lattice(int count, double side, double speed_scale) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> jitter(-10, 10), angle(0, 2 * M_PI), speed(30, 90);
    const int per_row = static_cast<int>(side / kSpacing);
    std::vector<Vec2> spots;
    for (int y = 0; y < per_row; ++y)
        for (int x = 0; x < per_row; ++x)
            spots.push_back({(x + 0.5) * kSpacing, (y + 0.5) * kSpacing});
    std::shuffle(spots.begin(), spots.end(), rng);
    std::vector<Start> out;
    for (int i = 0; i < count && i < static_cast<int>(spots.size()); ++i) {
        const double a = angle(rng), s = speed(rng) * speed_scale;
        out.push_back(
            {spots[i] + Vec2{jitter(rng), jitter(rng)}, {std::cos(a) * s, std::sin(a) * s}});
    }
    return out;
}

// Where the far body stands: far enough that the bodies span many more cells than the grid's
// region may hold.
constexpr Vec2 kFarAway{20000, 20000};

struct World {
    std::filesystem::path dir;
    std::unique_ptr<Runtime> ctx;
    std::vector<Walker*> walkers;
    std::vector<Area*> areas;
    long events = 0;

    // With `far`, one still body stands far away from the first frame on.
    World(int count, double side, bool with_areas = true, double speed_scale = 1,
          bool far = false) {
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

        for (const Start& s : lattice(count, side, speed_scale)) {
            auto w = std::make_unique<Walker>(s.velocity, side);
            w->set_position(s.at);
            if (with_areas) {
                auto* reach = w->add_new<Area>("Reach", Shape::circle(kReachRadius));
                reach->body_entered.connect(w.get(), [this](Node*) { ++events; });
                reach->body_exited.connect(w.get(), [this](Node*) { ++events; });
                areas.push_back(reach);
            }
            walkers.push_back(static_cast<Walker*>(screen->add_child(std::move(w))));
        }
        if (far) {
            auto post = std::make_unique<StaticBody>("Far", Shape::circle(kBodyRadius));
            post->set_position(kFarAway);
            screen->add_child(std::move(post));
        }
        ctx->step_frames(600);  // joined, overlaps known, grid cells made: the steady state
    }
    ~World() {
        ctx.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void step() { ctx->tree().frame(Tree::kPhysicsStep); }
    // Pairs of an area and a body it overlaps, as of the last step.
    long held() const {
        long n = 0;
        for (const Area* a : areas) n += static_cast<long>(a->overlap_count());
        return n;
    }
};

// The same bodies with nothing around them: the lower bound of what this kind of grid costs.
// Flat arrays (no tree, no nodes, no signals, no layers, no shapes but circles), the same
// lattice, walk and collision geometry as the world's: every body moves, stopping short of the
// first body its swept circle meets (looked up in the grid of the last step, as far further as
// bodies have gone since), the grid is built again by a counting sort, every reach circle finds
// the bodies it overlaps, and the enters and leaves against the last step are counted.
class BareGrid {
  public:
    BareGrid(int count, double side, double speed_scale = 1) : side_(side) {
        for (const Start& s : lattice(count, side, speed_scale)) {
            pos_.push_back(s.at);
            vel_.push_back(s.velocity);
        }
        const std::size_t n = pos_.size();
        entry_of_.resize(n);
        home_.resize(n);
        held_at_.assign(n + 1, 0);
        now_at_.assign(n + 1, 0);
        marks_.assign(n, 0);
        // The region: the world's square and a margin, where the walkers stay.
        origin_ = {-2 * kCell, -2 * kCell};
        width_ = static_cast<int>(side / kCell) + 5;
        start_.assign(std::size_t(width_) * std::size_t(width_) + 1, 0);
        build();
        for (int i = 0; i < 600; ++i) step();  // the same warm-up as the world's
        events = 0;
    }

    void step() {
        move_all();
        build();
        find_overlaps();
    }
    long events = 0;
    long held() const { return held_count_; }
    std::size_t size() const { return pos_.size(); }

  private:
    static constexpr double kCell = 32;
    static constexpr double kDt = 1.0 / 60;
    static constexpr double kSafeMargin = 0.01;
    static constexpr std::uint32_t kMaxHeld = 48;  // more than fit around a body
    struct Entry {
        Vec2 p;
        std::uint32_t id;
    };
    int cell_index(Vec2 p) const {
        const int cx = std::clamp(static_cast<int>((p.x - origin_.x) / kCell), 0, width_ - 1);
        const int cy = std::clamp(static_cast<int>((p.y - origin_.y) / kCell), 0, width_ - 1);
        return cy * width_ + cx;
    }
    // Calls f(entry) for every entry in the cells that a box of half size `reach` about p touches.
    template <class F>
    void near(Vec2 p, double reach, F&& f) {
        const int x0 =
            std::clamp(static_cast<int>((p.x - reach - origin_.x) / kCell), 0, width_ - 1);
        const int x1 =
            std::clamp(static_cast<int>((p.x + reach - origin_.x) / kCell), 0, width_ - 1);
        const int y0 =
            std::clamp(static_cast<int>((p.y - reach - origin_.y) / kCell), 0, width_ - 1);
        const int y1 =
            std::clamp(static_cast<int>((p.y + reach - origin_.y) / kCell), 0, width_ - 1);
        for (int y = y0; y <= y1; ++y) {
            const Entry* e = entries_.data() + start_[std::size_t(y * width_ + x0)];
            const Entry* end = entries_.data() + start_[std::size_t(y * width_ + x1 + 1)];
            for (; e != end; ++e) f(*e);
        }
    }

    void build() {
        std::fill(start_.begin(), start_.end(), 0);
        for (const Vec2& p : pos_) ++start_[std::size_t(cell_index(p)) + 1];
        for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
        cursor_.assign(start_.begin(), start_.end() - 1);
        entries_.resize(pos_.size());
        for (std::uint32_t i = 0; i < pos_.size(); ++i) {
            const std::uint32_t k = cursor_[std::size_t(cell_index(pos_[i]))]++;
            entries_[k] = {pos_[i], i};
            entry_of_[i] = k;
            home_[i] = pos_[i];
        }
        drift_ = 0;
    }

    // The first contact of circles of radius sum r, one at d from the other moving by m (as the
    // layer's geometry works it out, inline).
    static bool first_contact(Vec2 d, Vec2 m, double r, double& t, Vec2& n) {
        const double k = d.dot(d) - r * r;
        const double b = d.dot(m);
        const bool touching = k < kSafeMargin * r;
        if (touching) {  // touching or overlapping: it may leave, not go deeper
            n = d.normalized();
            if (m.dot(n) >= 0) return false;
            t = 0;
            if (k <= 0) return true;
        } else if (b >= 0) {
            return false;  // outside and not approaching
        }
        const double a = m.dot(m);
        const double disc = b * b - a * k;
        const double at = disc < 0 ? -1 : (-b - std::sqrt(disc)) / a;
        if (at < 0 || at > 1) return touching;  // a touch stays a contact at t = 0
        t = at;
        n = (d + m * at) / r;
        return true;
    }

    void move_all() {
        constexpr double r = 2 * kBodyRadius;
        for (std::uint32_t i = 0; i < pos_.size(); ++i) {
            const Vec2 p = pos_[i], m = vel_[i] * kDt;
            double best_t = INFINITY;
            Vec2 best_n;
            near(p, r + std::max(std::abs(m.x), std::abs(m.y)) + drift_, [&](const Entry& e) {
                double t;
                Vec2 n;
                if (e.id != i && first_contact(p - e.p, m, r, t, n) && t < best_t)
                    best_t = t, best_n = n;
            });
            double travel_t = 1;
            if (best_t <= 1) {
                travel_t = std::max(0.0, best_t - kSafeMargin / m.length());
                vel_[i] = vel_[i] - best_n * (2 * vel_[i].dot(best_n));
            }
            const Vec2 q = p + m * travel_t;
            pos_[i] = q;
            entries_[entry_of_[i]].p = q;
            drift_ = std::max({drift_, std::abs(q.x - home_[i].x), std::abs(q.y - home_[i].y)});
            Vec2& v = vel_[i];
            if ((q.x < 0 && v.x < 0) || (q.x > side_ && v.x > 0)) v.x = -v.x;
            if ((q.y < 0 && v.y < 0) || (q.y > side_ && v.y > 0)) v.y = -v.y;
        }
    }

    void find_overlaps() {
        constexpr double r = kReachRadius + kBodyRadius;
        std::uint32_t end = 0;  // of the new lists in now_
        for (std::uint32_t i = 0; i < pos_.size(); ++i) {
            if (now_.size() < end + kMaxHeld) now_.resize(2 * (end + kMaxHeld));
            std::uint32_t* now = now_.data() + end;
            const Vec2 c = pos_[i];
            std::uint32_t n = 0;
            near(c, r, [&](const Entry& e) {
                const double dx = e.p.x - c.x, dy = e.p.y - c.y;
                now[n] = e.id;  // without a branch: most entries are misses
                n += (dx * dx + dy * dy < r * r) & (n < kMaxHeld - 1);
            });
            end += n;
            now_at_[i + 1] = end;
            const std::uint32_t* held = held_.data() + held_at_[i];
            const std::uint32_t h = held_at_[i + 1] - held_at_[i];
            if (h == n && std::equal(now, now + n, held)) continue;
            // Enters and leaves, with a mark per body.
            ++stamp_;
            for (std::uint32_t j = 0; j < n; ++j) marks_[now[j]] = stamp_;
            for (std::uint32_t j = 0; j < h; ++j) events += marks_[held[j]] != stamp_;
            ++stamp_;
            for (std::uint32_t j = 0; j < h; ++j) marks_[held[j]] = stamp_;
            for (std::uint32_t j = 0; j < n; ++j) events += marks_[now[j]] != stamp_;
        }
        held_.swap(now_);  // the old lists' buffer takes the next step's
        held_at_.swap(now_at_);
        held_count_ = end;
    }

    double side_;
    std::vector<Vec2> pos_, vel_, home_;  // home: where the last build saw it
    Vec2 origin_;
    int width_ = 0;
    double drift_ = 0;
    std::vector<std::uint32_t> start_, cursor_, entry_of_, marks_;
    std::vector<Entry> entries_;
    // What each reach circle holds, as of the last step: circle i's bodies are
    // held_[held_at_[i]..held_at_[i + 1]). The step writes the new lists into now_, then swaps.
    std::vector<std::uint32_t> held_, held_at_, now_, now_at_;
    long held_count_ = 0;
    std::uint32_t stamp_ = 0;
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
    const long before = bench::allocations();
    for (auto _ : state) world.ctx->tree().frame(Tree::kPhysicsStep);
    report(state, static_cast<long>(world.walkers.size()), bench::allocations() - before);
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
    const long before = bench::allocations();
    for (auto _ : state)
        for (const Ray& r : rays)
            hits += space.cast_ray(r.from, r.to, kAllLayers, r.caster).has_value();
    benchmark::DoNotOptimize(hits);
    report(state, static_cast<long>(world.walkers.size()), bench::allocations() - before);
    state.counters["entries"] = static_cast<double>(space.grid_entries());
    state.counters["cells"] = static_cast<double>(space.region_cells());
    state.counters["hit_share"] =
        static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
}

// Times `measured` and `baseline` in turn, each on its own, and reports the median over the
// pairs of the first's time over the second's as `name`, and the median baseline time (in µs)
// as `name`_us. The two see the machine as it is during the same few milliseconds, so a busy
// machine slows both alike and the ratio hardly moves when both times do (a burst that catches
// only one of a pair does not count). The iteration time is the measured one's.
// `scale` multiplies the ratio (for baselines of another amount of work).
template <class A, class B>
void in_turn(benchmark::State& state, const char* name, A&& measured, B&& baseline,
             double scale = 1) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios, baseline_times;
    ratios.reserve(1 << 16);
    baseline_times.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        measured();
        const auto t1 = Clock::now();
        baseline();
        const auto t2 = Clock::now();
        const double m = std::chrono::duration<double>(t1 - t0).count();
        const double b = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(m);
        if (b > 0 && ratios.size() < ratios.capacity()) {  // no allocation while timing
            ratios.push_back(m / b);
            baseline_times.push_back(b);
        }
    }
    if (ratios.empty()) return;
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters[std::string(name) + "_us"] = 1e6 * median(baseline_times);
    state.counters[name] = scale * median(ratios);
}

// The step measured against a baseline in the same run: the same bodies with their areas
// switched off (a second world, the same lattice and speeds, moves only), one baseline step
// after each full step. Both are made of the same kind of work (moves, the grid, the tree's
// calls), so `x_baseline` is the figure that the machine's load moves least. The time reported
// is the full step's, usually a little above BM_PhysicsStep's: each world pushes some of the
// other's data out of the caches.
void BM_StepOverBaseline(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double side = static_cast<double>(state.range(1));
    World world(count, side);
    World baseline(count, side, false);
    in_turn(
        state, "x_baseline", [&] { world.step(); }, [&] { baseline.step(); });
    state.counters["bodies"] = static_cast<double>(world.walkers.size());
}

// The step against the bare grid of the same bodies (BareGrid), in turn: `x_bare` is the step
// as a multiple of the least this kind of grid costs. `held` and `bare_held` count the pairs of
// an area and a body each holds at the end, `events_per_step` and `bare_events_per_step` the
// enters and leaves: the two find the same overlaps when these agree (the walks part after a
// few seconds, as tiny differences in the order of moves grow, but not their statistics).
void BM_StepOverBareGrid(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double side = static_cast<double>(state.range(1));
    World world(count, side);
    BareGrid bare(count, side);
    const long events = world.events;
    in_turn(
        state, "x_bare", [&] { world.step(); }, [&] { bare.step(); });
    const auto per_step = benchmark::Counter::kAvgIterations;
    state.counters["bodies"] = static_cast<double>(world.walkers.size());
    state.counters["held"] = static_cast<double>(world.held());
    state.counters["bare_held"] = static_cast<double>(bare.held());
    state.counters["events_per_step"] =
        benchmark::Counter(static_cast<double>(world.events - events), per_step);
    state.counters["bare_events_per_step"] =
        benchmark::Counter(static_cast<double>(bare.events), per_step);
}

// The cost per body as the world grows: one step of `big` bodies timed in turn with big/small
// steps of `small` bodies (about as many body moves), both at the busy density. `growth` is the
// median of the first's time per body over the second's: how many times more each body costs in
// the big world. The third argument picks the world (0) or the bare grid (1).
void BM_Growth(benchmark::State& state) {
    const int small = static_cast<int>(state.range(0)), big = static_cast<int>(state.range(1));
    const auto side = [](int n) { return std::sqrt(static_cast<double>(n)) * kSpacing; };
    const int rounds = big / small;
    auto measure = [&](auto& s, auto& b, double ns, double nb) {
        in_turn(
            state, "growth", [&] { b.step(); },
            [&] {
                for (int i = 0; i < rounds; ++i) s.step();
            },
            rounds * ns / nb);
        state.counters["bodies"] = nb;
        state.counters["per_body"] = benchmark::Counter(
            nb, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    };
    if (state.range(2) == 0) {
        World s(small, side(small)), b(big, side(big));
        measure(s, b, static_cast<double>(s.walkers.size()), static_cast<double>(b.walkers.size()));
    } else {
        BareGrid s(small, side(small)), b(big, side(big));
        measure(s, b, static_cast<double>(s.size()), static_cast<double>(b.size()));
    }
}

// One body far away from the first frame on, against the same world without it, in turn:
// `x_near` is the step with the far body as a multiple of the step without it.
void BM_FarBody(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double side = static_cast<double>(state.range(1));
    World far(count, side, true, 1, true);
    World near(count, side);
    in_turn(
        state, "x_near", [&] { far.step(); }, [&] { near.step(); });
    state.counters["bodies"] = static_cast<double>(far.walkers.size() + 1);
    state.counters["cells"] = static_cast<double>(far.ctx->physics().region_cells());
    state.counters["entries"] = static_cast<double>(far.ctx->physics().grid_entries());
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
// Arguments: bodies, side of the world in px.
BENCHMARK(BM_StepOverBareGrid)
    ->Args({1000, static_cast<long>(kDenseSide1000)})
    ->Args({10000, 4000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Arguments: bodies of the small world, of the big one, the world (0) or the bare grid (1).
BENCHMARK(BM_Growth)
    ->Args({1000, 100000, 0})
    ->Args({1000, 100000, 1})
    ->Args({1000, 10000, 0})
    ->Args({1000, 10000, 1})
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
// Arguments: bodies (besides the far one), side of the world in px.
BENCHMARK(BM_FarBody)
    ->Args({324, 720})
    ->Args({10000, 4000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rays)
    ->Args({1000, static_cast<long>(kDenseSide1000)})
    ->Args({10000, 4000})
    ->Args({1000, 4000})
    ->Unit(benchmark::kMicrosecond);
