// The world view: the camera through which a world is drawn and touched (translation and zoom,
// screen = world * zoom + offset). It shows its centre point in the middle of the screen: the
// followed target's position, else the view node's own global position, kept so that the
// visible part of the world stays inside the limits when they are set.
//
// For the renderer, each frame:
//   View* view = ctx.views().current();             // null: no view, world = screen
//   if (view) view->set_screen_size(canvas.logical_size());
//   canvas.set_transform(ctx.views().world_transform());
// then walk the tree; a ScreenLayer subtree is drawn with the layer's own transform instead
// (screen_layer.h). Touches arrive in screen coordinates; world code turns them into world
// points with ctx.views().screen_to_world(p), through the view in force at that moment.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/node.h"
#include "platform/render/canvas.h"

namespace platform {

class View : public Node {
  public:
    // The logical screen size assumed until the renderer reports the real one.
    static constexpr Vec2 kDefaultScreenSize{640, 360};

    explicit View(std::string name = "View") : Node(std::move(name)) {}

    // Magnification: 2 shows the world twice as large. Zero, negative or non-finite values are
    // refused (logged in the tree) and the zoom stays.
    void set_zoom(double zoom);
    double zoom() const { return zoom_; }

    // Follows a node: the middle of the screen is the target's global position. A freed target
    // leaves the view where the node itself stands.
    void set_target(Node* target) { target_ = Handle<Node>(target); }
    Node* target() const { return target_.get(); }

    // The world rectangle that the visible part must stay inside; when the screen shows more
    // than the rectangle on an axis, the rectangle is centred on that axis.
    void set_limits(const Rect& world_rect) { limits_ = world_rect; }
    void clear_limits() { limits_.reset(); }

    void set_screen_size(Vec2 size);
    Vec2 screen_size() const { return screen_size_; }

    // The world point in the middle of the screen now (following and limits applied).
    Vec2 center() const;
    // The transform in force now, read from the target's position at the moment of the call.
    Transform transform() const;
    Vec2 screen_to_world(Vec2 screen) const { return transform().inverse(screen); }
    Vec2 world_to_screen(Vec2 world) const { return transform().apply(world); }

    // Of the views in the tree that are current, the last one made current is in force.
    // A view is current from the start; set_current(true) brings it to the front again.
    void set_current(bool current);
    bool is_current() const { return current_; }

  protected:
    void entered_tree() final;
    void exiting_tree() final;

  private:
    double zoom_ = 1.0;
    Handle<Node> target_;
    std::optional<Rect> limits_;
    Vec2 screen_size_ = kDefaultScreenSize;
    bool current_ = true;
};

// The views of one tree (owned by the context): which one is in force.
class Views {
  public:
    // The view in force, or null when none is current.
    View* current() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The current view's transform, or the identity.
    Transform world_transform() const;
    // A screen point as a world point through the view in force now.
    Vec2 screen_to_world(Vec2 screen) const { return world_transform().inverse(screen); }

  private:
    friend class View;
    void push(View* v);
    void remove(View* v);
    std::vector<View*> stack_;
};

}  // namespace platform
