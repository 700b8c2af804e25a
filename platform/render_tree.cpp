/*
 * Draws a node tree depth first, each parent before its children. The transform travels down as an
 * argument and is set again before each node draws, so one branch cannot disturb the next. A
 * DrawGroup itself draws in the outer transform; only its children get the inner one.
 */
#include "platform/render_tree.h"

#include "platform/context.h"
#include "platform/node.h"

namespace platform {

void TreeRenderer::draw(Node& root, Canvas& canvas) {
    walk(root, canvas, Transform{}, 0);
    canvas.set_transform({});
}

void TreeRenderer::walk(Node& node, Canvas& canvas, const Transform& t, std::size_t depth) {
    if (!node.visible() || node.is_queued_for_free()) return;
    canvas.set_transform(t);
    node.draw(canvas);
    if (node.child_count() == 0) return;

    Transform inner = t;
    const auto* group = dynamic_cast<const DrawGroup*>(&node);
    if (group) inner = group->child_transform(t);
    if (group && group->reorders_children()) {
        if (order_.size() <= depth) order_.resize(depth + 1);
        // Taken out while its children are walked: deeper levels use their own lists.
        std::vector<Node*> list = std::move(order_[depth]);
        list.clear();
        group->draw_order(list);
        for (Node* child : list)
            if (child) walk(*child, canvas, inner, depth + 1);
        // Indexed afresh, because a deeper level may have resized order_ meanwhile; handing the
        // list back keeps its capacity for the next walk.
        order_[depth] = std::move(list);
        return;
    }
    for (std::size_t i = 0; i < node.child_count(); ++i)
        walk(*node.child(i), canvas, inner, depth + 1);
}

void TreeRenderer::draw_frame(Context& ctx, Canvas& canvas) {
    canvas.clear(Color{0, 0, 0, 255});
    draw(ctx.tree().root(), canvas);
}

}  // namespace platform
