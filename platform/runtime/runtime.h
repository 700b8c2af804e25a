// The runtime of one game: the core services and the tree, with the collision layer, the
// world views and the layout library that the modules above the core add to them.
#pragma once

#include "platform/core/context.h"
#include "platform/physics/space.h"
#include "platform/render/view.h"
#include "platform/ui/layout.h"

namespace platform {

class Runtime : public Context {
  public:
    explicit Runtime(Options opts);

    // The collision layer of the tree: bodies, areas, rays (physics/space.h).
    PhysicsSpace& physics() { return physics_; }
    // The world views of the tree: which one is in force (render/view.h).
    Views& views() { return views_; }
    // The checked layout files that screens are built from (ui/layout.h).
    LayoutLibrary& layouts() { return layouts_; }

  private:
    PhysicsSpace& physics_;
    Views& views_;
    LayoutLibrary& layouts_;
};

}  // namespace platform
