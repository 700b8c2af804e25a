// Scripted input for end-to-end tests and demos (`--script FILE`). One command a line:
//
//   # a comment
//   at 1.5 press Start/Option          touch the centre of the element at that path
//   at 2 touch 320 180                 touch a point (logical screen coordinates)
//   at 3 screenshot shot.png           write what the screen shows
//   at 4 dump                          print one JSON line: the screen and the progress record
//   at 5 quit                          end the run
//
// Times are seconds of game time from the first screen's start, in order. A command runs
// before the first frame that begins at or after its time; a touch is heard in that frame.
// Paths start at the screen's name. An unknown path, a hidden element or a failed screenshot
// stops the script with an error that names the line.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/vec2.h"

namespace platform {

class Tree;

struct ScriptCommand {
    enum class Kind { Press, Touch, Screenshot, Dump, Quit };
    double at = 0;
    Kind kind = Kind::Dump;
    std::string arg;  // the element's path, or the screenshot's file
    Vec2 point;       // touch
    int line = 0;
};

struct Script {
    std::string source;  // the file, for messages
    std::vector<ScriptCommand> commands;
};

// Reads a script; on a malformed line returns nothing and sets `error` ("FILE:LINE: ...").
std::optional<Script> parse_script(std::string_view text, const std::string& source,
                                   std::string& error);
std::optional<Script> load_script(const std::string& path, std::string& error);

class ScriptRunner {
  public:
    struct Hooks {
        // Writes a screenshot to the file; false with `error` set when it cannot.
        std::function<bool(const std::string& file, std::string& error)> screenshot;
        // The progress record that `dump` prints.
        std::function<nlohmann::json()> progress;
    };

    ScriptRunner(Tree& tree, Script script, Hooks hooks, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the commands due now, and from then on after every frame of the tree.
    void attach();
    // Runs every command whose time has come.
    void run_due();

    // Every command ran, or the script quit or failed.
    bool finished() const { return failed_ || quit_ || next_ >= script_.commands.size(); }
    bool quit_requested() const { return quit_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

  private:
    bool run(const ScriptCommand& c);
    bool fail(const ScriptCommand& c, const std::string& what);

    Tree& tree_;
    Script script_;
    Hooks hooks_;
    std::ostream& out_;
    std::size_t next_ = 0;
    bool quit_ = false;
    bool failed_ = false;
    std::string error_;
    std::shared_ptr<ScriptRunner*> self_;  // the frame hook holds it weakly
};

}  // namespace platform
