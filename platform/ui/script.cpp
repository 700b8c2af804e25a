#include "platform/ui/script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/context.h"
#include "platform/core/tree.h"
#include "platform/ui/control.h"

namespace platform {
namespace {

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<double> number_of(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Script> parse_script(std::string_view text, const std::string& source,
                                   std::string& error) {
    Script script{source, {}};
    std::size_t start = 0;
    int line_no = 0;
    double last = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_no;
        auto words = words_of(line);
        if (words.empty() || words[0][0] == '#') continue;
        auto bad = [&](const std::string& what) {
            error = source + ":" + std::to_string(line_no) + ": " + what;
            return std::nullopt;
        };
        if (words[0] != "at" || words.size() < 3) return bad("expected \"at SECONDS COMMAND ...\"");
        auto at = number_of(words[1]);
        if (!at || *at < 0) return bad("\"" + words[1] + "\" is not a time in seconds");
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
            auto x = args == 2 ? number_of(words[3]) : std::nullopt;
            auto y = args == 2 ? number_of(words[4]) : std::nullopt;
            if (!x || !y) return bad("touch takes two numbers: x and y");
            c.kind = ScriptCommand::Kind::Touch;
            c.point = {*x, *y};
        } else if (cmd == "screenshot") {
            if (args != 1) return bad("screenshot takes one file name");
            c.kind = ScriptCommand::Kind::Screenshot;
            c.arg = words[3];
        } else if (cmd == "dump" || cmd == "quit") {
            if (args != 0) return bad(cmd + " takes nothing more");
            c.kind = cmd == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Quit;
        } else {
            return bad("unknown command \"" + cmd + "\" (press, touch, screenshot, dump, quit)");
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

std::optional<Script> load_script(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the script";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse_script(ss.str(), path, error);
}

ScriptRunner::ScriptRunner(Tree& tree, Script script, Hooks hooks, std::ostream& out)
    : tree_(tree),
      script_(std::move(script)),
      hooks_(std::move(hooks)),
      out_(out),
      self_(std::make_shared<ScriptRunner*>(this)) {}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::attach() {
    std::weak_ptr<ScriptRunner*> weak = self_;
    tree_.add_frame_hook([weak](double) {
        if (auto self = weak.lock()) (*self)->run_due();
    });
    run_due();
}

void ScriptRunner::run_due() {
    while (!finished() && script_.commands[next_].at <= tree_.time() + 1e-9) {
        const ScriptCommand& c = script_.commands[next_++];
        if (!run(c)) return;
    }
}

bool ScriptRunner::fail(const ScriptCommand& c, const std::string& what) {
    failed_ = true;
    error_ = script_.source + ":" + std::to_string(c.line) + ": " + what;
    tree_.context().log().error(error_);
    return false;
}

bool ScriptRunner::run(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Kind::Press: {
            Node* n = tree_.root().find(c.arg);
            if (!n || c.arg.empty())
                return fail(c, "no element " + c.arg + " on screen " + tree_.current_screen_name());
            auto* control = dynamic_cast<Control*>(n);
            if (!control || !control->takes_touches())
                return fail(c, "the element " + c.arg + " takes no touches");
            if (!control->visible_in_tree())
                return fail(c, "the element " + c.arg + " is not shown");
            auto point = touch_point(*control);
            if (!point) return fail(c, "the element " + c.arg + " is covered by another");
            tree_.push_input({InputEvent::Kind::TouchPress, *point});
            return true;
        }
        case ScriptCommand::Kind::Touch:
            tree_.push_input({InputEvent::Kind::TouchPress, c.point});
            return true;
        case ScriptCommand::Kind::Screenshot: {
            std::string why = "screenshots need the drawing front end";
            if (!hooks_.screenshot || !hooks_.screenshot(c.arg, why))
                return fail(c, "cannot write the screenshot " + c.arg + ": " + why);
            return true;
        }
        case ScriptCommand::Kind::Dump: {
            nlohmann::json line = {
                {"screen", tree_.current_screen_name()},
                {"progress", hooks_.progress ? hooks_.progress() : nlohmann::json()}};
            // Replace rather than throw on text that is not UTF-8.
            out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
            out_.flush();
            return true;
        }
        case ScriptCommand::Kind::Quit:
            quit_ = true;
            return true;
    }
    return true;
}

}  // namespace platform
