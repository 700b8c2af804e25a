// Which timers the frame looks at. While frames are steady (running, exactly the fixed step
// long) a running timer is not ticked each frame: its ticks are counted ahead, in the same
// arithmetic, to the frame at which it fires, and it waits in a queue by that frame. A frame
// touches only the timers due in it and those still ticked (just started, or in a pause or an
// uneven frame, where every running timer is ticked as before); all in the order they joined
// the tree, as the frame always fired them.
#pragma once

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

namespace platform {

class Timer;

class TimerQueue {
  public:
    void advance(double dt, bool paused);
    // Timers waiting by due frame, and timers ticked every frame (for tests and benches).
    std::size_t queued() const { return queue_.size(); }
    std::size_t ticked() const { return ticked_.size(); }

  private:
    friend class Timer;
    // A timer's queue entry: the steady frame at which it is due, then join order.
    using Entry = std::tuple<std::uint64_t, std::uint64_t, Timer*>;

    void join(Timer& t);
    void leave(Timer& t);
    // Ticked from the next walk on (started, restarted).
    void tick_from_now(Timer& t);
    void drop(Timer& t);
    // After its tick in a steady frame: counted ahead and queued.
    void enqueue(Timer& t);
    std::uint64_t ticks_due(const Timer& t) const;
    void untick_all();
    static std::vector<Timer*>::iterator first_after(std::vector<Timer*>& v, std::uint64_t seq);

    std::vector<Timer*> ticked_;  // by join order
    std::set<Entry> queue_;
    std::uint64_t next_seq_ = 1;
    std::uint64_t steady_frames_ = 0;
    bool walking_steady_ = false;
    std::uint64_t cursor_ = 0;
};

}  // namespace platform
