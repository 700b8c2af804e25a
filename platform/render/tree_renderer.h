// The renderer's walk: draws the visible tree in order, each node after its parent and
// siblings in their order, in the canvas transform of the world view. A y-sorted container
// draws its children in its y order; a screen layer's subtree (the HUD) is drawn in the
// layer's own transform, unmoved by the view. A picture marked to be seen through (SeeThrough
// in canvas.h, Sprite::set_see_through) shows its silhouette where the world drawn after it
// hides it: painted when the walk reaches the first screen layer, or at its end.
#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>

#include "platform/render/canvas.h"

namespace platform {

class Node;
class SeeThroughCanvas;

class TreeRenderer {
  public:
    // Draws `root` and its visible subtree, starting in the transform `world`.
    void draw(Node& root, Canvas& canvas, const Transform& world = {});

  private:
    // What the walk treats a node with children as (a screen layer, a y-sorted container, both
    // or neither): a node's type decides it, so each type is asked once (a dynamic_cast walks
    // the class tree and compares names) and remembered, for the first few dozen types.
    static constexpr std::uint8_t kLayer = 1, kSorted = 2;
    std::uint8_t kind(const Node& node);
    void walk(Node& node, SeeThroughCanvas& canvas, const Transform& t);
    void use(Canvas& canvas, const Transform& t);

    struct KnownType {
        const std::type_info* type;
        std::uint8_t kind;
    };
    std::array<KnownType, 48> known_{};
    std::size_t known_count_ = 0;

    Transform current_;  // the canvas's transform, once set_ says the walk has set one
    bool set_ = false;
};

}  // namespace platform
