/*
 * Answers what an area holds by reading the record the space keeps at its slot, so no shape is
 * tested here and the space decides when the answer changes.
 */
#include "platform/physics/area.h"

#include <algorithm>
#include <utility>

#include "platform/physics/body.h"
#include "platform/physics/space.h"

namespace platform {

void Area::join(PhysicsSpace& space) {
    space.add_area(this);
}
void Area::leave(PhysicsSpace& space) {
    space.remove_area(this);
}

std::vector<Body*> Area::overlapping_bodies() const {
    std::vector<Body*> out;
    if (!space() || slot_ < 0) return out;
    // Kept in the grid's order; given in the order the bodies joined the world.
    std::vector<std::pair<std::uint64_t, Body*>> by_serial;
    const auto& held = space()->areas_[slot_].held;
    for (std::size_t i = 0; i < held.size(); ++i)
        by_serial.emplace_back(space()->bodies_[held[i]].serial, space()->bodies_[held[i]].node);
    // Serials decide the order, since pairs compare their first member first: held serials 9, 4, 7
    // come out as 4, 7, 9.
    std::sort(by_serial.begin(), by_serial.end());
    for (const auto& [serial, body] : by_serial) out.push_back(body);
    return out;
}

bool Area::overlaps(const Node* body) const {
    if (!space() || slot_ < 0 || !body) return false;
    const auto& held = space()->areas_[slot_].held;
    // Only addresses are compared, so `body` is never dereferenced.
    for (std::size_t i = 0; i < held.size(); ++i)
        if (space()->bodies_[held[i]].node == body) return true;
    return false;
}

std::size_t Area::overlap_count() const {
    return space() && slot_ >= 0 ? space()->areas_[slot_].held.size() : 0;
}

}  // namespace platform
