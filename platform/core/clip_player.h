// The clip player: named clips with a length and a repeat flag, and a finished event at the
// end of every non-repeating clip. The renderer reads the current clip and its position.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/core/node.h"
#include "platform/core/signal.h"

namespace platform {

class ClipSchedule;

struct Clip {
    double length = 1.0;
    bool repeat = false;
};

class ClipPlayer : public Node {
  public:
    explicit ClipPlayer(std::string name = "AnimationPlayer") : Node(std::move(name)) {}

    void add_clip(const std::string& name, double length, bool repeat);
    bool has_clip(const std::string& name) const { return clips_.count(name) > 0; }
    const Clip* clip(const std::string& name) const;

    // Plays `name` from its beginning; playing the clip that is already playing continues it.
    // An unknown clip name is logged and ignored.
    void play(const std::string& name);
    // Stops; the next play starts from the beginning.
    void stop();
    bool is_playing() const { return playing_; }
    // The playing clip's name, empty when stopped.
    std::string current() const { return playing_ ? current_ : std::string(); }
    // The last clip played, even when it has ended (for the look of its last frame).
    const std::string& assigned() const { return current_; }
    double position() const;
    // Position as a fraction of the clip, for the renderer.
    double progress() const;

    Signal<const std::string&> finished;

    // `steps` frames of `dt` on a looping clip at `position` (what a frame's advance does),
    // exact to the bit; a cycle in the positions is skipped over.
    static double loop_steps(double position, double length, double dt, std::uint64_t steps);

  protected:
    void entered_tree() override;
    void exiting_tree() override;

  private:
    friend class ClipSchedule;
    enum class State : std::uint8_t { Out, Idle, Walked, Lazy, Left };
    void advance(double dt, bool steady);
    void catch_up() const;
    ClipSchedule* schedule() const;

    std::map<std::string, Clip> clips_;
    std::string current_;
    // current_'s entry in clips_ (whose entries stay put): no lookup by name every frame.
    const Clip* current_clip_ = nullptr;
    mutable double position_ = 0;
    bool playing_ = false;
    State state_ = State::Out;
    std::uint64_t seq_ = 0;  // join order in the tree
    // A lazy clip's position holds for this many steady frames; a clip that left the tree
    // lazy is caught up to `left_due_` when read.
    mutable std::uint64_t synced_ = 0;
    std::uint64_t left_due_ = 0;
    std::size_t lazy_index_ = 0;
};

}  // namespace platform
