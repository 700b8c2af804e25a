// The combat record every fighter carries, filled from the stat tables.
#pragma once

#include <cstdint>

namespace bonewild {

struct CombatParams {
    std::int64_t age = 0;     // seconds lived
    std::int64_t hp = 0;      // current hit points
    std::int64_t attack = 0;  // hit points taken by one hit
    double attack_speed = 0;  // seconds between attacks
    double speed = 0;         // pixels per second
    std::int64_t xp = 0;      // experience given to the hero's side on death
    bool operator==(const CombatParams&) const = default;
};

}  // namespace bonewild
