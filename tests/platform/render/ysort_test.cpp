// Drawing order of the y-sorted container.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ysort.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

// Walks straight down or up at a fixed speed.
struct Walker : Node {
    double vy;
    Walker(std::string name, Vec2 at, double speed) : Node(std::move(name)), vy(speed) {
        set_position(at);
        // Turns on the physics steps that call physics_update; the walker moves nowhere else.
        set_physics_process(true);
    }
    void physics_update(double dt) override { set_position(position() + Vec2{0, vy * dt}); }
};

// Comparing names instead of pointers makes a failed order readable in the test output.
std::vector<std::string> names(const std::vector<Node*>& order) {
    std::vector<std::string> out;
    for (Node* n : order) out.push_back(n->name());
    return out;
}

}  // namespace

TEST(YSort, OrderFollowsEntitiesAsTheyWalkPastEachOther) {
    RuntimeFixture f;
    f.tree().register_screen("S", [](Context&) {
        auto s = std::make_unique<Node>();
        auto* things = s->add_new<YSort>("Things");
        things->add_new<Walker>("Down", Vec2{0, 200}, 60);  // 1 px per step
        things->add_new<Node>("Middle")->set_position({5, 300});
        things->add_new<Walker>("Up", Vec2{10, 400}, -60);
        return s;
    });
    ASSERT_TRUE(f.tree().start_screen("S"));
    auto* things = f.tree().current_screen()->find_as<YSort>("Things");
    EXPECT_EQ(names(things->draw_order()), (std::vector<std::string>{"Down", "Middle", "Up"}));

    // Middle stays at 300, between the two new positions, so the expected list is the first one
    // reversed. This holds only if draw_order follows current positions, not those at insertion.
    f.ctx->step_frames(150);  // Down at 350, Up at 250: they have crossed
    EXPECT_EQ(names(things->draw_order()), (std::vector<std::string>{"Up", "Middle", "Down"}));
}

// A, B and C share y 50 but have x 9, -3 and 0, so a tie broken by x would give B, C, A. Late is
// added first and must still come last: NaN compares false with every number, so a plain less-than
// would not be a valid ordering for a sort.
TEST(YSort, EqualYKeepsInsertionOrderAndNaNGoesLast) {
    YSort ys;
    ys.add_new<Node>("Late")->set_position({0, NAN});
    ys.add_new<Node>("A")->set_position({9, 50});
    ys.add_new<Node>("B")->set_position({-3, 50});
    ys.add_new<Node>("Top")->set_position({0, -10});
    ys.add_new<Node>("C")->set_position({0, 50});
    EXPECT_EQ(names(ys.draw_order()), (std::vector<std::string>{"Top", "A", "B", "C", "Late"}));
}
