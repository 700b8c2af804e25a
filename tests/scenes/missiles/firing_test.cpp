// Firing and flight: the type and sound of each kind, where a missile starts and aims, how it
// moves, how long each type lives, and shoot_missile where no missile can be placed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/render/sprite.h"
#include "scenes/kit/thing_factory.h"
#include "tests/scenes/missiles/missile_world.h"

using bonewild::Missile;
using bonewild::testing::Dummy;
using bonewild::testing::MissileWorld;
using platform::Handle;
using platform::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60;

// The frames a missile stays in the world (at most `limit` seconds).
int frames_alive(MissileWorld& w, Missile& m, double limit) {
    Handle<Missile> h(&m);
    int frames = 0;
    while (h && frames < limit * 60) {
        w.step();
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(MissileFiring, EachKindCreatesItsTypeAndStartsItsSound) {
    struct Case {
        const char* kind;
        const char* type;
        const char* sound;  // empty: none
    };
    const Case cases[] = {
        {"arrow", "Missile_Arrow", "Sound_Attack_Arrow"},
        {"bullet", "Missile_Bullet", "Sound_Attack_Gun"},
        {"cannon", "Missile_Cannon", ""},
        {"slash", "Missile_Slash", "Sound_Attack_Slash"},
        {"katana_slash", "Missile_KatanaSlash", "Sound_Attack_WolfSlash"},
        {"magic", "Missile_Thunder", "Sound_Attack_Thunder"},
        {"beam", "Missile_Beam", "Sound_Attack_Beam"},
        {"cosmos", "Missile_Cosmos", "Sound_Attack_Cosmos"},
        {"wave", "Missile_Wave", "Sound_Attack_Wave"},
        {"koban", "Missile_Koban", "Sound_Attack_Knife"},
        {"wolf_slash", "Missile_WolfSlash", "Sound_Attack_WolfSlash"},
        {"heart", "Missile_Heart", "Sound_Attack_Star"},
        {"web", "Missile_Web", "Sound_Attack_Slash"},
        {"flame", "Missile_Flame", "Sound_Attack_Flame"},
        {"metal_ball", "Missile_MetalBall", "Sound_Attack_Star"},
        {"collapse", "Missile_Collapse", ""},
        {"sun", "Missile_Sun", "Sound_Attack_Flame"},
        {"gold", "Missile_Gold", "Sound_Attack_Star"},
        {"smile", "Missile_Smile", "Sound_Attack_Smile"},
        {"kings_carrot", "Missile_KingsCarrot", "Sound_Attack_Knife"},
        {"kings_star", "Missile_KingsStar", "Sound_Attack_Star"},
        {"kings_present", "Missile_KingsPresent", "Sound_Attack_Knife"},
    };
    MissileWorld w;
    Dummy& pig = w.dummy("Mob_Pig", {200, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        w.audio().clear();
        Missile* m = w.fire(w.hero(), c.kind, pig);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name().rfind(std::string(c.type) + "_", 0), 0u) << m->name();
        EXPECT_EQ(m->attacker.get(), &w.hero());
        const std::vector<std::string> heard = w.audio().started();
        if (*c.sound)
            EXPECT_EQ(heard, std::vector<std::string>{c.sound});
        else
            EXPECT_TRUE(heard.empty());
    }
}

TEST(MissileFiring, AnUnknownKindMakesNothing) {
    MissileWorld w;
    Dummy& pig = w.dummy("Mob_Pig", {100, 0});
    for (const char* kind : {"", "Arrow", "explosion", "arrow "}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(w.ctx->utils().shoot_missile(w.hero(), kind, pig));
        w.step();
        EXPECT_EQ(w.newest(), nullptr);
    }
    EXPECT_EQ(w.log().count("shoot_missile: no missile kind"), 4u);
    EXPECT_TRUE(w.audio().started().empty());
}

// Outside a world a missile could never be placed: shoot_missile makes none and starts no
// sound there.
TEST(MissileFiring, OutsideAWorldNothingIsMadeAndNothingSounds) {
    bonewild::testing::ScreenDriver g;
    g.start("Start");
    g.step();
    platform::Node& screen = *g.screen();
    const std::size_t nodes = screen.child_count();
    g.audio().clear();
    for (const auto& kind : bonewild::kMissileKinds)
        EXPECT_FALSE(g.ctx->utils().shoot_missile(screen, kind.kind, screen)) << kind.kind;
    g.step();
    EXPECT_EQ(screen.child_count(), nodes);
    EXPECT_TRUE(g.audio().started().empty());
}

// Every kind starts 12 px above its attacker, but the magic (within 30 px of the target on each
// axis) and the gold (within 200 px); the koban aims at a point of the world drawn each time.
TEST(MissileFiring, AMissileStartsAboveItsAttackerOrNearItsTarget) {
    MissileWorld w;
    Dummy& pig = w.dummy("Mob_Pig", {150, 40});
    const Vec2 lifted = w.hero_at() - Vec2{0, bonewild::kMissileLift};
    for (const auto& kind : bonewild::kMissileKinds) {
        if (kind.start != bonewild::MissileStart::Attacker) continue;
        SCOPED_TRACE(kind.kind);
        Missile* m = w.fire(w.hero(), std::string(kind.kind), pig);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->position(), lifted);
        if (kind.aim == bonewild::MissileAim::Target) {
            EXPECT_EQ(m->target_pos, pig.position());
        }
        m->queue_free();
    }
    struct Near {
        const char* kind;
        double spread;
    };
    for (const Near n : {Near{"magic", 30}, Near{"gold", 200}}) {
        SCOPED_TRACE(n.kind);
        double lo_x = 1e9, hi_x = -1e9;
        for (int i = 0; i < 40; ++i) {
            Missile* m = w.fire(w.hero(), n.kind, pig);
            ASSERT_NE(m, nullptr);
            const Vec2 d = m->position() - pig.position();
            EXPECT_LE(std::abs(d.x), n.spread);
            EXPECT_LE(std::abs(d.y), n.spread);
            lo_x = std::min(lo_x, d.x);
            hi_x = std::max(hi_x, d.x);
            m->queue_free();
        }
        EXPECT_LT(lo_x, -n.spread / 3);
        EXPECT_GT(hi_x, n.spread / 3);
    }
    // Twelve kobans of one volley: twelve points of the world.
    const Vec2 lo = w.world().min_pos(), hi = w.world().max_pos();
    std::set<std::pair<double, double>> aims;
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(w.ctx->utils().shoot_missile(w.hero(), "koban", w.hero()));
    w.step();
    for (Missile* m : w.of_type("Missile_Koban")) {
        EXPECT_EQ(m->position(), lifted);
        EXPECT_GE(m->target_pos.x, lo.x);
        EXPECT_LE(m->target_pos.x, hi.x);
        EXPECT_GE(m->target_pos.y, lo.y);
        EXPECT_LE(m->target_pos.y, hi.y);
        aims.insert({m->target_pos.x, m->target_pos.y});
    }
    EXPECT_EQ(aims.size(), 12u);
}

// The aim point is the target raised by 20 px, each axis jittered by a whole number within the
// type's error; the missile heads there and its picture's front turns that way.
TEST(MissileFiring, AnAimedTypeTurnsTowardAJitteredPointAboveItsTarget) {
    struct Case {
        const char* kind;
        double error;
    };
    const Case cases[] = {{"arrow", 23},      {"bullet", 20},       {"cannon", 24},
                          {"slash", 10},      {"beam", 20},         {"cosmos", 20},
                          {"wave", 14},       {"metal_ball", 20},   {"kings_carrot", 30},
                          {"kings_star", 36}, {"kings_present", 28}};
    MissileWorld w;
    // Off the grid of whole numbers, so that the cut toward zero shows.
    Dummy& pig = w.dummy("Mob_Pig", {150.7, 40.6});
    const Vec2 aim = pig.position() - Vec2{0, Missile::kAimLift};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        double lo = 1e9, hi = -1e9;
        for (int i = 0; i < 30; ++i) {
            Missile* m = w.fire(w.hero(), c.kind, pig);
            ASSERT_NE(m, nullptr);
            const Vec2 p = m->aim_point();
            EXPECT_EQ(p.x, std::trunc(p.x));
            EXPECT_EQ(p.y, std::trunc(p.y));
            EXPECT_GE(p.x, std::trunc(aim.x - c.error));
            EXPECT_LE(p.x, std::trunc(aim.x + c.error));
            EXPECT_GE(p.y, std::trunc(aim.y - c.error));
            EXPECT_LE(p.y, std::trunc(aim.y + c.error));
            lo = std::min(lo, p.y - aim.y);
            hi = std::max(hi, p.y - aim.y);
            const Vec2 heading = (p - m->position()).normalized();
            EXPECT_NEAR(m->direction.x, heading.x, 1e-9);
            EXPECT_NEAR(m->direction.y, heading.y, 1e-9);
            EXPECT_NEAR(m->find_as<platform::Sprite>("Sprite")->rotation(), heading.angle(), 1e-9);
            m->queue_free();
        }
        EXPECT_LT(lo, -c.error / 3);
        EXPECT_GT(hi, c.error / 3);
    }
}

// The flying types move by speed x dt every drawn frame along their direction; the others stay
// where they were placed (the wave too, turned as it is).
TEST(MissileFiring, FlyingTypesMoveEveryFrameAndTheOthersStay) {
    struct Case {
        const char* type;
        double speed;  // 0: it stays
    };
    const Case cases[] = {
        {"Missile_Arrow", 190},     {"Missile_Bullet", 280},
        {"Missile_Cannon", 230},    {"Missile_Slash", 300},
        {"Missile_KatanaSlash", 0}, {"Missile_Thunder", 0},
        {"Missile_Beam", 250},      {"Missile_Cosmos", 200},
        {"Missile_Wave", 0},        {"Missile_Koban", 240},
        {"Missile_WolfSlash", 0},   {"Missile_Heart", 0},
        {"Missile_Web", 0},         {"Missile_Flame", 0},
        {"Missile_MetalBall", 180}, {"Missile_Collapse", 0},
        {"Missile_Sun", 0},         {"Missile_Gold", 0},
        {"Missile_Smile", 0},       {"Missile_KingsCarrot", 170},
        {"Missile_KingsStar", 130}, {"Missile_KingsPresent", 160},
        {"Missile_Explosion", 0},
    };
    ASSERT_EQ(std::size(cases), bonewild::kMissileTypes.size());
    MissileWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // No attacker: it hurts nothing and still flies.
        Missile& m = w.put(c.type, nullptr, w.hero_at() + Vec2{0, -100});
        const Vec2 start = m.position();
        EXPECT_EQ(m.speed, c.speed);
        w.step(12);  // 0.2 s: the slash still flies
        if (c.speed > 0) {
            EXPECT_NEAR(start.distance_to(m.position()), c.speed * 12 * kFrame, 1e-6);
            EXPECT_NEAR((m.position() - start).normalized().x, m.direction.x, 1e-9);
        } else {
            EXPECT_EQ(m.position(), start);
        }
        m.queue_free();
        w.step();
    }
}

// A missile ends at its lifetime or at the end of its last clip, whichever comes first; the
// collapse, the sun and the smile fade out when their lifetime ends.
TEST(MissileFiring, EachTypeLivesItsLifetimeOrItsClips) {
    struct Case {
        const char* type;
        double lifetime;
        std::vector<const char*> clips;  // played one after the other, then it goes
        bool fades_at_end;
    };
    const Case cases[] = {
        {"Missile_Arrow", 3, {}, false},
        {"Missile_Bullet", 2, {}, false},
        {"Missile_Cannon", 3, {}, false},
        {"Missile_Slash", 0.3, {}, false},
        {"Missile_KatanaSlash", 5, {"KatanaSlash", "FadeOut"}, false},
        {"Missile_Thunder", 5, {"Thunder", "FadeOut"}, false},
        {"Missile_Beam", 5, {}, false},
        {"Missile_Cosmos", 5, {"FadeOut"}, false},
        {"Missile_Wave", 5, {"Wave"}, false},
        {"Missile_Koban", 5, {}, false},
        {"Missile_WolfSlash", 5, {"WolfSlash", "FadeOut"}, false},
        {"Missile_Heart", 5, {"FadeOut"}, false},
        {"Missile_Web", 10, {}, false},
        {"Missile_Flame", 5, {"Flame"}, false},
        {"Missile_MetalBall", 8, {}, false},
        {"Missile_Collapse", 5, {}, true},
        {"Missile_Sun", 5, {}, true},
        {"Missile_Gold", 5, {"Fall", "FadeOut"}, false},
        {"Missile_Smile", 6, {}, true},
        {"Missile_KingsCarrot", 3, {}, false},
        {"Missile_KingsStar", 8, {}, false},
        {"Missile_KingsPresent", 6, {}, false},
        {"Missile_Explosion", 1, {}, false},
    };
    ASSERT_EQ(std::size(cases), bonewild::kMissileTypes.size());
    MissileWorld w;
    const auto& clips = bonewild::thing_factory(*w.ctx)->clips();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        double ends = 0;
        for (const char* clip : c.clips) {
            const platform::ClipDef* def = clips.clip(c.type, clip);
            ASSERT_NE(def, nullptr) << clip;
            ends += def->length;
        }
        double expected = c.clips.empty() ? c.lifetime : std::min(c.lifetime, ends);
        if (c.fades_at_end) expected += clips.clip(c.type, "FadeOut")->length;
        Missile& m = w.put(c.type, nullptr, w.hero_at() + Vec2{0, -100});
        const int frames = frames_alive(w, m, expected + 1);
        EXPECT_NEAR(frames * kFrame, expected, 2.5 * kFrame);
    }
}
