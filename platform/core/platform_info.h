// Facts about the platform the game runs on.
#pragma once

#include <string>

namespace platform {

// Whether this program was built as a debug build (CMake's Debug configuration); every other
// build is a release build.
bool built_for_debug();

struct PlatformInfo {
    std::string os_name = "Linux";  // "Android" turns on the advert and store paths
    bool debug_build = built_for_debug();
};

}  // namespace platform
