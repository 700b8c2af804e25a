// The renderer's walk: draws the visible tree in order, each node after its parent and
// siblings in their order, with the canvas transform of the view they are in.
#pragma once

#include <vector>

#include "platform/canvas.h"

namespace platform {

class Node;
class Context;

// A node that changes how its subtree is drawn. A view moves and zooms its children (the
// world camera); a screen layer draws them unmoved by any view (the HUD); a sorting container
// changes their order (things lower on the screen in front).
class DrawGroup {
  public:
    virtual ~DrawGroup() = default;
    // The transform for the children, given the one in force at this node.
    virtual Transform child_transform(const Transform& outer) const { return outer; }
    // Whether the children are drawn in an order of this node's choosing.
    virtual bool reorders_children() const { return false; }
    // Fills `out` (already empty) with the children in drawing order.
    virtual void draw_order(std::vector<Node*>& /*out*/) const {}
};

class TreeRenderer {
  public:
    // Draws `root` and its visible subtree on the canvas.
    void draw(Node& root, Canvas& canvas);
    // A whole frame of the running game: the tree, then what covers it (a simulated advert).
    void draw_frame(Context& ctx, Canvas& canvas);

  private:
    void walk(Node& node, Canvas& canvas, const Transform& t, std::size_t depth);
    // One list of children per depth, kept between frames so that drawing allocates nothing.
    std::vector<std::vector<Node*>> order_;
};

}  // namespace platform
