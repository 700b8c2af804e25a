/*
 * Turns a script's text into a list of timed commands, or into one error that names the source and
 * line. load_script reads the file within a size limit and passes the text to parse_script, which
 * splits it into lines, has words_of cut each into words, and checks the time, the command name
 * and its arguments before adding the command. The first bad line ends the parse and no partial
 * script is returned. Times may repeat but not go back, so the commands come out in the order they
 * are to run.
 */
#include "platform/ui/script_parse.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/decimal_text.h"
#include "platform/render/canvas_viewport.h"

namespace platform {
namespace {

// The cast matters: std::isspace is undefined for negative values, which bytes above 0x7f have
// where char is signed.
bool is_space(char ch) {
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

// Whitespace controls such as tab and carriage return are left out because they only separate
// words; a line ending in "\r\n" therefore parses like any other.
bool is_control(char ch) {
    const auto u = static_cast<unsigned char>(ch);
    return (u < 0x20 && !is_space(ch)) || u == 0x7f;
}

// The words of a line up to a word that starts with '#'.
std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_space(line[i])) ++i;
        std::size_t j = i;
        while (j < line.size() && !is_space(line[j])) ++j;
        if (j == i) break;
        // Only a '#' that begins a word starts a comment: "shot#1.png" stays one word, while "dump
        // # state" gives just "dump".
        if (line[i] == '#') break;
        out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A plain decimal number: digits, optionally a point and more digits. No sign, exponent,
// hexadecimal, spaces or trailing text.
std::optional<double> plain_number(std::string_view s) {
    // The shape is checked by hand before the conversion, which then sees only digits and at most
    // one point. "2" and "2.50" pass; ".5" has no leading digit, "2." none after the point, and
    // "2s" has text left over.
    std::size_t i = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == 0) return std::nullopt;
    if (i < s.size() && s[i] == '.') {
        const std::size_t point = i++;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        if (i == point + 1) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    const auto v = read_decimal(s);
    // Digits only, so the one failure left is a number too large for a double.
    if (!v || v->out_of_range || !std::isfinite(v->value)) return std::nullopt;
    return v->value;
}

// A plain decimal number that may start with '-', within `limit` either way.
std::optional<double> signed_number(std::string_view s, double limit) {
    const bool negative = !s.empty() && s[0] == '-';
    auto v = plain_number(negative ? s.substr(1) : s);
    // The limit is tested before the sign goes back on, so it holds both ways: with limit 1, "-1"
    // passes and "-1.5" fails. A second '-' is refused by plain_number.
    if (!v || *v > limit) return std::nullopt;
    return negative ? -*v : *v;
}

std::optional<double> world_coordinate(std::string_view s) {
    return signed_number(s, kMaxScriptCoordinate);
}

std::string action_list() {
    std::string list;
    for (auto name : kActionNames) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

}  // namespace

std::optional<Script> parse_script(std::string_view text, const std::string& source,
                                   std::string& error) {
    Script script{source, {}};
    std::size_t start = 0;
    int line_no = 0;
    double last = 0;
    // Text that ends in a newline gives one more, empty line here, which is skipped. The loop ends
    // because `start` moves to one past the size after the last line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_no;
        auto words = words_of(line);
        // Blank and comment lines are skipped only after being counted, so reported numbers match
        // the file.
        if (words.empty()) continue;
        auto bad = [&](const std::string& what) {
            error = source + ":" + std::to_string(line_no) + ": " + what;
            return std::nullopt;
        };
        // Runs before any message below quotes a word, so control characters don't reach the error
        // text. Comments are already dropped and may hold them.
        for (const auto& w : words)
            for (char ch : w)
                if (is_control(ch)) return bad("the line holds a control character");
        // At least three words are needed for the reads of words[1] and words[2], and for the
        // unsigned subtraction in `args` not to wrap.
        if (words[0] != "at" || words.size() < 3) return bad("expected \"at SECONDS COMMAND ...\"");
        auto at = plain_number(words[1]);
        if (!at || *at > kMaxScriptSeconds)
            return bad("\"" + words[1] +
                       "\" is not a time in seconds (a plain number such as 1.5, at most " +
                       std::to_string(static_cast<int>(kMaxScriptSeconds)) + ")");
        // Equal times are allowed; such commands keep their file order.
        if (*at < last) return bad("the time " + words[1] + " comes before the line above");
        last = *at;
        ScriptCommand c;
        c.at = *at;
        c.line = line_no;
        const std::string& cmd = words[2];
        const std::size_t args = words.size() - 3;
        if (cmd == "press") {
            if (args != 1) return bad("press takes one element path");
            c.kind = ScriptCommand::Kind::Press;
            c.arg = words[3];
        } else if (cmd == "touch") {
            // A wrong number of arguments leaves both values empty, so it falls into the same
            // message as a bad number and words[3] and words[4] are read only when they exist.
            // Spawn, key and move use the same pattern.
            auto x = args == 2 ? plain_number(words[3]) : std::nullopt;
            auto y = args == 2 ? plain_number(words[4]) : std::nullopt;
            // The far edges are excluded: x equal to the screen's width is already outside.
            // Negative values have been refused by plain_number.
            if (!x || !y || *x >= kLogicalSize.x || *y >= kLogicalSize.y)
                return bad("touch takes two numbers: x and y on the screen (0 to under " +
                           std::to_string(static_cast<int>(kLogicalSize.x)) + " and " +
                           std::to_string(static_cast<int>(kLogicalSize.y)) + ")");
            c.kind = ScriptCommand::Kind::Touch;
            c.point = {*x, *y};
        } else if (cmd == "screenshot") {
            if (args != 1) return bad("screenshot takes one file name");
            c.kind = ScriptCommand::Kind::Screenshot;
            c.arg = words[3];
        } else if (cmd == "spawn") {
            auto x = args == 3 ? world_coordinate(words[4]) : std::nullopt;
            auto y = args == 3 ? world_coordinate(words[5]) : std::nullopt;
            if (!x || !y)
                return bad("spawn takes a type and two numbers: x and y in the world (each from -" +
                           std::to_string(static_cast<int>(kMaxScriptCoordinate)) + " to " +
                           std::to_string(static_cast<int>(kMaxScriptCoordinate)) + ")");
            c.kind = ScriptCommand::Kind::Spawn;
            c.arg = words[3];
            c.point = {*x, *y};
        } else if (cmd == "key") {
            auto action = args == 1 ? action_named(words[3]) : std::nullopt;
            if (!action) return bad("key takes one of " + action_list());
            c.kind = ScriptCommand::Kind::Key;
            c.action = *action;
        } else if (cmd == "move") {
            auto x = args == 2 ? signed_number(words[3], 1) : std::nullopt;
            auto y = args == 2 ? signed_number(words[4], 1) : std::nullopt;
            if (!x || !y)
                return bad(
                    "move takes two numbers: the held direction's x and y (each from -1 "
                    "to 1; 0 0 lets go)");
            c.kind = ScriptCommand::Kind::Move;
            c.point = {*x, *y};
        } else if (cmd == "setting") {
            if (args != 2) return bad("setting takes a name and a value");
            c.kind = ScriptCommand::Kind::Setting;
            c.arg = words[3];
            c.value = words[4];
        } else if (cmd == "dump" || cmd == "quit") {
            if (args != 0) return bad(cmd + " takes nothing more");
            c.kind = cmd == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Quit;
        } else {
            return bad("unknown command \"" + cmd +
                       "\" (press, touch, key, move, setting, screenshot, dump, spawn, quit)");
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

std::optional<Script> load_script(const std::string& path, std::string& error) {
    // A directory opens like a file here and reads as nothing: refuse it by name.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a directory, not a script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the script";
        return std::nullopt;
    }
    // One byte more than the limit is requested, so a file of exactly the limit passes and a
    // longer one shows itself without being read whole.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end early sets the eof and fail bits, which is normal for a script below the
    // limit; only the bad bit means a read error.
    if (in.bad()) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error =
            path + ": the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
        return std::nullopt;
    }
    return parse_script(text, path, error);
}

}  // namespace platform
