/*
 * Answers overlap queries from the contacts in `held_`, whose slots index the space's `bodies_`,
 * so no shapes are tested here.
 */
#include "platform/area.h"

#include "platform/body.h"
#include "platform/physics.h"

namespace platform {

void Area::join(PhysicsSpace& space) { space.add_area(this); }
void Area::leave(PhysicsSpace& space) { space.remove_area(this); }

std::vector<Body*> Area::overlapping_bodies() const {
    std::vector<Body*> out;
    if (!space()) return out;
    // Slots mean something only within a space, so an area outside one reports no bodies.
    for (const Held& h : held_) out.push_back(space()->bodies_[h.slot].node);
    return out;
}

bool Area::overlaps(const Node* body) const {
    if (!space() || !body) return false;
    for (const Held& h : held_)
        if (space()->bodies_[h.slot].node == body) return true;
    return false;
}

}  // namespace platform
