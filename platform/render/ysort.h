// A container that draws its children ordered by the y of their positions, so that things lower
// on the screen are drawn in front of things above them.
//
// For the renderer: when the walk reaches a YSort, draw the YSort itself, then its children in
// draw_order() instead of children() order; each child's own subtree is drawn as usual (its
// children in tree order). Call draw_order() once per drawn frame: it is renewed on every call,
// so the order follows the children as they move.
#pragma once

#include <vector>

#include "platform/core/node.h"

namespace platform {

class YSort : public Node {
  public:
    explicit YSort(std::string name = "YSort") : Node(std::move(name)) {}

    // The direct children, by the y of their position (smaller y first, drawn behind); equal y
    // keeps the order in which they were added. A child whose y is not a number goes last.
    // The reference stays valid until the next call.
    const std::vector<Node*>& draw_order();

  private:
    struct Entry {
        double y;
        std::size_t index;
        Node* node;
    };
    std::vector<Entry> entries_;
    std::vector<Node*> order_;
};

}  // namespace platform
