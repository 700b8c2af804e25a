/*
 * Hands bodies to the space, which makes the moves of those inside it.
 */
#include "platform/physics/body.h"

#include <cmath>

#include "platform/physics/space.h"

namespace platform {

void Body::join(PhysicsSpace& space) {
    space.add_body(this);
}
void Body::leave(PhysicsSpace& space) {
    space.remove_body(this);
}

Collision MovingBody::move_and_collide(Vec2 motion) {
    if (!space()) {
        // Adding a NaN or infinite motion would leave the position non-finite.
        if (!std::isfinite(motion.x) || !std::isfinite(motion.y)) return {};
        set_position(position() + motion);
        return Collision{nullptr, {}, motion, {}};
    }
    // The whole motion comes back as remainder, with no collider.
    if (!can_process()) return Collision{nullptr, {}, {}, motion};
    return space()->move(this, motion);
}

}  // namespace platform
