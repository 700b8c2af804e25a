// Command-line options of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.h"

namespace platform {

struct Options {
    bool headless = false;
    std::optional<long> frames;                // --frames N: stop after N frames
    std::string scene;                         // --scene NAME: first screen (default: the game's)
    std::optional<std::uint64_t> seed;         // --seed N: reproducible run
    std::optional<std::string> data_dir;       // --data-dir DIR (else BONEWILD_DATA_DIR, XDG)
    std::optional<std::string> lang;           // --lang CODE
    std::optional<std::string> platform;       // --platform NAME
    std::optional<ClockTime> clock;            // --clock HH:MM:SS (seeded runs)
    std::optional<int> ads_fail;               // --ads-fail CODE: simulated adverts fail to load
    std::optional<std::string> script;         // --script FILE
    std::optional<std::string> record;         // --record FILE: the session as a script
    std::optional<std::string> screenshot;     // --screenshot FILE: after the last frame
    std::optional<std::string> contact_sheet;  // --contact-sheet FILE
    std::optional<std::string> overview;       // --overview FILE: the whole first screen
    bool autoplay = false;                     // --autoplay: the game plays itself
    bool soak_check = false;  // --soak-check: check the invariants every simulated minute
    std::optional<std::string> balance_report;  // --balance-report DIR: autoplay's figures
    // --no-fsync: saves wait for no disk (seeded headless runs only: soak and balance)
    bool no_fsync = false;
    // --check-data: check every layout, blueprint and world of the asset folder, then exit
    bool check_data = false;
    bool help = false;
    bool version = false;  // --version
    // Not from the command line: tests keep the log in memory and off stderr.
    bool capture_log = false;
};

// Parses argv; on an error (a bad value, an option without the one it needs) returns nothing
// and sets `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
// The options, then the keys and controller buttons.
std::string usage();
// What the options given will not do, to warn of: a --clock in a run without a seed.
std::vector<std::string> option_warnings(const Options& o);

}  // namespace platform
