#include "platform/ui/script.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/core/context.h"
#include "platform/core/tree.h"
#include "platform/ui/control.h"

namespace platform {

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
        if (auto self = weak.lock()) (*self)->after_frame();
    });
    run_due();
    // Nothing to play: the run may end at once.
    if (script_.commands.empty()) ended_ = true;
}

// The frame that has just run heard every touch queued before it: when the last command was
// among them, the script is over.
void ScriptRunner::after_frame() {
    if (failed_ || ended_) return;
    if (all_ran()) {
        ended_ = true;
        return;
    }
    run_due();
}

void ScriptRunner::run_due() {
    while (!failed_ && !all_ran() && script_.commands[next_].at <= tree_.time() + 1e-9) {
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
