#include "platform/render/tree_renderer.h"

#include "platform/core/node.h"
#include "platform/render/screen_layer.h"
#include "platform/render/see_through.h"
#include "platform/render/ysort.h"

namespace platform {

void TreeRenderer::draw(Node& root, Canvas& canvas, const Transform& world) {
    SeeThroughCanvas see_through(canvas);
    walk(root, see_through, world);
    see_through.finish();
    canvas.set_transform({});
}

void TreeRenderer::walk(Node& node, SeeThroughCanvas& canvas, const Transform& outer) {
    if (!node.visible() || node.is_queued_for_free()) return;
    const auto* layer = dynamic_cast<const ScreenLayer*>(&node);
    // The world's silhouettes go under the screen layers (the HUD covers them as it covers
    // the world).
    if (layer) canvas.finish();
    const Transform t = layer ? layer->transform() : outer;
    canvas.set_transform(t);
    node.draw(canvas);
    if (node.child_count() == 0) return;
    if (auto* ysort = dynamic_cast<YSort*>(&node)) {
        for (Node* child : ysort->draw_order())
            if (child) walk(*child, canvas, t);
        return;
    }
    for (std::size_t i = 0; i < node.child_count(); ++i) walk(*node.child(i), canvas, t);
}

}  // namespace platform
