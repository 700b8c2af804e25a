// The balance report of an autoplay run (`--balance-report DIR`): BALANCE.md and its bar
// charts as PNG, drawn on the software canvas.
#pragma once

#include <cstdint>
#include <string>

#include "scenes/devtools/autoplay/Autoplay.h"

namespace platform {
class Log;
}

namespace bonewild {

// Writes DIR/BALANCE.md and DIR/balance/*.png; false (logged) when a file cannot be written.
bool write_balance_report(platform::Log& log, const AutoplayStats& stats, const std::string& dir,
                          std::uint64_t seed, double seconds);

}  // namespace bonewild
