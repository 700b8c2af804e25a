// Which clip players the frame advances. A looping clip fires no event, so while frames are
// steady (running, exactly the fixed step long) it is not stepped each frame: it counts the
// steady frames it has missed and replays their steps, in the same arithmetic, when someone
// reads it (the drawing, a HUD tint) or when it changes. Only the clips that can end (and any
// clip during a pause or an uneven frame) are walked, in the order they joined the tree.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class ClipPlayer;

class ClipSchedule {
  public:
    // One frame's clip step: every walked clip in join order, as a frame always did.
    void advance(double dt, bool paused);

  private:
    friend class ClipPlayer;
    void join(ClipPlayer& c);
    void leave(ClipPlayer& c);
    // The clip may have something to do (it plays): walk it from now on.
    void wake(ClipPlayer& c);
    void drop_walked(ClipPlayer& c);
    void make_lazy(ClipPlayer& c);
    void drop_lazy(ClipPlayer& c);
    // Steady frames whose step `c` would have had by now.
    std::uint64_t steps_due(const ClipPlayer& c) const;
    // Every lazy clip caught up and walked again (before a pause or an uneven frame).
    void wake_all();
    // The walked list is kept in join order; the walk finds its place again by join number.
    static std::vector<ClipPlayer*>::iterator first_after(std::vector<ClipPlayer*>& v,
                                                          std::uint64_t seq);

    std::vector<ClipPlayer*> walked_;  // by join order
    std::vector<ClipPlayer*> lazy_;
    std::uint64_t next_seq_ = 1;
    std::uint64_t steady_frames_ = 0;
    bool walking_steady_ = false;
    std::uint64_t cursor_ = 0;  // join number of the clip being stepped in this walk
};

}  // namespace platform
