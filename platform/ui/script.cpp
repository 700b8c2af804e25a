/*
 * Plays parsed commands against the tree in step with its clock. attach() runs what is due at once
 * and hooks after_frame to the tree, which then runs the commands that came due during each frame.
 * Input commands only queue events for the tree to hear in its next frame, while screenshots,
 * dumps, spawns and settings act immediately, mostly through the hooks. The first failure stores
 * its message, is logged and stops everything after it.
 */
#include "platform/ui/script.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/core/context.h"
#include "platform/core/tree.h"
#include "platform/ui/control.h"
#include "platform/ui/popup.h"

namespace platform {
namespace {

// The path of `n` below `top`: "HUD/GatePopup".
std::string path_below(const Node& top, const Node& n) {
    std::string path = n.name();
    for (const Node* p = n.parent(); p && p != &top; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Every open popup and shown banner below `top`, in tree order. A hidden element hides all
// that it holds, so the walk stops there.
void list_shown(const Node& top, const Node& n, const ScriptRunner::Hooks& hooks,
                nlohmann::json& out) {
    // A listed popup is still walked into, so a popup open inside another gets its own entry after
    // it. `top` itself is never tested here; the caller does that.
    for (const auto& child : n.children()) {
        if (!child->visible()) continue;
        if (auto* c = dynamic_cast<const Control*>(child.get()))
            if (dynamic_cast<const Popup*>(c) || (hooks.is_banner && hooks.is_banner(*c)))
                out.push_back(path_below(top, *c));
        list_shown(top, *child, hooks, out);
    }
}

}  // namespace

ScriptRunner::ScriptRunner(Tree& tree, Script script, Hooks hooks, std::ostream& out)
    : tree_(tree),
      script_(std::move(script)),
      hooks_(std::move(hooks)),
      out_(out),
      self_(std::make_shared<ScriptRunner*>(this)) {}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::attach() {
    // The hook may outlive the runner, so it holds a weak pointer instead of `this`; once the
    // runner is gone the lock fails and the hook does nothing.
    std::weak_ptr<ScriptRunner*> weak = self_;
    tree_.add_frame_hook([weak](double) {
        if (auto self = weak.lock()) (*self)->after_frame();
    });
    // The hook first fires after a frame, so commands at time 0 would miss the first frame without
    // this call.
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
    // The small tolerance is for a clock added up from frame steps: ten steps of 0.1 give
    // 0.9999999999999999, and a command at 1 must still run then, not a frame later. Several
    // commands due together run in file order within one call.
    while (!failed_ && !all_ran() && script_.commands[next_].at <= tree_.time() + 1e-9) {
        const ScriptCommand& c = script_.commands[next_++];
        if (!run(c)) return;
    }
}

bool ScriptRunner::fail(const ScriptCommand& c, const std::string& what) {
    // Setting this ends the loop in run_due and makes finished() true, with no further frame to
    // wait for.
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
            // A press is sent as a touch at a point, not given to the control directly, so it
            // needs a spot where the control isn't covered.
            auto point = touch_point(*control);
            if (!point) return fail(c, "the element " + c.arg + " is covered by another");
            tree_.push_input({InputEvent::Kind::TouchPress, *point});
            return true;
        }
        case ScriptCommand::Kind::Touch:
            tree_.push_input({InputEvent::Kind::TouchPress, c.point});
            return true;
        case ScriptCommand::Kind::Key:
            tree_.push_input(InputEvent::press(c.action));
            return true;
        case ScriptCommand::Kind::Move:
            tree_.push_input(InputEvent::moving(c.point));
            return true;
        // This text is reported when no hook is set; a hook that fails can overwrite it with its
        // own reason. Spawn and setting work the same way.
        case ScriptCommand::Kind::Screenshot: {
            std::string why = "screenshots need the drawing front end";
            if (!hooks_.screenshot || !hooks_.screenshot(c.arg, why))
                return fail(c, "cannot write the screenshot " + c.arg + ": " + why);
            return true;
        }
        case ScriptCommand::Kind::Dump:
            dump();
            return true;
        case ScriptCommand::Kind::Spawn: {
            std::string why = "spawning needs a game";
            if (!hooks_.spawn || !hooks_.spawn(c.arg, c.point, why))
                return fail(c, "cannot spawn " + c.arg + ": " + why);
            return true;
        }
        case ScriptCommand::Kind::Setting: {
            std::string why = "settings need a game";
            if (!hooks_.setting || !hooks_.setting(c.arg, c.value, why))
                return fail(c, "cannot set " + c.arg + " to " + c.value + ": " + why);
            return true;
        }
        case ScriptCommand::Kind::Quit:
            // Makes all_ran() true at once, so any commands after `quit` are skipped.
            quit_ = true;
            return true;
    }
    return true;
}

void ScriptRunner::dump() {
    nlohmann::json line = {{"screen", tree_.current_screen_name()},
                           {"progress", hooks_.progress ? hooks_.progress() : nlohmann::json()},
                           {"visible", nlohmann::json::array()}};
    if (Node* screen = tree_.current_screen()) {
        // A hidden screen leaves the list empty, as list_shown looks only at the visibility of
        // children.
        if (screen->visible_in_tree()) list_shown(*screen, *screen, hooks_, line["visible"]);
        if (hooks_.screen_details) {
            const nlohmann::json more = hooks_.screen_details(*screen);
            if (more.is_object())
                for (const auto& [key, value] : more.items())
                    if (!line.contains(key)) line[key] = value;
        }
    }
    // Replace rather than throw on text that is not UTF-8.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed after each dump, so a reader of the stream gets the line while the run goes on.
    out_.flush();
}

}  // namespace platform
