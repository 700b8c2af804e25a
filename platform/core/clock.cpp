/*
 * Splits the system's local time, or accumulated game seconds, into hour, minute and second.
 */
#include "platform/core/clock.h"

#include <cmath>
#include <ctime>

namespace platform {

ClockTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

ClockTime GameClock::now() const {
    // The margin keeps a sum just short of a whole second from reading one second early.
    long total = static_cast<long>(std::floor(seconds_ + 1e-9)) % 86400;
    if (total < 0) total += 86400;
    return {static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60),
            static_cast<int>(total % 60)};
}

}  // namespace platform
