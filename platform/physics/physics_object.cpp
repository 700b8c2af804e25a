/*
 * Stores an object's shape, layer, mask and switch, and tells the physics space of each change
 * while the object belongs to one. The space is looked up on entering the tree and dropped on
 * leaving, so outside it the setters only store their value.
 */
#include "platform/physics/physics_object.h"

#include "platform/core/context.h"
#include "platform/physics/space.h"

namespace platform {

CollisionObject::CollisionObject(std::string name, const Shape& shape) : Node(std::move(name)) {
    watch_position();  // the space keeps a copy of where it is
    set_shape(shape);
}

void CollisionObject::set_shape(const Shape& s) {
    if (!s.valid()) {
        if (in_tree())
            context().log().error(
                "'" + name() + "': a shape with a negative or unknown size or offset was refused");
        else
            refused_shape_ = true;
        return;
    }
    shape_ = s;
    changed();
}

void CollisionObject::set_radius(double radius) {
    // A new circle is built around the current offset, so a rectangle becomes a circle here.
    set_shape(Shape::circle(radius, shape_.offset));
}

void CollisionObject::set_size(double width, double height) {
    set_shape(Shape::rect(width, height, shape_.offset));
}

void CollisionObject::set_shape_enabled(bool on) {
    enabled_ = on;
    changed();
}

void CollisionObject::set_layer(LayerMask l) {
    layer_ = l;
    changed();
}

void CollisionObject::set_mask(LayerMask m) {
    mask_ = m;
    changed();
}

void CollisionObject::changed() {
    if (space_) space_->object_changed(this);
}

void CollisionObject::entered_tree() {
    // However many shapes were refused outside the tree, one message is logged.
    if (refused_shape_) {
        context().log().error("'" + name() +
                              "': a shape with a negative or unknown size or offset was refused");
        refused_shape_ = false;
    }
    space_ = context().service<PhysicsSpace>();
    if (!space_) {
        context().log().error("'" + name() + "': this tree has no collision layer");
        return;
    }
    join(*space_);
}

void CollisionObject::exiting_tree() {
    // The pointer is cleared only afterwards, so space() still answers while leave runs.
    if (space_) leave(*space_);
    space_ = nullptr;
}

}  // namespace platform
