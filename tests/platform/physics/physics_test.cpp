// The collision layer: moves, overlap events, rays.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/physics/space.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

// An empty screen to put bodies in; a node added here joins at the end of the frame.
struct Space : RuntimeFixture {
    Node* screen = nullptr;
    std::vector<std::string> journal;

    Space() {
        tree().register_screen("S", [](Context&) { return std::make_unique<Node>(); });
        tree().start_screen("S");
        screen = tree().current_screen();
    }
    // The tree goes first: its leave events still write to the journal.
    ~Space() { ctx.reset(); }
    template <class T, class... A>
    T* add(Vec2 at, A&&... args) {
        auto node = std::make_unique<T>(std::forward<A>(args)...);
        node->set_position(at);
        return static_cast<T*>(screen->add_child(std::move(node)));
    }
    void step(long frames = 1) { ctx->step_frames(frames); }
    PhysicsSpace& space() { return ctx->physics(); }

    // Writes "<area> +<body>" and "<area> -<body>" for the area's events.
    void watch(Area* a) {
        a->body_entered.connect(
            [this, a](Node* b) { journal.push_back(a->name() + " +" + b->name()); });
        a->body_exited.connect(
            [this, a](Node* b) { journal.push_back(a->name() + " -" + b->name()); });
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

// What each area holds (as of the last step) and what random rays meet, against looking at every
// body: rays from and to points within 1.5 times `spread` of `centre`, one in fifty far longer.
void expect_answers_of_every_body(Space& w, const std::vector<Body*>& bodies,
                                  const std::vector<Area*>& areas, std::mt19937& rng,
                                  const char* when, Vec2 centre = {}, double spread = 400) {
    SCOPED_TRACE(when);
    std::uniform_real_distribution<double> pos(-spread, spread);
    for (Area* a : areas) {
        std::vector<Body*> expected;
        for (Body* b : bodies) {
            auto rb = geometry::minkowski(b->shape(), a->shape());
            if (geometry::signed_distance(b->shape_center() - a->shape_center(), rb) < 0)
                expected.push_back(b);
        }
        EXPECT_EQ(a->overlapping_bodies(), expected) << a->name();
    }
    for (int i = 0; i < 300; ++i) {
        Vec2 from{pos(rng) * 1.5, pos(rng) * 1.5}, to{pos(rng) * 1.5, pos(rng) * 1.5};
        if (i % 50 == 0) to = to * 1e4;  // too long to walk cell by cell
        from = from + centre;
        to = to + centre;
        double best = INFINITY;
        Body* expected = nullptr;
        for (Body* b : bodies) {
            auto rb = geometry::of_point_against(b->shape());
            const Vec2 p = from - b->shape_center();
            double t = 0;
            if (geometry::signed_distance(p, rb) > 0) {
                auto h = geometry::sweep(p, to - from, rb);
                if (!h) continue;
                t = h->t;
            }
            if (t < best) best = t, expected = b;
        }
        auto hit = w.space().cast_ray(from, to, kAllLayers);
        EXPECT_EQ(hit ? hit->body : nullptr, expected) << "ray " << i;
    }
}

// Stirs bodies between two steps: small and long moves, jumps by hand, resizing, switching off
// and on again. Rays must follow at once; areas at the next step.
void stir(const std::vector<Body*>& bodies, std::mt19937& rng, int round) {
    std::uniform_real_distribution<double> nudge(-3, 3), jump(-60, 60), small(1, 12);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Body* b = bodies[i];
        auto* m = dynamic_cast<MovingBody*>(b);
        switch ((i + round) % 5) {
            case 0:
                if (m) m->move_and_collide({nudge(rng), nudge(rng)});
                break;
            case 1:
                if (m) m->move_and_collide({jump(rng), jump(rng)});
                break;
            case 2:
                if (round > 0) b->set_position(b->position() + Vec2{jump(rng), jump(rng)});
                break;
            case 3:
                if (i % 4 == 0) b->set_radius(small(rng));
                break;
            default:
                b->set_shape_enabled(round != 1);
                break;
        }
    }
    for (Body* b : bodies)
        if (!b->shape_enabled()) b->set_shape_enabled(true);
}

}  // namespace

TEST(Physics, MoveStopsAtTheFirstCollisionAndDoesNotSlide) {
    Space w;
    auto* mover = w.add<MovingBody>({0, 0}, "Mover", Shape::circle(5));
    auto* near_wall = w.add<StaticBody>({50, 0}, "Near", Shape::rect(10, 200));
    w.add<StaticBody>({80, 0}, "Far", Shape::rect(10, 200));
    w.step();

    // Diagonal motion into a wall: the body stops short of it on the line of its motion.
    const Vec2 motion{100, 40};
    Collision c = mover->move_and_collide(motion);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.collider, near_wall);
    EXPECT_NEAR(c.normal.x, -1, 1e-12);
    EXPECT_NEAR(c.normal.y, 0, 1e-12);
    const Vec2 p = mover->position();
    EXPECT_NEAR(p.x, 40, 0.02);  // wall face at 45, radius 5
    EXPECT_LE(p.x, 40);
    EXPECT_NEAR(p.y, 40 * p.x / 100, 1e-9);  // no slide along the wall
    EXPECT_NEAR((c.travel + c.remainder).x, motion.x, 1e-9);
    EXPECT_NEAR((c.travel + c.remainder).y, motion.y, 1e-9);

    // Pushing on stays put; moving along or away is free.
    EXPECT_TRUE(mover->move_and_collide({10, 0}));
    EXPECT_NEAR(mover->position().x, p.x, 1e-9);
    EXPECT_FALSE(mover->move_and_collide({0, 30}));
    EXPECT_FALSE(mover->move_and_collide({-20, 0}));
    EXPECT_NEAR(mover->position().x, p.x - 20, 1e-9);

    // A body standing in the way before the wall is the one hit.
    auto* rock = w.add<StaticBody>({32, p.y + 30}, "Rock", Shape::circle(4));
    w.step();
    c = mover->move_and_collide({100, 0});
    EXPECT_EQ(c.collider, rock);
    EXPECT_NEAR(mover->position().x, 32 - 9, 0.02);
}

TEST(Physics, FastBodiesDoNotTunnelThroughThinWalls) {
    struct Case {
        const char* what;
        Shape shape;
        Vec2 step;  // motion per call
        int calls;
    };
    const Case cases[] = {
        {"radius 3 at 300 px/s", Shape::circle(3), {300.0 / 60, 0}, 120},
        {"a long frame of 0.5 s", Shape::circle(3), {150, 0}, 4},
        {"one huge jump", Shape::circle(3), {1e5, 0}, 1},
        {"steep diagonal", Shape::circle(3), {40, 3}, 20},
        {"small rectangle", Shape::rect(2, 2), {300, -7}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Space w;
        auto* shot = w.add<MovingBody>({0, 0}, "Shot", k.shape);
        auto* wall = w.add<StaticBody>({100, 0}, "Wall", Shape::rect(4, 400));
        w.step();
        Collision last;
        for (int i = 0; i < k.calls; ++i)
            if (Collision c = shot->move_and_collide(k.step)) last = c;
        EXPECT_EQ(last.collider, wall);
        EXPECT_LT(shot->position().x + k.shape.half_extents().x, 98.0 + 1e-9);
        EXPECT_GT(shot->position().x, 90.0);
    }
}

TEST(Physics, ABodyThatStartsInsideAnotherIsNotPushedButCanLeave) {
    Space w;
    auto* mob = w.add<MovingBody>({0, 0}, "Mob", Shape::circle(8));
    w.add<StaticBody>({4, 0}, "Tree", Shape::circle(8));
    w.step();
    Collision c = mob->move_and_collide({3, 0});  // deeper: refused
    EXPECT_TRUE(c);
    EXPECT_EQ(mob->position(), (Vec2{0, 0}));
    EXPECT_FALSE(mob->move_and_collide({-30, 0}));  // away: free
    EXPECT_EQ(mob->position(), (Vec2{-30, 0}));
    c = mob->move_and_collide({60, 0});  // back in from outside: stopped at the surface
    EXPECT_TRUE(c);
    EXPECT_NEAR(mob->position().x, 4 - 16, 0.02);
}

TEST(Physics, AreaReportsBodiesAlreadyInsideOnJoiningSwitchingOnAndGrowing) {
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

TEST(Physics, ABodyLeavingTheWorldIsReportedBeforeItIsFreed) {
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

TEST(Physics, ABodyThatMovesOutAndBackInEntersAgainInJoinOrder) {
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

TEST(Physics, EventsComeAreaByAreaAfterEveryAreaWasLookedAt) {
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

TEST(Physics, LayersAndMasksDecideWhatCollidesAndWhatIsSeen) {
    constexpr LayerMask kActors = layer_bit(0), kScenery = layer_bit(1), kMissiles = layer_bit(2);
    Space w;
    auto* arrow = w.add<MovingBody>({0, 0}, "Arrow", Shape::circle(2));
    arrow->set_layer(kMissiles);
    arrow->set_mask(kScenery);  // flies through creatures, stops at scenery
    auto* pig = w.add<MovingBody>({30, 0}, "Mob_Pig", Shape::circle(6));
    pig->set_layer(kActors);
    auto* fence = w.add<StaticBody>({60, 0}, "Fence", Shape::rect(4, 40));
    fence->set_layer(kScenery);
    auto* reach = w.add<Area>({30, 0}, "Reach", Shape::circle(40));
    reach->set_mask(kActors | kScenery);  // creatures and trees, not missiles
    w.watch(reach);
    w.step(2);
    EXPECT_EQ(w.take(), (Lines{"Reach +Mob_Pig", "Reach +Fence"}));

    EXPECT_EQ(arrow->move_and_collide({100, 0}).collider, fence);
    EXPECT_GT(arrow->position().x, 36);  // passed the pig
    w.step();
    EXPECT_TRUE(w.take().empty());  // the arrow inside the reach is not seen

    // Changing a layer takes effect at the next step.
    pig->set_layer(kMissiles);
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Reach -Mob_Pig"}));
    EXPECT_FALSE(w.space().cast_ray({0, 0}, {100, 0}, kActors));
}

TEST(Physics, RayReturnsTheFirstBodySkipsIgnoredOnesAndNeverAnArea) {
    Space w;
    auto* caster = w.add<MovingBody>({0, 0}, "Caster", Shape::circle(6));
    auto* friend_ = w.add<MovingBody>({20, 0}, "Friend", Shape::circle(5));
    auto* building = w.add<StaticBody>({300, 0}, "Building", Shape::rect(100, 300));
    auto* target = w.add<MovingBody>({400, 0}, "Target", Shape::circle(5));
    w.add<Area>({10, 0}, "Area", Shape::circle(50));
    w.step();
    PhysicsSpace& s = w.space();

    auto hit = s.cast_ray({0, 0}, {400, 0}, kAllLayers, caster);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, friend_);
    EXPECT_NEAR(hit->point.x, 15, 1e-9);

    const Node* ignore[] = {caster, friend_};
    hit = s.cast_ray({0, 0}, {400, 0}, kAllLayers, ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, building);
    EXPECT_NEAR(hit->point.x, 250, 1e-9);
    EXPECT_NEAR(hit->fraction, 250.0 / 400, 1e-12);
    EXPECT_EQ(hit->normal, (Vec2{-1, 0}));

    // From the target back: the building again, from its other side.
    hit = s.cast_ray({400, 0}, {0, 0}, kAllLayers, target);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, building);
    EXPECT_NEAR(hit->point.x, 350, 1e-9);

    // Over the top of everything, or a mask that names nothing there: none.
    EXPECT_FALSE(s.cast_ray({0, -200}, {400, -200}, kAllLayers, caster));
    EXPECT_FALSE(s.cast_ray({0, 0}, {400, 0}, layer_bit(5), caster));
    // Not ignoring the caster: the segment starts inside it.
    hit = s.cast_ray({0, 0}, {400, 0}, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, caster);
    EXPECT_EQ(hit->fraction, 0);
    // Bad input meets nothing and says so.
    EXPECT_FALSE(s.cast_ray({NAN, 0}, {1, 1}, kAllLayers));
    EXPECT_TRUE(w.log().contains("not a number"));
}

TEST(Physics, GridAnswersAgreeWithLookingAtEveryBody) {
    // Random worlds with bodies of every size (some spanning many cells): the broadphase must
    // not change the answers.
    Space w;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-400, 400), small(1, 12), big(20, 300);
    std::vector<Body*> bodies;
    for (int i = 0; i < 150; ++i) {
        Shape s = i % 3 == 0 ? Shape::rect(i % 10 == 0 ? big(rng) : small(rng) * 2, small(rng) * 2)
                             : Shape::circle(i % 7 == 0 ? big(rng) / 3 : small(rng));
        const Vec2 at{pos(rng), pos(rng)};
        const std::string name = "B" + std::to_string(i);
        if (i % 2)
            bodies.push_back(w.add<MovingBody>(at, name, s));
        else
            bodies.push_back(w.add<StaticBody>(at, name, s));
    }
    // Too big for the grid's cells: kept aside and read by every query.
    bodies.push_back(w.add<StaticBody>({0, 1600}, "Huge", Shape::rect(2500, 2500)));
    std::vector<Area*> areas;
    // Some carried by moving bodies, with their shape off the body's centre.
    for (int i = 1; i < 20; i += 4)
        areas.push_back(bodies[i]->add_new<Area>(
            "Carried" + std::to_string(i), Shape::circle(big(rng) / 3, {small(rng), -small(rng)})));
    for (int i = 0; i < 20; ++i)
        areas.push_back(w.add<Area>(
            {pos(rng), pos(rng)}, "A" + std::to_string(i),
            i % 2 ? Shape::circle(big(rng) / 2) : Shape::rect(big(rng), small(rng) * 8)));
    w.step(2);

    auto check = [&](const char* when, bool stepped) {
        expect_answers_of_every_body(w, bodies, stepped ? areas : std::vector<Area*>{}, rng, when);
    };
    check("as placed", true);

    for (int round = 0; round < 3; ++round) {
        stir(bodies, rng, round);
        check("stirred, not stepped", false);
        w.step();
        check("stepped", true);
    }
}

TEST(Physics, FarBodiesAreMetWhereverTheyStand) {
    // A crowd and two groups far from it (further than the grid's region may reach: their cells
    // are kept apart), and long bodies reaching out of the crowd's cells: the answers near the
    // crowd and far from it must stay those of looking at every body, while bodies move, jump
    // from one group to another and change.
    Space w;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(-400, 400), small(1, 12), big(20, 300);
    const Vec2 groups[] = {{0, 0}, {20000, 20000}, {-30000, 5000}};
    std::vector<Body*> bodies;
    std::vector<Area*> areas;
    for (const Vec2 g : groups) {
        const std::size_t first = bodies.size();
        for (int i = 0; i < (g == Vec2{} ? 120 : 15); ++i) {
            Shape s = i % 3 == 0 ? Shape::rect(i % 5 == 0 ? big(rng) : small(rng) * 2, small(rng))
                                 : Shape::circle(i % 7 == 0 ? big(rng) / 3 : small(rng));
            const Vec2 at = g + Vec2{pos(rng), pos(rng)};
            const std::string name = "B" + std::to_string(bodies.size());
            if (i % 2)
                bodies.push_back(w.add<MovingBody>(at, name, s));
            else
                bodies.push_back(w.add<StaticBody>(at, name, s));
        }
        for (std::size_t i = first + 1; i < first + 12; i += 4)
            areas.push_back(bodies[i]->add_new<Area>("Carried" + std::to_string(i),
                                                     Shape::circle(big(rng) / 3)));
        for (int i = 0; i < 6; ++i)
            areas.push_back(w.add<Area>(
                g + Vec2{pos(rng), pos(rng)}, "A" + std::to_string(areas.size()),
                i % 2 ? Shape::circle(big(rng) / 2) : Shape::rect(big(rng), small(rng) * 8)));
    }
    for (int i = 0; i < 4; ++i) {
        const double side = i < 2 ? -700 : 700;
        bodies.push_back(w.add<StaticBody>(i % 2 ? Vec2{0, side} : Vec2{side, 0},
                                           "Long" + std::to_string(i),
                                           i % 2 ? Shape::rect(20, 1200) : Shape::rect(1200, 20)));
    }
    w.step(2);
    EXPECT_GT(w.space().grid().far_entry_count(), 0u);

    auto check = [&](const char* when, bool stepped) {
        for (const Vec2 g : groups)
            expect_answers_of_every_body(w, bodies, stepped ? areas : std::vector<Area*>{}, rng,
                                         when, g, g == Vec2{} ? 800 : 400);
    };
    check("as placed", true);
    for (int round = 0; round < 3; ++round) {
        stir(bodies, rng, round);
        // From the crowd to a far group and back.
        for (std::size_t i = 3; i < bodies.size(); i += 37)
            bodies[i]->set_position(bodies[i]->position() + groups[(i + round) % 3] -
                                    groups[(i + round + 1) % 3]);
        check("stirred, not stepped", false);
        w.step();
        check("stepped", true);
    }
}

TEST(Physics, ABodyFarAwayCostsOnlyItself) {
    // A crowd of walkers with their reach areas, with and without one still body far away (there
    // from the first frame on, or placed there later): the far body must not make every move and
    // area read the whole crowd, nor anything much beyond what the crowd alone costs.
    enum class Far { None, FromTheStart, Later };
    auto entries_read = [](Far far) {
        Space w;
        std::vector<MovingBody*> crowd;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                auto* b = w.add<MovingBody>({x * 40.0, y * 40.0}, "Mob", Shape::circle(8));
                b->add_new<Area>("Reach", Shape::circle(40));
                crowd.push_back(b);
            }
        if (far == Far::FromTheStart) w.add<StaticBody>({20000, 20000}, "Far", Shape::circle(8));
        w.step();
        if (far == Far::Later) {
            w.add<StaticBody>({20000, 20000}, "Far", Shape::circle(8));
            w.step();
        }
        const std::uint64_t before = w.space().entries_examined();
        for (int frame = 0; frame < 20; ++frame) {
            for (std::size_t i = 0; i < crowd.size(); ++i)
                crowd[i]->move_and_collide({i % 2 ? 0.5 : -0.5, i % 3 ? 0.5 : -0.5});
            w.step();
        }
        return w.space().entries_examined() - before;
    };
    const std::uint64_t near = entries_read(Far::None);
    EXPECT_GT(near, 0u);
    for (const Far far : {Far::FromTheStart, Far::Later}) {
        const std::uint64_t with_far = entries_read(far);
        EXPECT_LE(with_far, near + near / 20) << "near " << near << ", far " << with_far;
    }
}

TEST(Physics, BodiesPlacedByHandAreMetWhereTheyStand) {
    // A body placed by hand, one under another body, and one under a plain node that is moved:
    // each must be met where its node is, by rays and moves alike.
    Space w;
    auto* mover = w.add<MovingBody>({0, 0}, "Mover", Shape::circle(4));
    auto* post = w.add<StaticBody>({500, 500}, "Post", Shape::circle(4));
    auto* carrier = w.add<MovingBody>({0, 300}, "Carrier", Shape::circle(4));
    auto* rider = carrier->add_new<StaticBody>("Rider", Shape::circle(4));
    rider->set_position({0, 20});
    auto* cart = w.add<Node>({0, -300}, "Cart");
    auto* load = cart->add_new<StaticBody>("Load", Shape::circle(4));
    w.step();
    auto ray_hits = [&](Vec2 from, Vec2 to) -> Node* {
        auto hit = w.space().cast_ray(from, to, kAllLayers, mover);
        return hit ? hit->body : nullptr;
    };

    post->set_position({50, 0});  // into the mover's way, between two steps
    EXPECT_EQ(ray_hits({0, 0}, {100, 0}), post);
    EXPECT_EQ(mover->move_and_collide({100, 0}).collider, post);

    // The rider goes where its carrier goes, moved or placed.
    carrier->move_and_collide({200, 0});
    EXPECT_EQ(ray_hits({200, 340}, {200, 310}), rider);
    EXPECT_EQ(ray_hits({0, 340}, {0, 310}), nullptr);
    carrier->set_position({400, 300});
    EXPECT_EQ(ray_hits({400, 340}, {400, 310}), rider);

    // A plain node moved: what it carries goes with it.
    auto* runner = w.add<MovingBody>({300, -200}, "Runner", Shape::circle(4));
    w.step();
    cart->set_position({300, -300});
    EXPECT_EQ(ray_hits({300, -250}, {300, -350}), load);
    cart->set_position({600, -300});
    EXPECT_EQ(runner->move_and_collide({0, -200}).collider, nullptr);  // the load left
    EXPECT_EQ(runner->position(), (Vec2{300, -400}));
    EXPECT_EQ(runner->move_and_collide({300, 100}).collider, load);

    // Placed between two frames, a carried body is seen by the very next step's areas.
    auto* gate = w.add<Area>({900, -300}, "Gate", Shape::circle(10));
    w.step();
    w.watch(gate);
    cart->set_position({900, -300});
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Gate +Load"}));
}

TEST(Physics, PausedBodiesStandAndPausedAreasKeepQuiet) {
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

TEST(Physics, BadShapesAndPositionsAreRefusedSafely) {
    Space w;
    auto* a = w.add<MovingBody>({0, 0}, "A", Shape::circle(-3));  // refused: keeps a point
    w.step();
    EXPECT_TRUE(w.log().contains("'A': a shape"));
    a->set_radius(NAN);
    EXPECT_EQ(a->shape().radius, 0);
    a->set_radius(5);
    EXPECT_EQ(a->shape().radius, 5);

    auto* zone = w.add<Area>({0, 0}, "Zone", Shape::circle(10));
    w.watch(zone);
    w.step(2);
    EXPECT_EQ(w.take(), (Lines{"Zone +A"}));
    a->set_position({NAN, 0});  // leaves every area and collides with nothing
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Zone -A"}));
    EXPECT_TRUE(w.log().contains("not a number"));
    EXPECT_FALSE(a->move_and_collide({1, 1}));
    a->set_position({0, 0});
    EXPECT_FALSE(a->move_and_collide({NAN, 1}));
    EXPECT_EQ(a->position(), (Vec2{0, 0}));
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Zone +A"}));
}
