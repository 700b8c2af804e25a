// Arbitrary bytes as a script file: parsing never crashes or misbehaves; a refusal names the
// source and a line of the text; an accepted script keeps its promises (times in order,
// finite and within the bound, touch points on the screen, spawn points within their bound,
// held directions within -1 to 1, one word per path, file name or type)
// and reads back the same from the text that writes it out again.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/render/canvas_viewport.h"
#include "platform/ui/script_parse.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "script fuzzer: %s\n", what);
    std::abort();
}

// A '#' is refused only in first place: "a#b" is a word, "#a" is not. The empty string is none
// either.
bool is_word(const std::string& s) {
    return !s.empty() && s[0] != '#' && std::none_of(s.begin(), s.end(), [](char ch) {
        // Where char is signed, bytes from 0x80 up are negative, and std::isspace is undefined for
        // those.
        const auto u = static_cast<unsigned char>(ch);
        return std::isspace(u) || u < 0x20 || u == 0x7f;
    });
}

// Shortest fixed-point digits that read back as the same number: a plain decimal.
std::string plain(double v) {
    // Fixed notation can be long: the smallest double, 5e-324, takes 326 characters, so a buffer
    // of the usual few dozen would fail the check below.
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    check(ec == std::errc(), "a time or point does not print");
    // to_chars writes no terminating null, so the length has to come from `end`.
    return std::string(buf, end);
}

// The inverse of parse_script for one command, without the line break. A touch at 1.5 seconds on
// (100, 40) becomes "at 1.5 touch 100 40". Each kind writes just the fields it uses, so a new kind
// needs a case here and one in the switch of the entry point.
std::string text_of(const platform::ScriptCommand& c) {
    using Kind = platform::ScriptCommand::Kind;
    std::string line = "at " + plain(c.at) + " ";
    switch (c.kind) {
        case Kind::Press:
            return line + "press " + c.arg;
        case Kind::Touch:
            return line + "touch " + plain(c.point.x) + " " + plain(c.point.y);
        case Kind::Screenshot:
            return line + "screenshot " + c.arg;
        case Kind::Dump:
            return line + "dump";
        case Kind::Quit:
            return line + "quit";
        case Kind::Spawn:
            return line + "spawn " + c.arg + " " + plain(c.point.x) + " " + plain(c.point.y);
        case Kind::Key:
            return line + "key " + std::string(platform::action_name(c.action));
        case Kind::Move:
            return line + "move " + plain(c.point.x) + " " + plain(c.point.y);
        case Kind::Setting:
            return line + "setting " + c.arg + " " + c.value;
    }
    // Reached only when `kind` holds a value outside the cases above, since each of them returns.
    check(false, "a command of no known kind");
    return line;
}

bool same(const platform::ScriptCommand& a, const platform::ScriptCommand& b) {
    return a.kind == b.kind && a.at == b.at && a.arg == b.arg && a.point == b.point &&
           a.action == b.action && a.value == b.value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using Kind = platform::ScriptCommand::Kind;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    // Counts the piece after the last line break as a line too: an empty text has 1 line, "a\n"
    // has 2. A refusal at the very end of the text therefore stays in range.
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::string error;
    auto script = platform::parse_script(text, "fuzz.txt", error);
    if (!script) {
        // "fuzz.txt:LINE: what", with LINE one of the text's lines.
        check(error.rfind("fuzz.txt:", 0) == 0, "a refusal does not name the source");
        // 9 is the length of "fuzz.txt:", which the check above has just proved to be there.
        const char* digits = error.c_str() + 9;
        char* end = nullptr;
        const long line = std::strtol(digits, &end, 10);
        // `end` equals `digits` when no number was read. A number too big for long comes back as
        // the largest long and fails the upper bound.
        check(end != digits && *end == ':' && line >= 1 && line <= lines,
              "a refusal does not name a line of the text");
        return 0;
    }
    check(script->source == "fuzz.txt", "the source is lost");
    double last = 0;
    // Lines count from 1, so 0 lets the first command pass. The strict comparison in the loop also
    // means that no two commands share a line, while equal times are allowed.
    int last_line = 0;
    std::string again;
    for (const auto& c : script->commands) {
        check(std::isfinite(c.at) && c.at >= 0 && c.at <= platform::kMaxScriptSeconds,
              "a time outside 0 to the bound");
        check(c.at >= last, "times go down");
        check(c.line > last_line && c.line <= lines, "lines out of order or past the text");
        last = c.at;
        last_line = c.line;
        switch (c.kind) {
            case Kind::Press:
            case Kind::Screenshot:
                check(is_word(c.arg), "a path or file name that is not one plain word");
                break;
            case Kind::Setting:
                check(is_word(c.arg) && is_word(c.value),
                      "a setting's name or value that is not one plain word");
                break;
            case Kind::Spawn:
                check(is_word(c.arg), "a type that is not one plain word");
                // Any comparison with NaN is false, so this refuses NaN as well as points that are
                // too far out; the move and touch checks do the same.
                check(std::abs(c.point.x) <= platform::kMaxScriptCoordinate &&
                          std::abs(c.point.y) <= platform::kMaxScriptCoordinate,
                      "a spawn point beyond the bound");
                break;
            case Kind::Move:
                check(std::abs(c.point.x) <= 1 && std::abs(c.point.y) <= 1,
                      "a held direction beyond -1 to 1");
                // A move carries no name either, so it goes on to the key's check; a key has no
                // point to test.
                [[fallthrough]];
            case Kind::Key:
                check(c.arg.empty(), "a command without a name holds one");
                break;
            case Kind::Touch:
                // The upper edges are exclusive: x equal to the logical width is already off the
                // screen.
                check(c.point.x >= 0 && c.point.x < platform::kLogicalSize.x && c.point.y >= 0 &&
                          c.point.y < platform::kLogicalSize.y,
                      "a touch off the screen");
                [[fallthrough]];
            case Kind::Dump:
            case Kind::Quit:
                check(c.arg.empty(), "a command without a name holds one");
                break;
        }
        // Comes after the switch, so names and values are known to be single words here. A space
        // inside one would split it in two when the text is parsed again.
        again += text_of(c) + "\n";
    }
    // Written out plainly, the script reads back as the same commands.
    std::string error2;
    auto back = platform::parse_script(again, "again.txt", error2);
    check(back.has_value(), "a script written out again is refused");
    // The loop below indexes both lists by one counter, so their sizes must match first.
    check(back->commands.size() == script->commands.size(), "a command is lost on the way back");
    for (std::size_t i = 0; i < back->commands.size(); ++i)
        check(same(back->commands[i], script->commands[i]), "a command changed on the way back");
    return 0;
}
