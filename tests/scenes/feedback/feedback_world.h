// The jungle with the real hero and its feedback layer, its spawn timer stopped and the hero's
// attack timer too, so that a test strikes by hand; a pig to strike stands in the hero's reach.
#pragma once

#include <string>
#include <vector>

#include "platform/core/timer.h"
#include "scenes/HUD.h"
#include "scenes/feedback/FeedbackLayer.h"
#include "scenes/mobs/actor.h"
#include "tests/scenes/hero/hero_world.h"

namespace bonewild::testing {

struct FeedbackWorld : HeroWorld {
    explicit FeedbackWorld(const std::string& save = "") : HeroWorld(save) {
        el<platform::Timer>("Things/Player/AttackTimer")->stop();
    }

    FeedbackLayer& layer() { return *el<HUD>("HUD")->feedback(); }
    const std::deque<FloatingText>& floating() { return layer().texts().items(); }
    std::vector<FloatingText> of_kind(FloatKind kind) {
        std::vector<FloatingText> out;
        for (const FloatingText& t : floating())
            if (t.kind == kind) out.push_back(t);
        return out;
    }
    // A creature of `type` beside the hero, in its reach once it has joined, its own attacks
    // stopped (a test makes it strike).
    Actor& beside(const std::string& type, platform::Vec2 d = {8, 0}) {
        platform::Handle<platform::Node> made = spawn(type, d);
        step(3);
        auto* actor = dynamic_cast<Actor*>(made.get());
        EXPECT_NE(actor, nullptr) << type;
        if (actor) actor->timer("AttackTimer")->stop();
        return *actor;
    }
    // The hero's strike, as its attack timer gives it.
    void strike() { hero()._on_AttackTimer_timeout(); }
};

}  // namespace bonewild::testing
