// The runtime of one game: the core services and the tree, with the collision layer, the
// world views, the layout library and the keyboard's focus that the modules above the core add
// to them.
#pragma once

#include "platform/core/context.h"
#include "platform/physics/space.h"
#include "platform/render/view.h"
#include "platform/ui/focus.h"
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
    // The focus of the keyboard and game controllers (ui/focus.h): the tree's first service
    // node. Null once the tree has been cleared at shutdown.
    FocusNavigator* focus() const { return focus_.get(); }

  private:
    PhysicsSpace& physics_;
    Views& views_;
    LayoutLibrary& layouts_;
    Handle<FocusNavigator> focus_;
};

}  // namespace platform
