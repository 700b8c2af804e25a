#include "platform/core/options.h"

#include <charconv>

namespace platform {
namespace {

template <class T>
bool parse_int(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parse_clock(const std::string& s, ClockTime& t) {
    int h, m, sec;
    char a, b;
    if (std::sscanf(s.c_str(), "%d%c%d%c%d", &h, &a, &m, &b, &sec) != 5 || a != ':' || b != ':')
        return false;
    if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return false;
    t = {h, m, sec};
    return true;
}

}  // namespace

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
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --contact-sheet FILE  write the artwork review sheet and exit\n"
           "  --help                this text\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return std::nullopt;
            if (!parse_int(v, n) || n < 0)
                return error = "--frames needs a whole number >= 0", std::nullopt;
            o.frames = n;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--seed") {
            std::uint64_t n;
            if (!value(v)) return std::nullopt;
            if (!parse_int(v, n)) return error = "--seed needs a whole number >= 0", std::nullopt;
            o.seed = n;
        } else if (a == "--clock") {
            ClockTime t;
            if (!value(v)) return std::nullopt;
            if (!parse_clock(v, t)) return error = "--clock needs HH:MM:SS", std::nullopt;
            o.clock = t;
        } else if (a == "--ads-fail") {
            long n;
            if (!value(v)) return std::nullopt;
            if (!parse_int(v, n)) return error = "--ads-fail needs a whole number", std::nullopt;
            o.ads_fail = n;
        } else if (a == "--data-dir" || a == "--lang" || a == "--platform" || a == "--script" ||
                   a == "--screenshot" || a == "--contact-sheet") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return error = a + " needs a non-empty value", std::nullopt;
            if (a == "--data-dir") o.data_dir = v;
            if (a == "--lang") o.lang = v;
            if (a == "--platform") o.platform = v;
            if (a == "--script") o.script = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--contact-sheet") o.contact_sheet = v;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace platform
