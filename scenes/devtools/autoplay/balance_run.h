// One autoplay run as the balance report keeps it: a line of JSON per run in
// DIR/balance/runs.jsonl, so that runs played by separate processes can be drawn together.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenes/devtools/autoplay/Autoplay.h"

namespace bonewild {

struct BalanceRun {
    std::uint64_t seed = 0;
    double seconds = 0;  // of game time
    AutoplayStats stats;
};

std::string encode_balance_run(const BalanceRun& run);
// The run of one line, or none (with the reason in `why`) when the line is no such record.
std::optional<BalanceRun> decode_balance_run(const std::string& line, std::string& why);

// The value at share q (0 to 1) of the values, by linear interpolation between the sorted
// values; 0 for none.
double quantile(std::vector<double> values, double q);

}  // namespace bonewild
