// What shoot_missile needs from the missiles themselves, which live with the entities: a new
// missile of a type, bound to its attacker and aimed at a point. The world kit installs the
// maker in the context (ctx.service<MissileMaker>()); without one no missile is made.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/vec2.h"

namespace platform {
class Node;
}

namespace bonewild {

class MissileMaker {
  public:
    virtual ~MissileMaker() = default;
    // A missile of `type` fired by `attacker` at `target_pos` (a point in the world's
    // container), not yet named, placed or in the tree; null for a type it does not know.
    virtual std::unique_ptr<platform::Node> make_missile(std::string_view type,
                                                         platform::Node& attacker,
                                                         platform::Vec2 target_pos) const = 0;
};

}  // namespace bonewild
