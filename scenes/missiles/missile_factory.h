// The missile maker of the running game: a missile of a type from its blueprint and its row of
// the type table, bound to its attacker and aimed. Installed in the context by the world kit.
#pragma once

#include "globals/missile_maker.h"

namespace bonewild {

class ThingFactory;

class MissileFactory : public MissileMaker {
  public:
    explicit MissileFactory(const ThingFactory& things) : things_(things) {}

    std::unique_ptr<platform::Node> make_missile(std::string_view type, platform::Node& attacker,
                                                 platform::Vec2 target_pos) const override;

  private:
    const ThingFactory& things_;
};

}  // namespace bonewild
