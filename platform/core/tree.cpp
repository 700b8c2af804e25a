#include "platform/core/tree.h"

#include <algorithm>

#include "platform/core/clip_player.h"
#include "platform/core/context.h"
#include "platform/core/timer.h"

namespace platform {

Tree::Tree(Context& ctx) : ctx_(ctx), root_(std::make_unique<Node>("root")) {
    root_->set_pause_mode(PauseMode::Stop);
    root_->enter(this);
    root_->run_ready();
}

Tree::~Tree() {
    clear();
    root_->exit();
    root_->clear_anchors();
}

Node* Tree::add_service_node(std::unique_ptr<Node> node) {
    Node* raw = node.get();
    attach(root_.get(), std::move(node));
    return raw;
}

void Tree::register_screen(const std::string& name, ScreenFactory factory) {
    screens_[name] = std::move(factory);
}

bool Tree::has_screen(const std::string& name) const {
    auto it = screens_.find(name);
    return it != screens_.end() && it->second;
}

bool Tree::change_screen(const std::string& name) {
    if (!has_screen(name)) {
        ctx_.log().error("Unknown screen '" + name + "'; staying on '" + current_screen_name() +
                         "'");
        return false;
    }
    pending_screen_ = name;
    return true;
}

bool Tree::start_screen(const std::string& name) {
    if (!change_screen(name)) return false;
    apply_screen_switch();
    flush_pending();
    return screen_ != nullptr;
}

std::string Tree::current_screen_name() const {
    return screen_ ? screen_->name() : std::string();
}

void Tree::add_physics_stepper(PhysicsStepper* s) {
    steppers_.push_back(s);
}

void Tree::remove_physics_stepper(PhysicsStepper* s) {
    std::erase(steppers_, s);
}

void Tree::queue_add(Node* parent, std::unique_ptr<Node> node) {
    pending_.push_back(PendingOp{true, PendingAdd{Handle<Node>(parent), std::move(node)}, {}});
}

void Tree::queue_remove(Node* node) {
    pending_.push_back(PendingOp{false, {}, Handle<Node>(node)});
}

void Tree::attach(Node* parent, std::unique_ptr<Node> node) {
    Node* raw = node.get();
    ++joins_and_leaves_;
    raw->parent_ = parent;
    parent->children_.push_back(std::move(node));
    raw->enter(this);
    raw->run_ready();
}

void Tree::detach_and_free(Node* node) {
    if (!node || node == root_.get() || !node->parent_) return;
    ++joins_and_leaves_;
    node->exit();           // leave hooks run while every handle still reads the node
    node->clear_anchors();  // from here on, handles to the subtree read empty
    if (node == screen_) screen_ = nullptr;
    auto& siblings = node->parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& c) { return c.get() == node; });
    if (it == siblings.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
}

void Tree::flush_pending() {
    // Work requested while flushing (a start hook that adds a node) joins in this same flush.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        PendingOp op = std::move(pending_[i]);
        if (op.is_add) {
            Node* parent = op.add.parent.get();
            if (parent && parent->in_tree() && !parent->queued_free_ && op.add.node &&
                !op.add.node->queued_free_)
                attach(parent, std::move(op.add.node));
        } else if (Node* n = op.remove.get()) {
            detach_and_free(n);
        }
    }
    pending_.clear();
}

void Tree::apply_screen_switch() {
    if (pending_screen_.empty()) return;
    const std::string name = std::move(pending_screen_);
    pending_screen_.clear();
    std::unique_ptr<Node> next = screens_[name](ctx_);
    if (!next) {
        ctx_.log().error("Screen '" + name + "' could not be built; staying on '" +
                         current_screen_name() + "'");
        return;
    }
    next->set_name(name);
    if (screen_) detach_and_free(screen_);
    // The pause belongs to the screen that set it: a new screen starts running.
    paused_ = false;
    // The new screen is the current one before its start hooks run: they may ask for its name
    // (the HUD's world-name banner and kill counter do).
    screen_ = next.get();
    attach(root_.get(), std::move(next));
}

namespace {

// Whether `a` comes before `b` in a walk of the tree, parents first and siblings in order.
bool comes_before(const Node* a, const Node* b) {
    std::vector<const Node*> pa, pb;  // each from the root down to the node
    for (const Node* n = a; n; n = n->parent()) pa.push_back(n);
    for (const Node* n = b; n; n = n->parent()) pb.push_back(n);
    auto ia = pa.rbegin(), ib = pb.rbegin();
    while (ia != pa.rend() && ib != pb.rend() && *ia == *ib) ++ia, ++ib;
    if (ia == pa.rend()) return ib != pb.rend();  // a is b or an ancestor of b
    if (ib == pb.rend()) return false;            // b is an ancestor of a
    // Siblings under one parent: whichever its parent holds first.
    for (const auto& c : (*ia)->parent()->children()) {
        if (c.get() == *ia) return true;
        if (c.get() == *ib) return false;
    }
    return false;
}

}  // namespace

void Tree::listener_joined(Node* node) {
    // Subtrees join in tree order, so a newcomer usually belongs at the end.
    if (listeners_.empty() || comes_before(listeners_.back(), node)) {
        listeners_.push_back(node);
        return;
    }
    auto at = std::upper_bound(listeners_.begin(), listeners_.end(), node,
                               [](const Node* n, const Node* l) { return comes_before(n, l); });
    listeners_.insert(at, node);
}

void Tree::listener_left(Node* node) {
    auto it = std::find(listeners_.begin(), listeners_.end(), node);
    if (it != listeners_.end()) listeners_.erase(it);
}

void Tree::dispatch_input(const InputEvent& ev) {
    if (ev.kind == InputEvent::Kind::Move) held_move_ = ev.move;
    input_heard.emit(ev);
    // The listeners as the event finds them: one that joins or leaves while it is heard
    // changes the next event only.
    std::vector<Node*> order = std::move(hearing_);
    order.assign(listeners_.begin(), listeners_.end());
    // Last in tree order is drawn on top, so it hears the touch first.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->can_process() && (*it)->input(ev)) break;
    hearing_ = std::move(order);
}

void Tree::frame(double dt) {
    std::vector<InputEvent> events;
    events.swap(input_queue_);
    for (const auto& ev : events) dispatch_input(ev);

    physics_acc_ += dt;
    int steps = 0;
    while (physics_acc_ + 1e-12 >= kPhysicsStep && steps < kMaxPhysicsStepsPerFrame) {
        physics_.for_each([](Node& n) {
            if (n.can_process()) n.physics_update(kPhysicsStep);
        });
        for (std::size_t i = 0; i < steppers_.size(); ++i) steppers_[i]->physics_step(kPhysicsStep);
        physics_acc_ -= kPhysicsStep;
        ++steps;
    }
    // After a long stall, drop the backlog instead of spiralling.
    if (physics_acc_ >= kPhysicsStep) physics_acc_ = 0;

    timers_.advance(dt, paused_);
    clips_.advance(dt, paused_);
    process_.for_each([dt](Node& n) {
        if (n.can_process()) n.update(dt);
    });

    flush_pending();
    apply_screen_switch();
    flush_pending();

    if (draw_hook_) draw_hook_(*root_);
    time_ += dt;
    ++frames_;
    for (auto& h : frame_hooks_) h(dt);
}

void Tree::clear() {
    pending_screen_.clear();
    if (screen_) detach_and_free(screen_);
    while (!root_->children_.empty()) detach_and_free(root_->children_.back().get());
    pending_.clear();
}

}  // namespace platform
