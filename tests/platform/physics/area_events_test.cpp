// Areas and their events: what enters and leaves, when, and in which order.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/physics/space.h"
#include "tests/platform/physics/space_fixture.h"

using namespace platform;
using namespace physics_testing;

TEST(AreaEvents, AreaReportsBodiesAlreadyInsideOnJoiningSwitchingOnAndGrowing) {
    Space w;
    auto* hero = w.add<MovingBody>({0, 0}, "Player", Shape::circle(6));
    w.step();

    // Joining: a pickup placed on the hero takes it at the next step.
    auto* pickup = w.add<Area>({3, 0}, "Drop", Shape::circle(4));
    w.watch(pickup);
    w.step();  // joins at the end of this frame
    EXPECT_TRUE(w.take().empty());
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Drop +Player"}));
    w.step(3);
    EXPECT_TRUE(w.take().empty());  // once per entry

    // Switching the shape off and on: leave, then enter again.
    pickup->set_shape_enabled(false);
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Drop -Player"}));
    pickup->set_shape_enabled(true);
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Drop +Player"}));

    // Growing: a reach area that widens takes in what now lies inside it.
    auto* reach = w.add<Area>({0, 0}, "Reach", Shape::circle(10));
    w.add<StaticBody>({40, 0}, "Tree", Shape::circle(5));
    w.watch(reach);
    w.step(2);
    EXPECT_EQ(w.take(), (Lines{"Reach +Player"}));
    reach->set_radius(76);
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Reach +Tree"}));
    reach->set_radius(10);
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Reach -Tree"}));
    (void)hero;
}

TEST(AreaEvents, ABodyLeavingTheWorldIsReportedBeforeItIsFreed) {
    Space w;
    auto* a = w.add<Area>({0, 0}, "A", Shape::circle(20));
    auto* b = w.add<Area>({5, 0}, "B", Shape::circle(20));
    auto* mob = w.add<MovingBody>({2, 0}, "Mob", Shape::circle(5));
    w.step(2);
    ASSERT_TRUE(a->overlaps(mob));
    ASSERT_TRUE(b->overlaps(mob));

    // The handler reads the leaving body (AddressSanitizer would catch a freed one) and keeps
    // a handle, which must read empty once the frame is over.
    Handle<Node> kept;
    std::vector<std::string> seen;
    for (Area* area : {b, a})  // connected out of order: the event order is the areas' join order
        area->body_exited.connect([&, area](Node* body) {
            seen.push_back(area->name() + " -" + body->name());
            kept = Handle<Node>(body);
            EXPECT_EQ(kept.get(), body);
        });
    mob->queue_free();
    EXPECT_TRUE(seen.empty());
    w.step();
    EXPECT_EQ(seen, (Lines{"A -Mob", "B -Mob"}));
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(a->overlap_count(), 0u);
    EXPECT_EQ(w.space().body_count(), 0u);

    // An area that goes while holding bodies, then the bodies: nothing dangles.
    auto* tree = w.add<StaticBody>({0, 0}, "Tree", Shape::circle(5));
    w.step(2);
    ASSERT_TRUE(b->overlaps(tree));
    b->queue_free();
    w.step();
    tree->queue_free();
    w.step(2);
    EXPECT_EQ(seen, (Lines{"A -Mob", "B -Mob", "A -Tree"}));

    // A body held by many areas, which took it in at different steps: the leave events still
    // come in the areas' join order.
    std::vector<Area*> ring;
    for (int i = 0; i < 9; ++i) {
        ring.push_back(w.add<Area>({300.0 + i, 0}, "R" + std::to_string(i), Shape::circle(20)));
        w.watch(ring.back());
    }
    auto* deer = w.add<MovingBody>({305, 0}, "Deer", Shape::circle(5));
    w.step(2);
    for (int i : {0, 2, 3, 7}) ring[i]->set_radius(0);
    w.step();
    for (int i : {7, 0, 3, 2}) {
        ring[i]->set_radius(20);
        w.step();
    }
    w.take();
    deer->queue_free();
    w.step();
    EXPECT_EQ(w.take(), (Lines{"R0 -Deer", "R1 -Deer", "R2 -Deer", "R3 -Deer", "R4 -Deer",
                               "R5 -Deer", "R6 -Deer", "R7 -Deer", "R8 -Deer"}));

    // The whole screen going away, bodies and areas together: the hero, added last, leaves
    // first, while the area is still there to hear it.
    auto* hero = w.add<MovingBody>({0, 0}, "Player", Shape::circle(5));
    w.step(2);
    ASSERT_TRUE(a->overlaps(hero));
    w.tree().register_screen("T", [](Context&) { return std::make_unique<Node>(); });
    w.tree().change_screen("T");
    w.step();
    EXPECT_EQ(seen.back(), "A -Player");
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(w.space().body_count(), 0u);
    EXPECT_EQ(w.space().area_count(), 0u);
}

TEST(AreaEvents, ABodyThatMovesOutAndBackInEntersAgainInJoinOrder) {
    Space w;
    auto* zone = w.add<Area>({0, 0}, "Zone", Shape::rect(40, 40));
    auto* second = w.add<MovingBody>({500, 0}, "Second", Shape::circle(3));
    auto* first = w.add<MovingBody>({-500, 0}, "First", Shape::circle(3));
    w.watch(zone);
    w.step(2);
    EXPECT_TRUE(w.take().empty());

    // Both come in during one step: reported in the order they joined the world.
    first->set_position({-5, 0});
    second->set_position({5, 0});
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Zone +Second", "Zone +First"}));
    EXPECT_EQ(zone->overlapping_bodies(), (std::vector<Body*>{second, first}));

    // Out and back in by walking.
    for (int i = 0; i < 10; ++i) first->move_and_collide({-4, 0});
    w.step();
    for (int i = 0; i < 10; ++i) first->move_and_collide({4, 0});
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Zone -First", "Zone +First"}));

    // Out and in between two steps is no change at all.
    first->set_position({-500, 0});
    first->set_position({-5, 0});
    w.step();
    EXPECT_TRUE(w.take().empty());
}

TEST(AreaEvents, EventsComeAreaByAreaAfterEveryAreaWasLookedAt) {
    Space w;
    auto* first = w.add<Area>({0, 0}, "First", Shape::circle(30));
    auto* second = w.add<Area>({0, 0}, "Second", Shape::circle(30));
    auto* old_mob = w.add<MovingBody>({0, 0}, "Old", Shape::circle(3));
    auto* a = w.add<MovingBody>({500, 0}, "A", Shape::circle(3));
    auto* b = w.add<MovingBody>({600, 0}, "B", Shape::circle(3));
    w.watch(second);  // connected before the first: the order is the areas', not the handlers'
    w.watch(first);
    w.step(2);
    w.take();

    // One step: Old leaves both, A and B come into both. The first area's handler switches
    // the second off; the second still reports this step and loses its bodies at the next.
    first->body_entered.connect([&](Node* n) {
        if (n == b) second->set_shape_enabled(false);
    });
    old_mob->set_position({-500, 0});
    b->set_position({5, 0});
    a->set_position({-5, 0});
    w.step();
    EXPECT_EQ(w.take(), (Lines{"First -Old", "First +A", "First +B", "Second -Old", "Second +A",
                               "Second +B"}));
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Second -A", "Second -B"}));
}

TEST(AreaEvents, PausedBodiesStandAndPausedAreasKeepQuiet) {
    Space w;
    auto* mob = w.add<MovingBody>({0, 0}, "Mob", Shape::circle(4));
    auto* ghost = w.add<MovingBody>({0, 50}, "Ghost", Shape::circle(4));
    ghost->set_pause_mode(PauseMode::Process);
    auto* zone = w.add<Area>({100, 0}, "Zone", Shape::circle(10));
    w.watch(zone);
    w.step();

    w.tree().set_paused(true);
    EXPECT_FALSE(mob->move_and_collide({100, 0}));
    EXPECT_EQ(mob->position(), (Vec2{0, 0}));
    ghost->move_and_collide({100, -50});  // runs while paused
    EXPECT_EQ(ghost->position(), (Vec2{100, 0}));
    w.step(3);
    EXPECT_TRUE(w.take().empty());

    w.tree().set_paused(false);
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Zone +Ghost"}));
}
