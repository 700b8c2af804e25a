// What the collision layer's tests share: an empty screen to put bodies in, and the answers of
// looking at every body to hold the space's against.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/physics/space.h"
#include "tests/support/headless_game.h"

namespace physics_testing {

using namespace platform;
using bonewild::testing::RuntimeFixture;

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
inline void expect_answers_of_every_body(Space& w, const std::vector<Body*>& bodies,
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
inline void stir(const std::vector<Body*>& bodies, std::mt19937& rng, int round) {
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

}  // namespace physics_testing
