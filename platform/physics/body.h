// Solid bodies: static scenery and moving bodies that stop at the first collision.
#pragma once

#include <cstdint>

#include "platform/physics/physics_object.h"

namespace platform {

// A solid body. Other moving bodies whose mask names its layer stop at it; rays meet it.
class Body : public CollisionObject {
  protected:
    // A still body (scenery) is kept in grids of their own, built again only when one changes.
    Body(std::string name, const Shape& shape, bool still = false)
        : CollisionObject(std::move(name), shape), still_(still) {}

  private:
    friend class PhysicsSpace;
    void join(PhysicsSpace& space) override;
    void leave(PhysicsSpace& space) override;
    std::int32_t slot_ = -1;  // index of its record in the space
    bool still_;
};

// Scenery: trees, buildings, fences. It can be placed anywhere; it never moves by itself.
class StaticBody : public Body {
  public:
    explicit StaticBody(std::string name = "StaticBody", const Shape& shape = Shape::circle(8))
        : Body(std::move(name), shape, true) {}
};

// What a move ran into.
struct Collision {
    // The body hit, or null when the whole motion was made. Valid during the frame; keep a
    // Handle to hold on to it longer.
    Body* collider = nullptr;
    Vec2 normal;     // the hit body's surface normal at the contact, pointing at the mover
    Vec2 travel;     // the part of the motion made
    Vec2 remainder;  // the part left undone (not turned into a slide)
    explicit operator bool() const { return collider != nullptr; }
};

class MovingBody : public Body {
  public:
    explicit MovingBody(std::string name = "MovingBody", const Shape& shape = Shape::circle(8))
        : Body(std::move(name), shape) {}

    // Moves by `motion`, stopping just short of the first body (by its layer, named in this
    // body's mask) that the swept shape meets, however long the motion: nothing is passed
    // through. The rest of the motion is dropped, not slid along the obstacle. A body that
    // already overlaps another is not pushed out: it may move in any way that does not take it
    // deeper, and is stopped where it stands otherwise. A paused body does not move. Outside
    // the tree the body simply moves.
    Collision move_and_collide(Vec2 motion);
};

}  // namespace platform
