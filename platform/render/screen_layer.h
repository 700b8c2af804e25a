// A layer drawn in screen space, above the world and not moved by the world's view (the HUD).
//
// For the renderer: when the walk reaches a ScreenLayer, save the canvas transform, set
// transform() (the identity unless changed), draw the layer and its subtree, and restore the
// saved transform for whatever follows. Nodes under a layer draw at their global position in
// screen pixels. Touches on a layer's controls are in screen coordinates, never turned
// through the view.
#pragma once

#include "platform/core/node.h"
#include "platform/render/canvas.h"

namespace platform {

class ScreenLayer : public Node {
  public:
    explicit ScreenLayer(std::string name = "ScreenLayer") : Node(std::move(name)) {}

    // Screen-space transform of the layer's subtree: the identity by default.
    const Transform& transform() const { return transform_; }
    void set_transform(const Transform& t) { transform_ = t; }

  private:
    Transform transform_;
};

}  // namespace platform
