// The index: the grids of each layer, of moving and of still bodies, their upkeep as bodies
// move, change and go far, and what a query reads of them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/physics/space.h"
#include "tests/platform/physics/space_fixture.h"

using namespace platform;
using namespace physics_testing;

TEST(Index, LayersAndMasksDecideWhatCollidesAndWhatIsSeen) {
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

TEST(Index, GridAnswersAgreeWithLookingAtEveryBody) {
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

TEST(Index, FarBodiesAreMetWhereverTheyStand) {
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
    EXPECT_GT(w.space().far_entries(), 0u);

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

TEST(Index, ABodyFarAwayCostsOnlyItself) {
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

TEST(Index, BodiesPlacedByHandAreMetWhereTheyStand) {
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

TEST(Index, BadShapesAndPositionsAreRefusedSafely) {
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

TEST(Index, AQueryReadsOnlyTheGridsOfTheLayersItSees) {
    // A crowd that does not move, each with a sight that sees only the hero standing among
    // them, and one reach that sees the crowd: the sights must not read the crowd's entries.
    constexpr LayerMask kHero = layer_bit(0), kCrowd = layer_bit(1);
    Space w;
    auto* hero = w.add<MovingBody>({100, 100}, "Player", Shape::circle(6));
    hero->set_layer(kHero);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            auto* mob = w.add<MovingBody>({x * 20.0 + 5, y * 20.0 + 5}, "Mob", Shape::circle(6));
            mob->set_layer(kCrowd);
            mob->add_new<Area>("Sight", Shape::circle(60))->set_mask(kHero);
        }
    auto* reach = w.add<Area>({100, 100}, "Reach", Shape::circle(60));
    reach->set_mask(kCrowd);
    w.step(2);
    EXPECT_GT(reach->overlap_count(), 20u);
    const std::uint64_t before = w.space().entries_examined();
    w.step(10);
    const std::uint64_t per_step = (w.space().entries_examined() - before) / 10;
    // The reach reads about a hundred entries; the hundred sights one each, or none.
    EXPECT_LE(per_step, 100u + 150u) << per_step;
}

TEST(Index, StillBodiesAreBuiltOnceNotAtEveryBuild) {
    // A wood of 400 trees and a few walkers: the walkers' moves build their grid again every
    // few steps, the trees' grid only when a tree changes. The answers stay those of every body.
    Space w;
    std::vector<Body*> bodies;
    for (int i = 0; i < 400; ++i)
        bodies.push_back(w.add<StaticBody>({(i % 20) * 50.0, (i / 20) * 50.0},
                                           "Tree" + std::to_string(i), Shape::circle(10)));
    std::vector<MovingBody*> walkers;
    for (int i = 0; i < 10; ++i) {
        walkers.push_back(
            w.add<MovingBody>({25.0 + i * 100, 25}, "W" + std::to_string(i), Shape::circle(4)));
        bodies.push_back(walkers.back());
    }
    w.step(2);
    const std::uint64_t before = w.space().entries_placed();
    for (int frame = 0; frame < 60; ++frame) {
        for (MovingBody* m : walkers) m->move_and_collide({0, 1.5});
        w.step();
    }
    const std::uint64_t placed = w.space().entries_placed() - before;
    EXPECT_GT(placed, 0u);
    EXPECT_LE(placed, 60u * walkers.size()) << placed;

    // A tree felled, one moved, one grown: the trees' grid is built again, then left alone.
    bodies[3]->queue_free();
    bodies.erase(bodies.begin() + 3);
    bodies[40]->set_position({1000, 1000});
    bodies[41]->set_radius(30);
    w.step(2);
    std::mt19937 rng(5);
    expect_answers_of_every_body(w, bodies, {}, rng, "trees changed", {500, 500}, 600);
    const std::uint64_t after_change = w.space().entries_placed();
    w.step(5);
    EXPECT_LE(w.space().entries_placed() - after_change, 5u * walkers.size());
}

TEST(Index, ManyLayersAndMasksAnswerAsLookingAtEveryBody) {
    // More kinds of layers than the index keeps grids for, moving and still, seen by areas and
    // rays of every mask: the answers are those of every body whose layer the mask names.
    Space w;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> pos(-300, 300), size(2, 40);
    std::uniform_int_distribution<int> bit(0, 31);
    auto some_layers = [&] {
        LayerMask m = layer_bit(bit(rng)) | layer_bit(bit(rng));
        return rng() % 4 ? m : layer_bit(bit(rng));
    };
    std::vector<Body*> bodies;
    for (int i = 0; i < 200; ++i) {
        const Shape s = i % 3 ? Shape::circle(size(rng) / 3) : Shape::rect(size(rng), size(rng));
        Body* b = i % 2 ? static_cast<Body*>(w.add<MovingBody>({pos(rng), pos(rng)}, "B", s))
                        : w.add<StaticBody>({pos(rng), pos(rng)}, "B", s);
        b->set_layer(some_layers());
        bodies.push_back(b);
    }
    std::vector<Area*> areas;
    for (int i = 0; i < 30; ++i) {
        areas.push_back(w.add<Area>({pos(rng), pos(rng)}, "A", Shape::circle(size(rng) * 2)));
        areas.back()->set_mask(some_layers() | some_layers());
    }
    w.step(2);
    EXPECT_GT(w.space().grid_count(), 40u);  // more kinds of layers than grids of a kind
    for (int round = 0; round < 3; ++round) {
        for (Area* a : areas) {
            std::vector<Body*> expected;
            for (Body* b : bodies) {
                const auto rb = geometry::minkowski(b->shape(), a->shape());
                if ((b->layer() & a->mask()) &&
                    geometry::signed_distance(b->shape_center() - a->shape_center(), rb) < 0)
                    expected.push_back(b);
            }
            EXPECT_EQ(a->overlapping_bodies(), expected) << "round " << round;
        }
        for (int i = 0; i < 200; ++i) {
            const Vec2 from{pos(rng), pos(rng)}, to{pos(rng), pos(rng)};
            const LayerMask mask = some_layers();
            double best = INFINITY;
            Body* expected = nullptr;
            for (Body* b : bodies) {
                if (!(b->layer() & mask)) continue;
                const auto rb = geometry::of_point_against(b->shape());
                const Vec2 p = from - b->shape_center();
                double t = 0;
                if (geometry::signed_distance(p, rb) > 0) {
                    const auto h = geometry::sweep(p, to - from, rb);
                    if (!h) continue;
                    t = h->t;
                }
                if (t < best) best = t, expected = b;
            }
            const auto hit = w.space().cast_ray(from, to, mask);
            EXPECT_EQ(hit ? hit->body : nullptr, expected) << "round " << round << ", ray " << i;
        }
        for (std::size_t i = round; i < bodies.size(); i += 3) bodies[i]->set_layer(some_layers());
        stir(bodies, rng, round);
        w.step();
    }
}

TEST(Index, SizesAFloatCannotHoldAreTestedExactly) {
    // A radius of 0.1 is a little more as a float: just beyond the true edge, a body must not
    // be seen by an area nor met by a ray.
    Space w;
    auto* dot = w.add<StaticBody>({10.1 + 1e-9, 0}, "Dot", Shape::circle(0.1));
    auto* area = w.add<Area>({0, 0}, "Area", Shape::circle(10));
    w.step(2);
    EXPECT_FALSE(area->overlaps(dot));
    const double x = 10.1 + 1e-9 + 0.1 + 1e-9;
    EXPECT_FALSE(w.space().cast_ray({x, -5}, {x, 5}, kAllLayers));
    EXPECT_TRUE(w.space().cast_ray({x - 2e-9, -5}, {x - 2e-9, 5}, kAllLayers));
}

TEST(Index, AnAreaBesideEveryBodyFindsNothingUntilOneComes) {
    // An area far to the side of a crowd, level with it: the grid's cells end before the area's
    // reach begins, in every row it reads.
    Space w;
    std::vector<MovingBody*> crowd;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            crowd.push_back(w.add<MovingBody>({x * 30.0, y * 30.0}, "Mob", Shape::circle(4)));
    auto* gate = w.add<Area>({3000, 300}, "Gate", Shape::circle(10));
    w.watch(gate);
    w.step(3);
    EXPECT_TRUE(w.take().empty());
    crowd[0]->set_position({2995, 300});
    w.step();
    EXPECT_EQ(w.take(), (Lines{"Gate +Mob"}));
}

TEST(Index, AGridComesBackToItsBodiesAfterTheyWalkedAcrossTheWorld) {
    // A walker of a layer of its own (as the hero is) crosses a wide world and back. Were its
    // grid's region to keep every place it went, each build would count all those cells; it is
    // made about the walker again, and the walker is still met where it stands.
    constexpr LayerMask kHero = layer_bit(3);
    Space w;
    auto* hero = w.add<MovingBody>({0, 0}, "Hero", Shape::circle(6));
    hero->set_layer(kHero);
    auto* gate = w.add<Area>({30, 0}, "Gate", Shape::circle(10));
    gate->set_mask(kHero);
    w.watch(gate);
    w.step();
    for (int leg = 0; leg < 2; ++leg)
        for (int i = 1; i <= 400; ++i) {
            const double x = leg == 0 ? i * 30.0 : 12000 - i * 30.0;
            hero->set_position({x, (i % 20) * 30.0});
            w.step();
        }
    w.take();
    hero->set_position({30, 0});
    w.step(2);
    EXPECT_EQ(w.take(), (Lines{"Gate +Hero"}));
    // The walk spans some 375 by 19 cells of 32 px; a walker and its margin about 9 by 9.
    EXPECT_LE(w.space().region_cells(), 300u);
}
