// What bodies and areas share: one shape that can be switched off and resized, a layer and a
// mask, and membership of the tree's physics space from entering the tree until leaving it.
#pragma once

#include "platform/core/node.h"
#include "platform/physics/shape.h"

namespace platform {

class PhysicsSpace;

class CollisionObject : public Node {
  public:
    const Shape& shape() const { return shape_; }
    // A shape with a negative or non-finite size or offset is refused (logged) and the old one
    // stays.
    void set_shape(const Shape& s);
    // Resizes the shape: a circle's radius, or a rectangle's width and height.
    void set_radius(double radius);
    void set_size(double width, double height);

    // A switched-off shape collides with nothing and overlaps nothing.
    bool shape_enabled() const { return enabled_; }
    void set_shape_enabled(bool on);

    // The layers this object is on, and the layers it collides with (a body) or sees (an area).
    // Both start as layer 0 only.
    LayerMask layer() const { return layer_; }
    LayerMask mask() const { return mask_; }
    void set_layer(LayerMask l);
    void set_mask(LayerMask m);

    // The shape's centre in root coordinates.
    Vec2 shape_center() const { return global_position() + shape_.offset; }

    // The space this object belongs to while in the tree, else null.
    PhysicsSpace* space() const { return space_; }

  protected:
    CollisionObject(std::string name, const Shape& shape);

    // Joining and leaving the physics space; derived classes keep these.
    void entered_tree() final;
    void exiting_tree() final;

  private:
    friend class PhysicsSpace;
    void changed();
    virtual void join(PhysicsSpace& space) = 0;
    virtual void leave(PhysicsSpace& space) = 0;

    Shape shape_;
    LayerMask layer_ = 1;
    LayerMask mask_ = 1;
    bool enabled_ = true;
    bool refused_shape_ = false;  // logged on entering when refused outside the tree
    PhysicsSpace* space_ = nullptr;
};

}  // namespace platform
