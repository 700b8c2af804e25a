// The node tree: every element of a screen is a node with a name and ordered children.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/input.h"
#include "platform/core/vec2.h"

namespace platform {

class Tree;
class Context;
class Canvas;

// Whether a node stands still while the tree is paused. Inherit takes the parent's mode;
// the root stops.
enum class PauseMode { Inherit, Stop, Process };

class Node {
  public:
    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Node* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Index among the parent's children, or -1 without a parent.
    int index_in_parent() const;

    // Finds a node by a relative path such as "Things/Player", "../HUD" or "." ; null if none.
    Node* find(std::string_view path) const;
    template <class T>
    T* find_as(std::string_view path) const {
        return dynamic_cast<T*>(find(path));
    }
    // First direct child with that name.
    Node* find_child(std::string_view name) const;

    // Adds a child. Outside the running tree it is attached at once; inside, it joins at the
    // end of the current frame. Returns the child (owned by the tree from now on).
    Node* add_child(std::unique_ptr<Node> child);
    template <class T, class... A>
    T* add_new(A&&... args) {
        return static_cast<T*>(add_child(std::make_unique<T>(std::forward<A>(args)...)));
    }

    // Asks for this node and its subtree to leave and be freed at the end of the frame.
    // Asking again does nothing.
    void queue_free();
    bool is_queued_for_free() const { return queued_free_; }

    // The running tree this node is in, or null.
    Tree* tree() const { return tree_; }
    bool in_tree() const { return tree_ != nullptr; }
    Context& context() const;  // only while in the tree

    void set_pause_mode(PauseMode m) { pause_mode_ = m; }
    PauseMode pause_mode() const { return pause_mode_; }
    // Whether the node runs now (false while the tree is paused and the node stops on pause).
    bool can_process() const;

    // Position relative to the parent, and in the coordinates of the root.
    Vec2 position() const { return position_; }
    void set_position(Vec2 p) {
        position_ = p;
        // Whoever keeps copies of positions (the physics space) hears of a node that may carry
        // them: one that asked to be watched, or one with children.
        if (tree_ && (watched_ || !children_.empty())) [[unlikely]]
            moved();
    }
    Vec2 global_position() const;
    void set_global_position(Vec2 p);

    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    // Visible and every ancestor visible.
    bool visible_in_tree() const;

    // Opt in to the per-frame, physics-step and input calls.
    void set_process(bool on);
    void set_physics_process(bool on);
    void set_process_input(bool on);

    std::weak_ptr<Anchor> anchor() const { return anchor_; }

  protected:
    // Runs once when the node joins the running tree, after its children's start.
    virtual void ready() {}
    // Per frame with the frame's real dt, while the node can process.
    virtual void update(double /*dt*/) {}
    // Per fixed physics step, while the node can process.
    virtual void physics_update(double /*dt*/) {}
    // An input event (a touch, an action, a held direction); return true when handled, so
    // that no node further down gets it.
    virtual bool input(const InputEvent& /*ev*/) { return false; }

  public:
    // Draws this node alone (children are drawn by the renderer's walk), in the canvas's
    // current transform at the node's global position.
    virtual void draw(Canvas& /*canvas*/) {}

  protected:
    // Tells the tree's physics steppers of every set_position of this node (bodies, areas).
    void watch_position() { watched_ = true; }
    // Sets the position without telling anyone: for the physics space moving its own bodies.
    void set_position_unwatched(Vec2 p) { position_ = p; }

    // Hooks for runtime parts (timers, bodies) that register with the tree. Called parent
    // first on entering, children first on leaving.
    virtual void entered_tree() {}
    virtual void exiting_tree() {}

  private:
    friend class Tree;

    void enter(Tree* tree);  // pre-order: registration
    void run_ready();        // post-order: start hooks (ready)
    void exit();             // post-order: unregistration
    void clear_anchors();    // the subtree's handles read empty from now on

    void moved();

    // What walks up the tree (global_position, can_process) comes first: one cache line.
    Node* parent_ = nullptr;
    Vec2 position_;
    Tree* tree_ = nullptr;
    PauseMode pause_mode_ = PauseMode::Inherit;
    bool watched_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::string name_;
    std::shared_ptr<Anchor> anchor_;
    bool visible_ = true;
    bool queued_free_ = false;
    bool started_ = false;
    bool wants_process_ = false;
    bool wants_physics_ = false;
    bool wants_input_ = false;
    int process_slot_ = -1;
    int physics_slot_ = -1;
};

template <class T>
Handle<T>::Handle(T* node) {
    if (node) anchor_ = static_cast<const Node*>(node)->anchor();
}

}  // namespace platform
