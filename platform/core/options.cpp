/*
 * Turns the program's arguments into an Options value or an error message. parse_options() walks
 * the list once, taking a flag alone or together with the argument after it, and hands numbers and
 * times to strict parsers that accept a text only as a whole. Rules between options are checked
 * after the walk, so they hold in whichever order the options came. The list must begin with the
 * first option, because a program name in front would be refused as unknown. usage() and
 * option_warnings() only build text for the caller to show.
 */
#include "platform/core/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace platform {
namespace {

// An empty text is refused explicitly, because all_of over nothing is true.
bool all_digits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A plain decimal whole number: digits only (no sign, spaces, hexadecimal or trailing text),
// within T's range.
template <class T>
bool parse_count(std::string_view s, T& out) {
    // from_chars takes a leading minus for signed types, so the digit test comes first: "-5" stops
    // here. Leading zeros pass, so "007" gives 7.
    if (!all_digits(s)) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // A number too large for T sets ec and leaves out unchanged, so callers read it only after
    // true.
    return ec == std::errc() && p == s.data() + s.size();
}

// HH:MM:SS, each one or two digits and nothing else.
bool parse_clock(std::string_view s, ClockTime& t) {
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        // The first two parts end at a colon, the last at the end of the text. "9:30:00" gives 9,
        // 30 and 0; "09:30" fails on its second part for want of a colon; in "09:30:00:00" the
        // last part is "00:00", which is too long.
        const std::size_t colon = i < 2 ? s.find(':') : s.size();
        if (colon == std::string_view::npos) return false;
        const std::string_view part = s.substr(0, colon);
        if (part.size() > 2 || !parse_count(part, parts[i])) return false;
        s.remove_prefix(i < 2 ? colon + 1 : colon);
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
    // t is written only after the ranges pass, so a refused time such as 24:00:00 leaves it alone.
    t = {parts[0], parts[1], parts[2]};
    return true;
}

}  // namespace

// The text is kept by hand beside parse_options(): an option added to one has to be added to the
// other.
std::string usage() {
    return "Usage: bonewild [options]\n"
           "  --headless            run without a window\n"
           "  --frames N            stop after N frames\n"
           "  --scene NAME          start on the screen NAME\n"
           "  --seed N              seed every random generator (reproducible runs)\n"
           "  --clock HH:MM:SS      start time of the game clock in a seeded run\n"
           "  --data-dir DIR        where the save file lives\n"
           "  --lang CODE           language of the texts (en, es)\n"
           "  --platform NAME       pretend to run on NAME (for example Android)\n"
           "  --ads-fail CODE       simulated adverts fail to load with CODE\n"
           "  --script FILE         run scripted input from FILE\n"
           "  --record FILE         write the session's input to FILE as a script\n"
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --contact-sheet FILE  write the artwork review sheet and exit\n"
           "  --overview FILE       write a PNG of the whole world of --scene and exit\n"
           "  --autoplay            the game plays itself (a demo; seeded and headless: a test)\n"
           "  --soak-check          check the game's invariants every simulated minute (needs\n"
           "                        --data-dir: never on the player's own save)\n"
           "  --balance-report DIR  with --autoplay: write DIR/BALANCE.md and its charts at the "
           "end\n"
           "  --no-fsync            saves wait for no disk (seeded headless runs only: soak and\n"
           "                        balance runs)\n"
           "  --check-data          check every layout, blueprint and world, then exit\n"
           "  --version             the program's version\n"
           "  --help                this text\n"
           "Keys (keyboard; game controller):\n"
           "  arrows, W A S D; left stick, pad      in a world walk the hero, elsewhere move the "
           "focus\n"
           "  Enter, keypad Enter, Space; A         confirm: press the focused button\n"
           "  Escape, Backspace; B, Back            back: close the open popup; with none open,\n"
           "                                        the screen's Back, or a world's gate popup\n"
           "  P; Start                              in a world the pause menu, elsewhere back\n"
           "  Tab, Shift+Tab; right, left shoulder  next, previous button\n"
           "  F11                                   full screen on or off\n"
           "A left mouse press or a finger touch is a touch (in a world the hero walks there).\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value, whatever it looks like, and moves i past it so
        // that the loop does not read it as an option. That lets "--ads-fail -3" through, and also
        // means that "--scene --headless" names a scene "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Fresh for each argument; refuse() captures it by reference and so quotes what value()
        // stored.
        std::string v;
        // A value that is not what the option takes: the message quotes it.
        auto refuse = [&](const std::string& what) {
            error = a + " needs " + what + " (not \"" + v + "\")";
            return std::nullopt;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--soak-check") {
            o.soak_check = true;
        } else if (a == "--no-fsync") {
            o.no_fsync = true;
        } else if (a == "--check-data") {
            o.check_data = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return std::nullopt;
            if (!parse_count(v, n)) return refuse("a whole number of frames, 0 or more");
            o.frames = n;
        } else if (a == "--seed") {
            std::uint64_t n;
            if (!value(v)) return std::nullopt;
            if (!parse_count(v, n)) return refuse("a whole number from 0 to 18446744073709551615");
            // Seed 0 is kept as a seed like any other: the checks after the loop ask whether the
            // optional holds a value, not what the value is.
            o.seed = n;
        } else if (a == "--clock") {
            ClockTime t;
            if (!value(v)) return std::nullopt;
            if (!parse_clock(v, t)) return refuse("a time of day HH:MM:SS, such as 09:30:00");
            o.clock = t;
        } else if (a == "--ads-fail") {
            int n;
            if (!value(v)) return std::nullopt;
            // An error code may be negative; a '+', spaces or other text are not part of one.
            const std::string_view digits = v.starts_with('-') ? std::string_view(v).substr(1) : v;
            // The sign is cut off only for the digit test; the number is read from the whole of v,
            // so that -2147483648 fits an int. "-5" gives -5, while "+5", "-" and "--5" fail the
            // digit test.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (!all_digits(digits) || ec != std::errc() || p != v.data() + v.size())
                return refuse("a whole number from -2147483648 to 2147483647");
            o.ads_fail = n;
        } else if (a == "--scene" || a == "--data-dir" || a == "--lang" || a == "--platform" ||
                   a == "--script" || a == "--screenshot" || a == "--contact-sheet" ||
                   a == "--overview" || a == "--record" || a == "--balance-report") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return refuse("a non-empty value");
            // The list above decides that the option is known, and the tests here decide where its
            // value goes. A new text option needs both: listed without a test, its value would be
            // dropped silently. A repeated option keeps its last value.
            if (a == "--scene") o.scene = v;
            if (a == "--data-dir") o.data_dir = v;
            if (a == "--lang") o.lang = v;
            if (a == "--platform") o.platform = v;
            if (a == "--script") o.script = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--contact-sheet") o.contact_sheet = v;
            if (a == "--overview") o.overview = v;
            if (a == "--record") o.record = v;
            if (a == "--balance-report") o.balance_report = v;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // A report of the game playing itself needs the game to play itself.
    if (o.balance_report && !o.autoplay) {
        error = "--balance-report needs --autoplay (the report is of the game playing itself)";
        return std::nullopt;
    }
    // A soak plays hours on whatever save it finds: never on the player's own.
    if (o.soak_check && !o.data_dir) {
        error = "--soak-check needs --data-dir (a soak never plays on the player's own save)";
        return std::nullopt;
    }
    // A save that waits for no disk can be lost to a crash: never the player's game.
    if (o.no_fsync && !(o.headless && o.seed)) {
        error =
            "--no-fsync needs --headless and --seed (only a seeded simulation may risk its save "
            "to a crash; the game always waits for the disk)";
        return std::nullopt;
    }
    return o;
}

std::vector<std::string> option_warnings(const Options& o) {
    // Unlike the errors of parse_options(), a warning refuses nothing; an empty list means there
    // is nothing to say.
    std::vector<std::string> out;
    // A recorded session is seeded too (main gives it a seed).
    if (o.clock && !o.seed && !o.record)
        out.push_back(
            "--clock applies to seeded runs only (give --seed): this run keeps the real time of "
            "day");
    return out;
}

}  // namespace platform
