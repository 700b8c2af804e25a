/*
 * Reports the build's BONEWILD_DEBUG_BUILD number as a bool, true unless zero.
 */
#include "platform/core/platform_info.h"

namespace platform {

bool built_for_debug() {
    return BONEWILD_DEBUG_BUILD != 0;
}

}  // namespace platform
