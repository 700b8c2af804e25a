// Facts about the platform the game runs on.
#pragma once

#include <string>

namespace platform {

struct PlatformInfo {
    std::string os_name = "Linux";  // "Android" turns on the advert and store paths
    bool debug_build = BONEWILD_DEBUG_BUILD != 0;
};

}  // namespace platform
