// Healing: every gain of hit points in the game (the heart pickup, regeneration, the heart
// missile) goes through here, so that a gain never lowers them. A record read back from a file
// may hold more than max_hp; capping at max_hp alone would then take hit points away.
#pragma once

#include <algorithm>
#include <cstdint>

#include "globals/user_data.h"

namespace bonewild {

// The hit points after gaining `gain`: raised at most to `max_hp`, never lowered.
inline std::int64_t healed(std::int64_t hp, std::int64_t gain, std::int64_t max_hp) {
    return std::max(hp, std::min(saturating_add(hp, gain), max_hp));
}

}  // namespace bonewild
