// The wall clock: local hour, minute and second. A seeded run uses game time instead.
#pragma once

namespace platform {

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual ClockTime now() const = 0;
    // Game time passing; only a game-time clock moves with it.
    virtual void advance(double /*seconds*/) {}
};

class SystemClock : public Clock {
  public:
    ClockTime now() const override;
};

// Starts at a given time and advances with game time, so that a seeded run repeats.
class GameClock : public Clock {
  public:
    explicit GameClock(ClockTime start = {}) { set(start); }
    void set(ClockTime t) { seconds_ = t.hour * 3600.0 + t.minute * 60.0 + t.second; }
    ClockTime now() const override;
    void advance(double seconds) override { seconds_ += seconds; }

  private:
    double seconds_ = 0;
};

}  // namespace platform
