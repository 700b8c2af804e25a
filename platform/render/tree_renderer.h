// The renderer's walk: draws the visible tree in order, each node after its parent and
// siblings in their order, in the canvas transform of the world view. A y-sorted container
// draws its children in its y order; a screen layer's subtree (the HUD) is drawn in the
// layer's own transform, unmoved by the view.
#pragma once

#include "platform/canvas.h"

namespace platform {

class Node;
class Context;

class TreeRenderer {
  public:
    // Draws `root` and its visible subtree, starting in the transform `world`.
    void draw(Node& root, Canvas& canvas, const Transform& world = {});
    // A whole frame of the running game: the tree through the view in force, then what covers
    // it (a simulated advert).
    void draw_frame(Context& ctx, Canvas& canvas);

  private:
    void walk(Node& node, Canvas& canvas, const Transform& t);
};

}  // namespace platform
