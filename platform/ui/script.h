// Plays a script (script_parse.h) against the running tree, for end-to-end tests and demos
// (`--script FILE`).
//
// A command runs before the first frame that begins at or after its time; a touch is heard in
// that frame. Paths start at the screen's name. An unknown path, a hidden element, a failed
// screenshot or a spawn the game refuses stops the script with an error that names the line.
// After the last command (or `quit`) the run ends once one more frame has run, so that the
// last touch is heard.
//
// What is a game's own (its progress record, what a dump tells of its screens, its banners,
// making things) comes through hooks.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/script_parse.h"

namespace platform {

class Control;
class Node;
class Tree;

class ScriptRunner {
  public:
    struct Hooks {
        // Writes a screenshot to the file; false with `error` set when it cannot.
        std::function<bool(const std::string& file, std::string& error)> screenshot;
        // The progress record that `dump` prints.
        std::function<nlohmann::json()> progress;
        // More keys for `dump` about the screen showing (a world's things, say): an object,
        // whose keys never replace "screen", "progress" or "visible".
        std::function<nlohmann::json(Node& screen)> screen_details;
        // Whether a shown element is a banner, listed by `dump` under "visible" with the open
        // popups.
        std::function<bool(const Control&)> is_banner;
        // Creates a thing of `type` at the world point; false with `error` set when it cannot
        // (not a world, no such type).
        std::function<bool(const std::string& type, Vec2 at, std::string& error)> spawn;
        // Changes the setting `name` to `value`; false with `error` set when there is no such
        // setting or it cannot take the value.
        std::function<bool(const std::string& name, const std::string& value, std::string& error)>
            setting;
    };

    ScriptRunner(Tree& tree, Script script, Hooks hooks, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the commands due now, and from then on after every frame of the tree.
    void attach();
    // Runs every command whose time has come.
    void run_due();

    // The script failed, or every command ran (or `quit` did) and the frame after it too.
    bool finished() const { return failed_ || ended_; }
    bool quit_requested() const { return quit_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

  private:
    bool run(const ScriptCommand& c);
    void dump();
    bool all_ran() const { return quit_ || next_ >= script_.commands.size(); }
    void after_frame();
    bool fail(const ScriptCommand& c, const std::string& what);

    Tree& tree_;
    Script script_;
    Hooks hooks_;
    std::ostream& out_;
    std::size_t next_ = 0;
    bool quit_ = false;
    bool failed_ = false;
    bool ended_ = false;
    std::string error_;
    std::shared_ptr<ScriptRunner*> self_;  // the frame hook holds it weakly
};

}  // namespace platform
