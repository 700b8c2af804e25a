// The running tree and its frame loop: input, physics steps, timers, clip ends, per-frame
// updates, end-of-frame adds and removes, the screen switch, drawing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clip_schedule.h"
#include "platform/core/input.h"
#include "platform/core/node.h"
#include "platform/core/signal.h"
#include "platform/core/slot_list.h"
#include "platform/core/timer_queue.h"

namespace platform {

class Context;
class Timer;
class ClipPlayer;

// Something advanced once per fixed physics step after the nodes' physics updates, such as
// the collision layer.
class PhysicsStepper {
  public:
    virtual ~PhysicsStepper() = default;
    virtual void physics_step(double dt) = 0;
    // A node that asked to be watched, or one with children, was placed with set_position.
    virtual void node_moved(Node& /*node*/) {}
};

class Tree {
  public:
    static constexpr double kPhysicsStep = 1.0 / 60.0;
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    using ScreenFactory = std::function<std::unique_ptr<Node>(Context&)>;

    explicit Tree(Context& ctx);
    ~Tree();

    Context& context() const { return ctx_; }
    Node& root() { return *root_; }

    // Services that live for the whole run hang off the root, outside every screen.
    Node* add_service_node(std::unique_ptr<Node> node);

    // Screens are made by name; a switch replaces the current screen whole at frame end. An
    // empty factory withdraws the name.
    void register_screen(const std::string& name, ScreenFactory factory);
    bool has_screen(const std::string& name) const;
    // Requests a switch; an unknown name logs an error and keeps the current screen. The new
    // screen starts unpaused.
    bool change_screen(const std::string& name);
    // Sets the first screen at once (before the first frame).
    bool start_screen(const std::string& name);
    // The current screen: a new one is current from the moment it joins, before its start
    // hooks run.
    Node* current_screen() const { return screen_; }
    std::string current_screen_name() const;

    bool paused() const { return paused_; }
    void set_paused(bool p) { paused_ = p; }

    void push_input(const InputEvent& ev) { input_queue_.push_back(ev); }
    // The direction the player holds now: the last Move event heard (zero before any). Kept
    // whoever hears the event, so that a paused screen's walker finds it as it is.
    Vec2 held_move() const { return held_move_; }
    // Raised for every input event as the frame delivers it, before any node hears it (time()
    // is still the frame's start then): a recorder writes it down, the focus notices touches.
    Signal<const InputEvent&> input_heard;

    // One frame with the given real time step.
    void frame(double dt);
    double time() const { return time_; }
    std::uint64_t frame_count() const { return frames_; }

    // The running timers by due frame (tests and benches read how many wait there).
    const TimerQueue& timer_queue() const { return timers_; }
    // The nodes that hear input, in tree order (parents before children, siblings in order):
    // kept as they join and leave, so that an event does not walk the whole tree.
    const std::vector<Node*>& input_listeners() const { return listeners_; }
    // Counts every subtree that joined or left the tree: while it stands still, the same nodes
    // stand in the same places (a walker's list of what it found under a node still holds).
    std::uint64_t joins_and_leaves() const { return joins_and_leaves_; }

    void add_physics_stepper(PhysicsStepper* s);
    void remove_physics_stepper(PhysicsStepper* s);
    void node_moved(Node& n) {
        for (PhysicsStepper* s : steppers_) s->node_moved(n);
    }
    void set_draw_hook(std::function<void(Node& root)> hook) { draw_hook_ = std::move(hook); }
    // Called at the end of every frame with its dt (game-time clocks, simulated services).
    void add_frame_hook(std::function<void(double dt)> hook) {
        frame_hooks_.push_back(std::move(hook));
    }

    // Frees the current screen and every service node now (at shutdown).
    void clear();

  private:
    friend class Node;
    friend class Timer;
    friend class ClipPlayer;

    struct PendingAdd {
        Handle<Node> parent;
        std::unique_ptr<Node> node;
    };
    struct PendingOp {
        bool is_add;
        PendingAdd add;
        Handle<Node> remove;
    };

    void queue_add(Node* parent, std::unique_ptr<Node> node);
    void queue_remove(Node* node);
    void attach(Node* parent, std::unique_ptr<Node> node);
    void detach_and_free(Node* node);
    void flush_pending();
    void apply_screen_switch();
    void dispatch_input(const InputEvent& ev);
    void listener_joined(Node* node);
    void listener_left(Node* node);

    Context& ctx_;
    std::unique_ptr<Node> root_;
    Node* screen_ = nullptr;
    std::map<std::string, ScreenFactory> screens_;
    std::string pending_screen_;
    bool paused_ = false;
    double time_ = 0;
    double physics_acc_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t joins_and_leaves_ = 0;

    std::vector<InputEvent> input_queue_;
    Vec2 held_move_;
    std::vector<PendingOp> pending_;
    SlotList<Node> process_;
    SlotList<Node> physics_;
    std::vector<Node*> listeners_;
    std::vector<Node*> hearing_;  // one event's listeners, reused from event to event
    TimerQueue timers_;
    ClipSchedule clips_;
    std::vector<PhysicsStepper*> steppers_;
    std::function<void(Node&)> draw_hook_;
    std::vector<std::function<void(double)>> frame_hooks_;
};

}  // namespace platform
