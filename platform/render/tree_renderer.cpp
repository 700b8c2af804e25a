#include "platform/render/tree_renderer.h"

#include "platform/core/node.h"
#include "platform/render/screen_layer.h"
#include "platform/render/see_through.h"
#include "platform/render/ysort.h"

namespace platform {

void TreeRenderer::draw(Node& root, Canvas& canvas, const Transform& world) {
    SeeThroughCanvas see_through(canvas);
    set_ = false;
    walk(root, see_through, world);
    see_through.finish();
    canvas.set_transform({});
}

// The canvas hears of a transform only when it changes: a node's draw leaves it as it was.
void TreeRenderer::use(Canvas& canvas, const Transform& t) {
    if (set_ && t.offset == current_.offset && t.zoom == current_.zoom) return;
    canvas.set_transform(t);
    current_ = t, set_ = true;
}

std::uint8_t TreeRenderer::kind(const Node& node) {
    const std::type_info* type = &typeid(node);
    for (std::size_t i = 0; i < known_count_; ++i)
        if (known_[i].type == type) return known_[i].kind;
    const std::uint8_t k = (dynamic_cast<const ScreenLayer*>(&node) ? kLayer : 0) |
                           (dynamic_cast<const YSort*>(&node) ? kSorted : 0);
    if (known_count_ < known_.size()) known_[known_count_++] = {type, k};
    return k;
}

void TreeRenderer::walk(Node& node, SeeThroughCanvas& canvas, const Transform& outer) {
    if (!node.visible() || node.is_queued_for_free()) return;
    // Most nodes are leaves (sprites, timers, areas): a leaf is neither a layer nor a sorted
    // container that matters here, so only nodes with children are asked what they are.
    if (node.child_count() == 0) {
        use(canvas, outer);
        node.draw(canvas);
        return;
    }
    const std::uint8_t k = kind(node);
    const auto* layer = (k & kLayer) ? static_cast<const ScreenLayer*>(&node) : nullptr;
    // The world's silhouettes go under the screen layers (the HUD covers them as it covers
    // the world).
    if (layer) canvas.finish();
    const Transform t = layer ? layer->transform() : outer;
    use(canvas, t);
    node.draw(canvas);
    if (k & kSorted) {
        for (Node* child : static_cast<YSort&>(node).draw_order())
            if (child) walk(*child, canvas, t);
        return;
    }
    for (std::size_t i = 0; i < node.child_count(); ++i) walk(*node.child(i), canvas, t);
}

}  // namespace platform
