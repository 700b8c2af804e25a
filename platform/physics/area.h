// Overlap areas: they report the bodies that enter and leave their shape.
//
// After each physics step every area that can run compares the bodies it overlaps now with
// those of the previous step; then the events are delivered, areas in the order they joined
// the world: for each, body_exited for every body gone, then body_entered for every new one,
// each in the order the bodies joined the world. Handlers run after all areas were looked at,
// so what they change counts at the next step. Bodies already inside when the area joins, when
// its shape is switched on or when it grows count as entering. A body leaving the world raises
// body_exited at once on every area holding it, while the body can still be read. A paused area
// keeps what it held and reports nothing until it runs again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/signal.h"
#include "platform/physics/physics_object.h"

namespace platform {

class Body;

class Area : public CollisionObject {
  public:
    explicit Area(std::string name = "Area", const Shape& shape = Shape::circle(16))
        : CollisionObject(std::move(name), shape) {}

    // The body that entered or left; the pointer is valid during the call, keep a Handle.
    Signal<Node*> body_entered;
    Signal<Node*> body_exited;

    // The bodies held as of the last step, in the order they joined the world.
    std::vector<Body*> overlapping_bodies() const;
    bool overlaps(const Node* body) const;
    std::size_t overlap_count() const;

  private:
    friend class PhysicsSpace;
    void join(PhysicsSpace& space) override;
    void leave(PhysicsSpace& space) override;

    std::int32_t slot_ = -1;  // index of its record in the space
};

}  // namespace platform
