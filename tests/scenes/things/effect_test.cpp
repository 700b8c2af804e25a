// Effects start at once and leave by themselves when their lifetime ends.
#include <gtest/gtest.h>

#include "platform/core/clip_player.h"
#include "platform/render/particles.h"
#include "tests/scenes/things/jungle.h"

using bonewild::testing::Jungle;

// For each effect type, a fresh jungle spawns one, checks that its particles or its "Show" clip
// are already running, then steps time to either side of its lifetime. The handle turning empty is
// the sign that the effect has left.
TEST(Effect, EachStartsAtOnceAndLeavesAfterItsLifetime) {
    struct Case {
        const char* type;
        double lifetime;
        bool particles;
    };
    for (const Case c :
         {Case{"Effect_Particle_Drop", 5, true}, Case{"Effect_Particle_Explosion", 2, true},
          Case{"Effect_Sprite_Get", 0.6, false}}) {
        Jungle j;
        auto effect = j.spawn(c.type, {640, 300});
        j.step(2);
        ASSERT_FALSE(effect.empty()) << c.type;
        if (c.particles) {
            auto* particles = effect->find_as<platform::ParticleEmitter>("Particles");
            ASSERT_NE(particles, nullptr) << c.type;
            EXPECT_GT(particles->alive_count(), 0) << c.type;
        } else {
            auto* clips = effect->find_as<platform::ClipPlayer>("AnimationPlayer");
            ASSERT_NE(clips, nullptr) << c.type;
            EXPECT_EQ(clips->current(), "Show") << c.type;
        }
        // The two frames already stepped count too: for 0.6 s, about 0.03 + 0.5 = 0.53 s is still
        // inside, and 0.1 s more gives 0.63 s, past the end.
        j.step_seconds(c.lifetime - 0.1);
        EXPECT_FALSE(effect.empty()) << c.type;
        j.step_seconds(0.1);
        EXPECT_TRUE(effect.empty()) << c.type;
    }
}
