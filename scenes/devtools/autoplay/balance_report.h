// The balance report of autoplay runs (`--autoplay --balance-report DIR`): every run adds its
// line to DIR/balance/runs.jsonl (balance_run.h), and the report is drawn again from all the
// lines there: DIR/BALANCE.md, with distributions over the runs, and its charts in
// DIR/balance/*.png. A run of no game time adds no line, so such a run only draws the report
// of the runs already recorded; scripts/balance plays many seeds apart and draws them so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/devtools/autoplay/Autoplay.h"
#include "scenes/devtools/autoplay/balance_run.h"

namespace platform {
class Log;
}

namespace bonewild {

// Adds the run and writes the report; false (logged) when a file cannot be read or written.
// Lines of runs.jsonl that are no run record are logged and left out.
bool write_balance_report(platform::Log& log, const AutoplayStats& stats, const std::string& dir,
                          std::uint64_t seed, double seconds);

// Writes DIR/BALANCE.md and DIR/balance/*.png from these runs.
bool write_balance_summary(platform::Log& log, const std::vector<BalanceRun>& runs,
                           const std::string& dir);

}  // namespace bonewild
