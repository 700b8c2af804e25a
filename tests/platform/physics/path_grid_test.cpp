// Paths around still obstacles: the grid closes the cells the walker cannot stand in, the
// search finds a way round a wall and says when there is none or when it gave up, every leg it
// gives meets nothing, and its straight-line test agrees with a real move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/path_grid.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

const Shape kWalker = Shape::circle(5);
const Aabb kRoom{{0, 0}, {400, 300}};

// A wall of trees (circles of 6 px, 10 px apart) down x = 200 from y = 0 to `to_y`.
std::vector<PathGrid::Obstacle> wall(double to_y) {
    std::vector<PathGrid::Obstacle> out;
    for (double y = 0; y <= to_y; y += 10) out.push_back({{200, y}, Shape::circle(6)});
    return out;
}

// Every leg of the walk from `from` along the waypoints meets nothing.
void expect_clear_legs(const PathGrid& g, Vec2 from, const std::vector<Vec2>& path) {
    Vec2 at = from;
    for (Vec2 p : path) {
        EXPECT_TRUE(g.straight_clear(at, p)) << at.x << "," << at.y << " -> " << p.x << "," << p.y;
        at = p;
    }
}

}  // namespace

TEST(PathGrid, ItClosesTheCellsWhereTheWalkerWouldMeetAnObstacle) {
    PathGrid g;
    const std::vector<PathGrid::Obstacle> obstacles{
        {{100, 100}, Shape::circle(6, {0, -3})},  // the offset is the caller's: ignored
        {{300, 100}, Shape::rect(40, 10)}};
    ASSERT_TRUE(g.build(kRoom, obstacles, kWalker, 8));
    EXPECT_EQ(g.width(), 50);
    EXPECT_EQ(g.height(), 38);
    EXPECT_EQ(g.obstacle_count(), 2u);
    struct Case {
        Vec2 p;
        bool closed;
    };
    // Grown by the walker, the tree reaches 11 px and the rock 25 x 10 with rounded corners; a
    // cell closes when its centre (at 8k + 4) lies less than half a cell (4 px) beyond that.
    for (const Case c : {Case{{100, 100}, true}, Case{{108, 100}, true}, Case{{108, 108}, true},
                         Case{{116, 100}, false}, Case{{100, 84}, false}, Case{{300, 100}, true},
                         Case{{324, 100}, true}, Case{{300, 108}, true}, Case{{332, 100}, false},
                         Case{{300, 116}, false}, Case{{20, 250}, false}, Case{{-1, 10}, true},
                         Case{{10, 305}, true}}) {
        EXPECT_EQ(g.closed_at(c.p), c.closed) << c.p.x << "," << c.p.y;
        if (!c.closed) {
            EXPECT_FALSE(g.inside(c.p));
        }
    }
    EXPECT_TRUE(g.inside({108, 100}));
    EXPECT_FALSE(g.inside({108, 108})) << "closed, but the walker may stand there";
}

TEST(PathGrid, ItLeadsRoundAWallThroughTheGapAndEveryLegIsClear) {
    PathGrid g;
    const auto trees = wall(250);  // open below y = 250 + 11
    ASSERT_TRUE(g.build(kRoom, trees, kWalker));
    const Vec2 from{150, 100}, to{260, 100};
    ASSERT_FALSE(g.straight_clear(from, to));
    std::vector<Vec2> path;
    ASSERT_EQ(g.find(from, to, path), PathGrid::Outcome::Found);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), to);
    expect_clear_legs(g, from, path);
    bool below = false;
    for (Vec2 p : path) below = below || p.y > 261;
    EXPECT_TRUE(below) << "the way lies under the wall";
    EXPECT_LE(path.size(), 4u) << "pulled tight: a corner each side of the gap";
    EXPECT_GT(g.expanded(), 0u);

    // The same search again gives the same waypoints.
    std::vector<Vec2> again;
    ASSERT_EQ(g.find(from, to, again), PathGrid::Outcome::Found);
    EXPECT_EQ(again, path);
}

TEST(PathGrid, ATargetInAClosedCellIsReachedFromAnOpenOneBesideIt) {
    PathGrid g;
    ASSERT_TRUE(g.build(kRoom, wall(250), kWalker));
    const Vec2 from{150, 100}, to{212, 100};  // a hair outside the grown trees
    ASSERT_TRUE(g.closed_at(to));
    ASSERT_FALSE(g.inside(to));
    std::vector<Vec2> path;
    ASSERT_EQ(g.find(from, to, path), PathGrid::Outcome::Found);
    EXPECT_EQ(path.back(), to);
    expect_clear_legs(g, from, path);
}

TEST(PathGrid, ItSaysWhenThereIsNoWayOrWhenItGaveUp) {
    PathGrid g;
    // A ring of trees round (300, 150), 40 px out, trees 8 px apart.
    std::vector<PathGrid::Obstacle> ring;
    for (int i = 0; i < 32; ++i) {
        const double a = i * 2 * std::numbers::pi / 32;
        ring.push_back({Vec2{300, 150} + Vec2{std::cos(a), std::sin(a)} * 40, Shape::circle(6)});
    }
    ASSERT_TRUE(g.build(kRoom, ring, kWalker));
    std::vector<Vec2> path{{1, 1}};
    struct Case {
        Vec2 to;
        const char* what;
    };
    for (const Case c : {Case{{300, 150}, "shut in"}, Case{{340, 150}, "inside a tree"},
                         Case{{500, 150}, "outside the grid"}}) {
        EXPECT_EQ(g.find({50, 50}, c.to, path), PathGrid::Outcome::NoPath) << c.what;
        EXPECT_TRUE(path.empty()) << c.what;
    }
    // The way out of the ring is shut too: the search runs dry, well under its limit.
    EXPECT_EQ(g.find({300, 150}, {50, 50}, path), PathGrid::Outcome::NoPath);
    EXPECT_LT(g.expanded(), 200u);

    // A long way with too small a limit: it gives up after exactly that many cells.
    PathGrid open;
    ASSERT_TRUE(open.build(kRoom, wall(250), kWalker));
    EXPECT_EQ(open.find({150, 100}, {260, 100}, path, 30), PathGrid::Outcome::Bounded);
    EXPECT_EQ(open.expanded(), 30u);
    EXPECT_EQ(open.find({150, 100}, {260, 100}, path, 0), PathGrid::Outcome::Bounded);
    EXPECT_EQ(open.expanded(), 0u);
}

TEST(PathGrid, ANoWayAnswerCountsTheCellsASearchWouldHaveExpanded) {
    // Random scenery with pockets shut off from the rest: a goal the start cannot reach is
    // refused at once, and the cells it counts are those a search reaches (the start, even a
    // closed one, and every open cell it leads to, by straight steps and by diagonal ones past
    // two open cells), counted here by a plain flood; with a lower limit, it gives up at it.
    // A goal the flood reaches is found.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> at(0, 400), size(4, 30);
    for (int world = 0; world < 4; ++world) {
        std::vector<PathGrid::Obstacle> scenery;
        for (int i = 0; i < 120; ++i)
            scenery.push_back(
                {{at(rng), at(rng) * 0.75},
                 i % 2 ? Shape::circle(size(rng) / 2) : Shape::rect(size(rng), size(rng))});
        PathGrid g;
        ASSERT_TRUE(g.build(kRoom, scenery, kWalker));
        const std::int32_t w = g.width(), h = g.height();
        auto reached_from = [&](std::int32_t sx, std::int32_t sy) {
            std::vector<std::uint8_t> seen(std::size_t(w * h), 0);
            std::vector<std::pair<std::int32_t, std::int32_t>> todo{{sx, sy}};
            seen[std::size_t(sy * w + sx)] = 1;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const std::int32_t nx = x + dx, ny = y + dy;
                        if (g.closed(nx, ny) || seen[std::size_t(ny * w + nx)]) continue;
                        if (dx && dy && (g.closed(x + dx, y) || g.closed(x, y + dy))) continue;
                        seen[std::size_t(ny * w + nx)] = 1;
                        todo.push_back({nx, ny});
                    }
            }
            return seen;
        };
        int refused = 0;
        std::vector<Vec2> path;
        for (int q = 0; q < 300 && refused < 12; ++q) {
            const Vec2 from{at(rng), at(rng) * 0.75}, to{at(rng), at(rng) * 0.75};
            const std::int32_t tx = g.cell_x(to.x), ty = g.cell_y(to.y);
            if (g.inside(to) || g.closed(tx, ty)) continue;
            const auto seen = reached_from(g.cell_x(from.x), g.cell_y(from.y));
            if (seen[std::size_t(ty * w + tx)]) {  // a way there, found
                EXPECT_EQ(g.find(from, to, path), PathGrid::Outcome::Found);
                continue;
            }
            const auto cells = std::size_t(std::count(seen.begin(), seen.end(), 1));
            ++refused;
            EXPECT_EQ(g.find(from, to, path), PathGrid::Outcome::NoPath);
            EXPECT_EQ(g.expanded(), cells);
            EXPECT_TRUE(path.empty());
            EXPECT_EQ(g.find(from, to, path, cells - 1), PathGrid::Outcome::Bounded);
            EXPECT_EQ(g.expanded(), cells - 1);
            EXPECT_EQ(g.find(from, to, path, cells), PathGrid::Outcome::NoPath);
        }
        EXPECT_GT(refused, 0) << "world " << world;
    }
}

TEST(PathGrid, BadInputLeavesNoGridAndNoPath) {
    const double nan = std::nan("");
    struct Case {
        Aabb bounds;
        Shape walker;
        double cell;
        const char* what;
    };
    for (const Case& c : {Case{kRoom, kWalker, 0, "no cell size"},
                          Case{kRoom, kWalker, nan, "cell size not a number"},
                          Case{{{0, 0}, {nan, 10}}, kWalker, 8, "bounds not a number"},
                          Case{{{10, 10}, {0, 0}}, kWalker, 8, "bounds turned over"},
                          Case{{{0, 0}, {1e6, 1e6}}, kWalker, 8, "too many cells"},
                          Case{kRoom, Shape::circle(-1), 8, "a walker of no size"}}) {
        PathGrid g;
        EXPECT_FALSE(g.build(c.bounds, wall(100), c.walker, c.cell)) << c.what;
        EXPECT_FALSE(g.built()) << c.what;
        std::vector<Vec2> path;
        EXPECT_EQ(g.find({10, 10}, {20, 20}, path), PathGrid::Outcome::NoPath) << c.what;
    }
    // A bad obstacle is left out; the others stand.
    PathGrid g;
    std::vector<PathGrid::Obstacle> obstacles{{{nan, 5}, Shape::circle(6)},
                                              {{50, 50}, Shape::circle(6)}};
    ASSERT_TRUE(g.build(kRoom, obstacles, kWalker));
    EXPECT_EQ(g.obstacle_count(), 1u);
    EXPECT_TRUE(g.closed_at({50, 50}));
}

// The straight-line test is a move's own: where a real body moving from a to b stops at a still
// body, the test says blocked, and where it gets through, clear.
TEST(PathGrid, ItsStraightLineTestAgreesWithARealMove) {
    RuntimeFixture f;
    f.tree().register_screen("S", [](Context&) { return std::make_unique<Node>(); });
    f.tree().start_screen("S");
    Node* screen = f.tree().current_screen();
    std::vector<PathGrid::Obstacle> obstacles;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> x(20, 380), y(20, 280), size(4, 30);
    for (int i = 0; i < 12; ++i) {
        const Vec2 at{x(rng), y(rng)};
        const Shape s = i % 2 ? Shape::circle(size(rng) / 2) : Shape::rect(size(rng), size(rng));
        auto body = std::make_unique<StaticBody>("Rock", s);
        body->set_position(at);
        screen->add_child(std::move(body));
        obstacles.push_back({at, s});
    }
    auto* walker = static_cast<MovingBody*>(
        screen->add_child(std::make_unique<MovingBody>("Walker", kWalker)));
    f.ctx->step_frames(1);
    PathGrid g;
    ASSERT_TRUE(g.build(kRoom, obstacles, kWalker));
    int blocked = 0, tried = 0;
    while (tried < 200) {
        const Vec2 a{x(rng), y(rng)}, b{x(rng), y(rng)};
        if (g.inside(a)) continue;
        ++tried;
        walker->set_position(a);
        const bool met = static_cast<bool>(walker->move_and_collide(b - a));
        blocked += met;
        EXPECT_EQ(g.straight_clear(a, b), !met) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    }
    EXPECT_GT(blocked, 20) << "the scenery is in the way often enough to tell";
}
