#include "platform/render/ysort.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

const std::vector<Node*>& YSort::draw_order() {
    // (y, index) is a total order, so a plain sort gives the stable result without the scratch
    // memory of a stable sort; the buffers are kept from frame to frame.
    const std::size_t n = child_count();
    entries_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Node* c = child(i);
        double y = c->position().y;
        if (std::isnan(y)) y = std::numeric_limits<double>::infinity();
        entries_.push_back(Entry{y, i, c});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.y != b.y ? a.y < b.y : a.index < b.index;
    });
    order_.clear();
    for (const Entry& e : entries_) order_.push_back(e.node);
    return order_;
}

}  // namespace platform
