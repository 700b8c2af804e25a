// The soak run's watch (`--soak-check`): every simulated minute it checks what must hold in any
// state of the game, and on the first breach logs the seed, the minute and what broke, and
// marks the run failed (the program then exits non-zero).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "globals/user_data.h"
#include "platform/core/node.h"

namespace bonewild {

// What one check found wrong, or nothing: the record, and the things of the current screen
// when it is a world. Hit points below 0 are no breach from the hero's death to the end of the
// game-over screen; a living hero at 0 or below is one.
std::optional<std::string> broken_invariant(platform::Node* screen, const UserData& d);

class SoakCheck : public platform::Node {
  public:
    static constexpr double kPeriod = 60.0;
    // A world's things: one creature and one pickup every 4 s, each pickup gone after 30 s,
    // kings, friends and missiles; far more than a visit can hold is a leak.
    static constexpr std::size_t kMaxThings = 2000;
    // A thing may stand this far outside the playable rectangle (drops scatter around a foe
    // at the edge).
    static constexpr double kBoundsMargin = 64.0;
    // Growth of the resident memory over the first minute's that counts as unbounded.
    static constexpr std::int64_t kMaxGrowthBytes = 768ll << 20;

    SoakCheck();

    bool failed() const { return failed_; }
    std::int64_t minutes() const { return minutes_; }
    std::size_t peak_things() const { return peak_things_; }
    std::int64_t peak_memory() const { return peak_memory_; }
    // The last check, at the end of the run (a run shorter than a minute gets this one only).
    void finish();
    // One line about the run, for the end of a soak.
    std::string summary() const;

  protected:
    void update(double dt) override;

  private:
    void check();

    double time_ = 0.0;
    double checked_at_ = 0.0;
    std::int64_t minutes_ = 0;
    std::int64_t checks_ = 0;
    bool failed_ = false;
    std::size_t peak_things_ = 0;
    std::int64_t first_memory_ = -1;
    std::int64_t peak_memory_ = 0;
};

}  // namespace bonewild
