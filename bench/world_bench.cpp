// The whole world tick under load: a real world started headless as the program starts it (its
// layout, the hero, the world's own timers, the collision layer), its spawn timer stopped so
// that only the benchmark adds things. Creatures, friends and kings come through
// `Things::spawn` and live as in the game (they wander, hunt, strike and shoot); missiles are
// fired through `GlobalUtils::shoot_missile` by the creatures, half at the hero, half at other
// creatures. The hero is given a record with hit points enough to outlive them all.
//
// The scene is kept steady outside the timing: every 30 frames the fighters that died or aged
// out are spawned again at their spot and missiles are fired until the count is back.
//
// Every frame case times one headless frame of 1/60 s (all work but drawing), and after it one
// frame of a baseline timed on its own: the jungle's layout alone, in a second game. The
// machine's load moves both alike; `x_baseline` is the median over these pairs of the case's
// time over the baseline's. `baseline_us` is the median baseline frame, `allocs_per_frame`
// counts every allocation of the timed frames (target 0), `peak_rss_mib` the process's peak
// memory so far (getrusage; the cases run from the smallest up).
//
// - BM_Typical: 60 fighters (58 creatures of every type in turn, a friend, a king) and 100
//   missiles in the jungle.
// - BM_Busy: 150 fighters (88 creatures, 60 friendly skeletons, 2 kings) and 400 missiles.
// - BM_BusyVolley: the busy world, one frame in which the 60 friends fire at once (each a ray
//   for what stands in the way, then a new beam), set up again outside the timing.
// - BM_Stress: 1,000 zombies crowding the hero in the ghost town (a disc of 300 px about him).
// - BM_Growth/N: N creatures of every type in turn on a lattice over the jungle, no missiles
//   but theirs; `per_creature` is the frame's time per creature.
// - BM_Split*: the busy frame with parts left out, to see where the time goes.
// - BM_DrawBusy: apart from the frame, the busy world drawn once on the software canvas at
//   640 x 360, after ten draws that load the pictures and texts; after each draw the same
//   frame's pictures are blitted unscaled with SDL_BlitSurface (bench/support/blit_floor.h),
//   `x_blit_floor` the median over these pairs of the draw's time over the blits'.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/allocations.h"
#include "bench/support/bench_world.h"
#include "bench/support/blit_floor.h"
#include "globals/type_names.h"
#include "platform/core/handle.h"
#include "platform/frontend/frame.h"
#include "platform/frontend/sdl_canvas.h"
#include "scenes/mobs/Mob.h"

namespace {

using Game = bench::BenchWorld;
using platform::Handle;
using platform::Node;
using platform::Vec2;
using Clock = std::chrono::steady_clock;

constexpr int kRenewEvery = 30;  // frames between the top-ups of fighters and missiles
constexpr double kGoldenAngle = 2.39996;

// The i-th point of `count` spread evenly over a disc of `radius` about the hero, held inside
// the playable rectangle.
Vec2 crowd(const Game& g, int i, int count, double radius) {
    const double r = radius * std::sqrt((i + 0.5) / count);
    const Vec2 at =
        g.hero->position() + Vec2{std::cos(i * kGoldenAngle) * r, std::sin(i * kGoldenAngle) * r};
    const Vec2 lo = g.world->min_pos(), hi = g.world->max_pos();
    return {std::clamp(at.x, lo.x, hi.x), std::clamp(at.y, lo.y, hi.y)};
}

// What a scene holds, kept at its size between the timed frames.
struct Scene {
    struct Slot {
        std::string_view type;
        Vec2 at;
        Handle<Node> node;
    };
    Game g;
    std::vector<Slot> fighters;
    int missile_count = 0;
    int shots = 0;

    explicit Scene(const char* world_name) : g(world_name) {}

    void add(std::string_view type, Vec2 at) { fighters.push_back({type, at, {}}); }
    // Spawns the fighters that are gone and fires missiles until there are `missile_count`.
    void renew() {
        for (Slot& s : fighters)
            if (!s.node) s.node = Handle<Node>(g.things().spawn(s.type, s.at.x, s.at.y));
        // Every missile in flight counts, the creatures' own shots too.
        bonewild::Things& things = g.things();
        int flying = 0;
        for (std::size_t i = 0; i < things.child_count(); ++i)
            if (things.child(i)->name().starts_with("Missile_")) ++flying;
        static constexpr std::string_view kKinds[] = {"beam", "arrow", "bullet", "magic"};
        const std::size_t n = fighters.size();
        int misses = 0;
        while (flying < missile_count && n && misses < 1000) {
            const int k = shots++;
            Node* attacker = fighters[static_cast<std::size_t>(k) % n].node.get();
            Node* target =
                k % 2 ? g.hero : fighters[static_cast<std::size_t>(k * 7 + 3) % n].node.get();
            if (!attacker || !target || attacker == target ||
                !g.game->utils().shoot_missile(*attacker, kKinds[k % 4], *target)) {
                ++misses;
                continue;
            }
            ++flying;
        }
    }
    // Places everything and lets it live 10 s: joined, overlaps known, lists at their size.
    void warm_up() {
        for (int i = 0; i < 20; ++i) {
            renew();
            g.game->step_frames(kRenewEvery);
        }
        renew();
        g.game->step_frames(1);
    }
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double peak_rss_mib() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // KiB on Linux
}

// The baseline: the jungle's layout alone, in a game of its own.
Game& baseline_game() {
    static Game base("World_Jungle");
    static const bool warm = (base.game->step_frames(600), true);
    (void)warm;
    return base;
}

// Times `frame()` (one frame of the case) and a baseline frame after each; renews the scene
// outside the timing. `setup()` runs untimed before each frame.
template <class Setup, class Frame>
void run(benchmark::State& state, Scene& scene, Setup setup, Frame frame) {
    Game& base = baseline_game();
    if (scene.g.game->tree().paused()) state.SkipWithError("the world stands still");
    std::vector<double> ratios, bases;
    ratios.reserve(1 << 16);
    bases.reserve(1 << 16);
    long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % kRenewEvery == 0) scene.renew();
        setup();
        const long before = bench::allocations();
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        allocations += bench::allocations() - before;
        base.game->step_frames(1);
        const auto t2 = Clock::now();
        const double mine = std::chrono::duration<double>(t1 - t0).count();
        const double theirs = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(mine);
        if (ratios.size() < ratios.capacity()) {
            ratios.push_back(mine / theirs);
            bases.push_back(theirs * 1e6);
        }
    }
    if (!scene.g.alive()) state.SkipWithError("the world gave way to another screen");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["x_baseline"] = median(ratios);
    state.counters["baseline_us"] = median(bases);
    state.counters["things"] = static_cast<double>(scene.g.things().child_count());
    state.counters["peak_rss_mib"] = peak_rss_mib();
}

void step(Scene& scene) {
    scene.g.game->step_frames(1);
}

// 60 fighters and 100 missiles in the jungle.
std::unique_ptr<Scene> typical() {
    auto s = std::make_unique<Scene>("World_Jungle");
    constexpr int kFighters = 60;
    for (int i = 0; i < kFighters; ++i) {
        const Vec2 at = s->g.lattice(i, kFighters);
        std::string_view type =
            bonewild::kCreatureTypes[static_cast<std::size_t>(i) % bonewild::kCreatureTypes.size()];
        if (i == kFighters - 1) type = "King_Gorilla";
        if (i == kFighters - 2) type = "Mob_Friend_Skeleton";
        s->add(type, at);
    }
    s->missile_count = 100;
    s->warm_up();
    return s;
}

// 150 fighters (the last 60 friendly skeletons, 2 kings among the rest) and 400 missiles.
constexpr int kFriends = 60;
std::unique_ptr<Scene> busy(int missiles = 400) {
    auto s = std::make_unique<Scene>("World_Jungle");
    constexpr int kFighters = 150;
    for (int i = 0; i < kFighters; ++i) {
        const Vec2 at = s->g.lattice(i, kFighters);
        std::string_view type =
            bonewild::kCreatureTypes[static_cast<std::size_t>(i) % bonewild::kCreatureTypes.size()];
        if (i >= kFighters - kFriends) type = "Mob_Friend_Skeleton";
        if (i == 40 || i == 80) type = i == 40 ? "King_Gorilla" : "King_Wolf";
        s->add(type, at);
    }
    s->missile_count = missiles;
    s->warm_up();
    return s;
}

void BM_Typical(benchmark::State& state) {
    auto s = typical();
    run(
        state, *s, [] {}, [&] { step(*s); });
}

void BM_Busy(benchmark::State& state) {
    auto s = busy();
    run(
        state, *s, [] {}, [&] { step(*s); });
}

// Each friend is given a hostile creature to shoot at (its reach's first entry), and the
// previous volley's beams are taken away, outside the timing; the frame then holds the 60
// shots (a ray each, then a beam through shoot_missile) and the frame after them.
void BM_BusyVolley(benchmark::State& state) {
    auto s = busy();
    std::vector<bonewild::Mob*> friends;
    std::vector<Node*> beams_before;
    long beams = 0, volleys = 0;
    auto beams_now = [&] {
        std::vector<Node*> out;
        bonewild::Things& things = s->g.things();
        for (std::size_t i = 0; i < things.child_count(); ++i)
            if (things.child(i)->name().starts_with("Missile_Beam")) out.push_back(things.child(i));
        std::sort(out.begin(), out.end());
        return out;
    };
    auto setup = [&] {
        // The last volley's beams (those not there before it) go, in a frame of their own.
        if (!friends.empty()) {
            for (Node* n : beams_now())
                if (!std::binary_search(beams_before.begin(), beams_before.end(), n)) {
                    n->queue_free();
                    ++beams;
                }
            ++volleys;
            step(*s);
        }
        friends.clear();
        std::vector<Node*> hostile;
        for (auto& slot : s->fighters) {
            Node* n = slot.node.get();
            auto* mob = dynamic_cast<bonewild::Mob*>(n);
            if (!mob || mob->isDeath) continue;
            if (mob->is_friend())
                friends.push_back(mob);
            else
                hostile.push_back(n);
        }
        for (std::size_t i = 0; i < friends.size() && !hostile.empty(); ++i) {
            friends[i]->target_list.clear();
            friends[i]->target_list.append(hostile[i % hostile.size()]);
        }
        beams_before = beams_now();
    };
    run(state, *s, setup, [&] {
        for (bonewild::Mob* f : friends) f->_attack_with_missile();
        step(*s);
    });
    state.counters["friends"] = static_cast<double>(friends.size());
    state.counters["beams_per_volley"] = volleys ? static_cast<double>(beams) / volleys : 0;
}

// 1,000 zombies crowding the hero in the ghost town.
void BM_Stress(benchmark::State& state) {
    auto s = std::make_unique<Scene>("World_GhostTown");
    constexpr int kZombies = 1000;
    for (int i = 0; i < kZombies; ++i) s->add("Mob_Zombie", crowd(s->g, i, kZombies, 300));
    s->warm_up();
    run(
        state, *s, [] {}, [&] { step(*s); });
}

void BM_Growth(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto s = std::make_unique<Scene>("World_Jungle");
    for (int i = 0; i < count; ++i)
        s->add(
            bonewild::kCreatureTypes[static_cast<std::size_t>(i) % bonewild::kCreatureTypes.size()],
            s->g.lattice(i, count));
    s->warm_up();
    run(
        state, *s, [] {}, [&] { step(*s); });
    state.counters["per_creature"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The busy frame with its missiles left out: what the 400 missiles cost is the difference.
void BM_SplitBusyNoMissiles(benchmark::State& state) {
    auto s = busy(0);
    run(
        state, *s, [] {}, [&] { step(*s); });
}

void BM_DrawBusy(benchmark::State& state) {
    auto s = busy();
    platform::SoftwareCanvas surface(s->g.game->log(), {640, 360});
    if (!surface.ok()) state.SkipWithError("no software canvas");
    bench::BlitFloor floor({640, 360});
    for (int i = 0; i < 10; ++i) {  // textures and glyphs loaded, buffers at their size
        surface.canvas().begin_frame();
        platform::draw_frame(*s->g.game, surface.canvas());
    }
    std::vector<double> ratios, floors;
    long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % kRenewEvery == 0) s->renew();
        // The world moves on between draws, untimed, so that each draw sees a new frame.
        step(*s);
        const long before = bench::allocations();
        const auto t0 = Clock::now();
        surface.canvas().begin_frame();
        platform::draw_frame(*s->g.game, surface.canvas());
        const auto t1 = Clock::now();
        allocations += bench::allocations() - before;
        // The floor of the same frame, right after it: the machine's load moves both alike.
        floor.note(*s->g.game, surface.canvas());
        const auto t2 = Clock::now();
        floor.blit();
        const auto t3 = Clock::now();
        const double mine = std::chrono::duration<double>(t1 - t0).count();
        const double blits = std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(mine);
        if (ratios.size() < (1u << 16))
            ratios.push_back(mine / blits), floors.push_back(blits * 1e6);
    }
    state.counters["allocs_per_draw"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["things"] = static_cast<double>(s->g.things().child_count());
    state.counters["pictures"] = static_cast<double>(floor.pictures());
    state.counters["blit_floor_us"] = median(floors);
    state.counters["x_blit_floor"] = median(ratios);
}

}  // namespace

// From the smallest world up, so that peak_rss_mib grows with the cases.
BENCHMARK(BM_Typical)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitBusyNoMissiles)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Busy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyVolley)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawBusy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stress)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Growth)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(
    benchmark::kMicrosecond);
