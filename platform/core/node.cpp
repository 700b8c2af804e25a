/*
 * Carries out the life of a node: construction, attachment to a parent, entering and leaving a
 * running tree, and release. A parent owns its children, while the pointers back to the parent and
 * the tree are plain ones. Whether the tree pointer is set decides how a change takes effect:
 * outside a tree it only alters the node, inside one the tree is told or given the work to queue.
 * On entering, registration runs parent first and the start hooks children first.
 */
#include "platform/core/node.h"

#include "platform/core/tree.h"

namespace platform {

std::weak_ptr<Anchor> anchor_of(Node* node) {
    return node ? node->anchor() : std::weak_ptr<Anchor>{};
}

Node::Node(std::string name) : name_(std::move(name)), anchor_(std::make_shared<Anchor>()) {
    anchor_->node = this;
}

Node::~Node() {
    // Children go first, so that handles to them are empty before this node's are.
    children_.clear();
    // The anchor may already be gone here, dropped by clear_anchors.
    if (anchor_) anchor_->node = nullptr;
}

int Node::index_in_parent() const {
    if (!parent_) return -1;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
}

Node* Node::find_child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Takes one part at a time: "../HUD" steps to the parent, then to its child HUD. An empty path
// gives this node, empty parts are skipped, and going above the root gives null.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        cur = part == ".." ? cur->parent_ : cur->find_child(part);
    }
    return const_cast<Node*>(cur);
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    // Kept before the move below empties `child`.
    Node* raw = child.get();
    if (!raw) return nullptr;
    if (tree_)
        tree_->queue_add(this, std::move(child));
    else {
        raw->parent_ = this;
        children_.push_back(std::move(child));
    }
    return raw;
}

void Node::queue_free() {
    if (queued_free_) return;
    queued_free_ = true;
    if (tree_) tree_->queue_remove(this);
}

Context& Node::context() const {
    return tree_->context();
}

bool Node::can_process() const {
    if (!tree_ || !tree_->paused()) return true;
    // The nearest node with a mode other than Inherit decides, this one included: an inheriting
    // node under a Process parent runs even if the grandparent is set to Stop.
    for (const Node* n = this; n; n = n->parent_) {
        if (n->pause_mode_ == PauseMode::Process) return true;
        if (n->pause_mode_ == PauseMode::Stop) return false;
    }
    return false;
}

// Positions simply add up: a node at (2, 1) under a root at (10, 5) is at (12, 6).
Vec2 Node::global_position() const {
    Vec2 p = position_;
    for (const Node* n = parent_; n; n = n->parent_) p += n->position_;
    return p;
}

void Node::set_global_position(Vec2 p) {
    // Goes through set_position so that a watched node's move is still reported.
    set_position(parent_ ? p - parent_->global_position() : p);
}

void Node::moved() {
    tree_->node_moved(*this);
}

bool Node::visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::set_process(bool on) {
    if (wants_process_ == on) return;
    // The wish is remembered outside a tree too; enter reads it to register the node later.
    wants_process_ = on;
    if (!tree_) return;
    if (on)
        tree_->process_.add(this, process_slot_);
    else
        tree_->process_.remove(process_slot_);
}

void Node::set_physics_process(bool on) {
    if (wants_physics_ == on) return;
    wants_physics_ = on;
    if (!tree_) return;
    if (on)
        tree_->physics_.add(this, physics_slot_);
    else
        tree_->physics_.remove(physics_slot_);
}

void Node::set_process_input(bool on) {
    if (wants_input_ == on) return;
    wants_input_ = on;
    if (!tree_) return;
    if (on)
        tree_->listener_joined(this);
    else
        tree_->listener_left(this);
}

void Node::enter(Tree* tree) {
    // Set before the hook runs, so that entered_tree can already reach the tree and its context.
    tree_ = tree;
    if (wants_process_) tree->process_.add(this, process_slot_);
    if (wants_physics_) tree->physics_.add(this, physics_slot_);
    if (wants_input_) tree->listener_joined(this);
    entered_tree();
    // Children may be added by a parent's entered_tree hook; walk by index.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->enter(tree);
}

void Node::run_ready() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->run_ready();
    if (!started_) {
        // Marked before the call and not cleared on exit, so ready does not run again if the node
        // joins a tree a second time.
        started_ = true;
        ready();
    }
}

void Node::exit() {
    // Children leave last to first, each before its parent, and the tree pointer stays set until
    // this node's own hook and unregistration are done.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->exit();
    exiting_tree();
    if (tree_) {
        tree_->process_.remove(process_slot_);
        tree_->physics_.remove(physics_slot_);
        if (wants_input_) tree_->listener_left(this);
    }
    tree_ = nullptr;
}

void Node::clear_anchors() {
    for (auto& c : children_) c->clear_anchors();
    if (anchor_) anchor_->node = nullptr;
    // From here on a handle newly made to this node is empty as well, because there is no anchor
    // left to share.
    anchor_.reset();
}

}  // namespace platform
