// GlobalUtils: instance names for everything the game creates, and the missile launcher.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/vec2.h"

namespace platform {
class Context;
class Node;
}  // namespace platform

namespace bonewild {

class GlobalUtils {
  public:
    static constexpr std::int64_t kMaxNameDraw = 99999999;

    // Makes the generator now, before the first screen.
    explicit GlobalUtils(platform::Context& ctx);

    // `name`, "_", the local hour, minute and second without leading zeros run together,
    // "_", a whole number drawn from 0 to 99999999: "Mob_Pig" at 09:05:07 with the draw 1000
    // is "Mob_Pig_957_1000". The suffix is digits and underscores only, so it never makes a
    // type test match another type. Names may clash; nothing relies on them being unique.
    std::string create_unique_name(std::string_view name);
    // The same with the time and the draw given.
    static std::string unique_name(std::string_view name, platform::ClockTime at,
                                   std::int64_t draw);

    // Fires a missile of kind `type` ("arrow", "slash", ...; globals/missile_kinds.h) from
    // `attacker` at `target`, whose position is read now: the missile is made, named, placed
    // and its sound started, and it joins the world's container at the end of the frame.
    // Returns whether one was made: none for an unknown kind, and none (and no sound) when the
    // current screen is not a world, where it could never be placed.
    bool shoot_missile(platform::Node& attacker, std::string_view type, platform::Node& target);

    // The generator that names and places things.
    platform::Rng& rng() { return rng_; }

  private:
    platform::Vec2 draw_point(platform::Vec2 lo, platform::Vec2 hi);

    platform::Context& ctx_;
    platform::Rng rng_;
};

}  // namespace bonewild
