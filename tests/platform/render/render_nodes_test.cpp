// The sprite node and the particle emitter, drawn on a canvas that notes what it is asked.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/clip_player.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

// Notes every picture and rectangle; every picture is 40 x 20.
struct NotingCanvas : Canvas {
    // In the order drawn, one entry for each call, and not cleared between draws: the tests read a
    // draw by its index or take the last with back().
    std::vector<SpriteParams> pictures;
    std::vector<Rect> rects;
    // Runs in step with `rects`: the colour at an index belongs to the rectangle at the same
    // index.
    std::vector<Color> rect_colors;
    Transform t;
    Vec2 logical_size() const override { return {640, 360}; }
    void set_transform(const Transform& x) override { t = x; }
    Transform transform() const override { return t; }
    void clear(Color) override {}
    void fill_rect(const Rect& r, Color c) override {
        rects.push_back(r), rect_colors.push_back(c);
    }
    void outline_rect(const Rect&, Color) override {}
    void draw_picture(const std::string&, const SpriteParams& p) override { pictures.push_back(p); }
    // The tests' numbers come from this size: the centre is (20, 10), a 4 x 2 sheet has frames of
    // 10 x 10 and a 4 x 1 sheet has frames of 10 x 20.
    Vec2 picture_size(const std::string&) override { return {40, 20}; }
    void draw_text(const std::string&, Vec2, double, Color, TextAlign) override {}
    Vec2 text_size(const std::string&, double) override { return {}; }
};

}  // namespace

TEST(Sprite, PlacesItsPictureByCentreOffsetAndSheetFrame) {
    Node parent;
    parent.set_position({100, 50});
    auto* s = parent.add_new<Sprite>("Body");
    s->set_texture("textures/player/body.png");
    s->set_position({10, 0});
    s->set_offset({0, -5});
    NotingCanvas c;

    // The position adds up through the parent, 100 + 10 = 110. The offset does not show in it but
    // is taken from the pivot: 10 - (-5) = 15.
    s->draw(c);
    ASSERT_EQ(c.pictures.size(), 1u);
    EXPECT_EQ(c.pictures[0].pos, (Vec2{110, 50}));
    EXPECT_EQ(c.pictures[0].pivot,
              (Vec2{20, 15}));          // the centre, 5 px lower: picture drawn 5 px up
    EXPECT_EQ(c.pictures[0].src.w, 0);  // the whole picture

    // Without centring the pivot starts from the corner, so only the offset is left in it: (0, 5).
    s->set_centered(false);
    s->set_frames(4, 2);  // frames of 10 x 10
    s->set_frame(5);      // second row, second column
    s->set_flip_h(true);
    s->draw(c);
    EXPECT_EQ(c.pictures[1].pivot, (Vec2{0, 5}));
    EXPECT_EQ(c.pictures[1].src.x, 10);
    EXPECT_EQ(c.pictures[1].src.y, 10);
    EXPECT_EQ(c.pictures[1].src.w, 10);
    EXPECT_TRUE(c.pictures[1].flip_h);

    s->set_frame(99);  // out of the sheet: the last frame
    s->draw(c);
    // The sheet has frames 0 to 7, so 99 becomes 7: column 3 of row 1, at (30, 10).
    EXPECT_EQ(c.pictures[2].src.x, 30);
    EXPECT_EQ(c.pictures[2].src.y, 10);

    // The target is in the same space as the parent's position. The sprite stands at (110, 50)
    // there, so the point is right above it, and up is -90 degrees with y growing downwards.
    s->look_at({110, 0});  // straight up
    EXPECT_NEAR(s->rotation(), -M_PI / 2, 1e-9);
}

TEST(Sprite, FollowsItsClipPlayerThroughTheLookAndForgetsAFreedOne) {
    RuntimeFixture f;
    f.tree().register_screen("S", [](Context&) {
        auto root = std::make_unique<Node>("S");
        auto* clips = root->add_new<ClipPlayer>("AnimationPlayer");
        clips->add_clip("Attack", 1.0, false);
        auto* s = root->add_new<Sprite>("Sprite");
        s->set_texture("x.png");
        s->set_frames(4, 1);
        s->set_modulate({200, 200, 200, 255});
        s->set_clip_player("../AnimationPlayer");
        // Called with the clip's name and its progress from 0 to 1. Returning early leaves the
        // look as it was handed in.
        s->set_look_function([](const std::string& clip, double progress, SpriteLook& look) {
            if (clip != "Attack") return;
            // Progress 0.6 gives 2.4, cut to frame 2. At progress 1 this gives 4, one more than
            // the last frame, and the sprite's own limit brings it back to 3.
            look.frame = static_cast<int>(progress * 4);
            look.offset = {progress * 8, 0};
            look.modulate = {255, 0, 0, 128};
        });
        return root;
    });
    ASSERT_TRUE(f.tree().start_screen("S"));
    auto* s = f.tree().current_screen()->find_as<Sprite>("Sprite");
    auto* clips = f.tree().current_screen()->find_as<ClipPlayer>("AnimationPlayer");
    NotingCanvas c;
    // Drawn before the clip starts, to show that a bound player with nothing playing changes
    // neither frame nor colour.
    s->draw(c);
    EXPECT_EQ(c.pictures.back().src.x, 0);  // nothing played yet: its own frame
    EXPECT_EQ(c.pictures.back().modulate, (Color{200, 200, 200, 255}));

    clips->play("Attack");
    f.ctx->step_seconds(0.6);
    s->draw(c);
    EXPECT_EQ(c.pictures.back().src.x, 20);  // frame 2 of 4 past half way
    // The frame is 10 wide, so its centre is 5. Moving the picture 4.8 to the right means moving
    // the pivot 4.8 to the left, to 0.2; flipped, it goes to 9.8 instead.
    EXPECT_NEAR(c.pictures.back().pivot.x, 5 - 0.6 * 8, 1e-6);
    s->set_flip_h(true);  // facing left, the clip's move goes left
    s->draw(c);
    EXPECT_NEAR(c.pictures.back().pivot.x, 5 + 0.6 * 8, 1e-6);
    s->set_flip_h(false);
    // The sprite's colour and the look's are multiplied channel by channel, with 255 as one: 200 *
    // 255 / 255 = 200, 200 * 0 = 0, and alpha 255 * 128 / 255 = 128.
    EXPECT_EQ(c.pictures.back().modulate, (Color{200, 0, 0, 128}));

    f.ctx->step_seconds(1.0);  // ended: the look of its last moment stays
    s->draw(c);
    EXPECT_EQ(c.pictures.back().src.x, 30);

    // Freeing is only queued, so the frame step is needed before the player is really gone. The
    // draw after it must not reach for the old player, and the sprite falls back to its own frame
    // 0.
    clips->queue_free();
    f.ctx->step_frames(1);
    s->draw(c);
    EXPECT_EQ(c.pictures.back().src.x, 0);
}

namespace {

// The base for all emitter tests. Five particles over a lifetime of 0.5 s make a gap of 0.1 s when
// they are spread out; explosiveness 1 closes the gap and throws them together.
ParticleSettings burst() {
    ParticleSettings s;
    s.amount = 5;
    s.lifetime = 0.5;
    s.one_shot = true;
    s.explosiveness = 1;
    s.direction = {1, 0};
    s.spread = 0.3;
    s.speed_min = 10;
    s.speed_max = 50;
    s.gravity = {0, 100};
    s.color_start = {255, 255, 0, 255};
    s.color_end = {255, 0, 0, 0};
    return s;
}

// Each run has a fixture of its own, seeded separately, so several runs can be stepped side by
// side without sharing random numbers.
struct EmitterRun {
    RuntimeFixture f;
    ParticleEmitter* emitter = nullptr;
    int finished = 0;
    explicit EmitterRun(ParticleSettings s, std::uint64_t seed = 3) : f(seed) {
        f.tree().register_screen("S", [s](Context&) {
            auto root = std::make_unique<Node>("S");
            root->add_new<ParticleEmitter>("Sparks", s)->set_position({100, 100});
            return root;
        });
        f.tree().start_screen("S");
        // The emitter exists only once the screen has been built, so it is looked up after the
        // start.
        emitter = f.tree().current_screen()->find_as<ParticleEmitter>("Sparks");
        // The handler holds this object's address, so a run has to stay where it was made and not
        // be copied or moved.
        emitter->finished.connect([this] { ++finished; });
    }
};

}  // namespace

TEST(ParticleEmitter, ABurstThrowsAllAtOnceFadesAndFinishesOnce) {
    EmitterRun run(burst());
    run.f.ctx->step_frames(1);
    EXPECT_EQ(run.emitter->alive_count(), 5);
    // A one-shot emitter stops emitting as soon as its burst is out, while its particles are still
    // alive.
    EXPECT_FALSE(run.emitter->emitting());
    for (const auto& p : run.emitter->particles()) {
        EXPECT_GT(p.vel.x, 0);  // within the cone about +x
        EXPECT_LE(std::abs(p.vel.angle()), 0.3 + 1e-9);
    }
    NotingCanvas c;
    run.emitter->draw(c);
    ASSERT_EQ(c.rects.size(), 5u);
    EXPECT_GT(c.rects[0].x, 99);
    EXPECT_LT(c.rect_colors[0].a, 255);  // already fading

    // Longer than the lifetime of 0.5 s, so even particles born in the last moment of the burst
    // are gone.
    run.f.ctx->step_seconds(0.6);
    EXPECT_EQ(run.emitter->alive_count(), 0);
    // The extra second gives a second `finished` the chance to show up in the count.
    run.f.ctx->step_seconds(1);
    EXPECT_EQ(run.finished, 1);
}

TEST(ParticleEmitter, AContinuousEmitterSpreadsItsParticlesOverTheCycle) {
    ParticleSettings s = burst();
    s.one_shot = false;
    s.explosiveness = 0;  // one every 0.1 s
    EmitterRun run(s);
    run.f.ctx->step_seconds(0.25);
    EXPECT_EQ(run.emitter->alive_count(), 3);  // due at 0, 0.1 and 0.2
    run.f.ctx->step_seconds(2);
    EXPECT_EQ(run.emitter->alive_count(), 5);  // the steady state: each slot reborn as it dies
    // Stopping only prevents new births. Those already out live to their end, so the wait has to
    // be longer than one lifetime.
    run.emitter->set_emitting(false);
    run.f.ctx->step_seconds(0.6);
    EXPECT_EQ(run.emitter->alive_count(), 0);
    EXPECT_EQ(run.finished, 0);  // only a one-shot emitter finishes
}

TEST(ParticleEmitter, RepeatsExactlyWithTheSameSeedAndStandsStillWhilePaused) {
    EmitterRun a(burst(), 9), b(burst(), 9), other(burst(), 10);
    // All three take the same number of frames, so the seed is the only thing that can make them
    // differ.
    for (auto* r : {&a, &b, &other}) r->f.ctx->step_frames(6);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(a.emitter->particles()[i].pos, b.emitter->particles()[i].pos);
    }
    EXPECT_NE(a.emitter->particles()[0].pos, other.emitter->particles()[0].pos);

    const Vec2 before = a.emitter->particles()[0].pos;
    a.f.tree().set_paused(true);
    a.f.ctx->step_frames(10);
    // Compared exactly, without a tolerance: a paused tree must not move a particle at all, even
    // though frames go on.
    EXPECT_EQ(a.emitter->particles()[0].pos, before);
}
