// The text of a script (`--script FILE`): one command a line, read and checked before the game
// starts. `ScriptRunner` (script.h) plays it.
//
//   # a comment
//   at 1.5 press Start/Option          touch the element at that path   # comments may follow
//   at 2 touch 320 180                 touch a point (logical screen coordinates)
//   at 3 screenshot shot.png           write what the screen shows
//   at 4 dump                          print one JSON line: the screen and the progress record
//   at 5 quit                          end the run
//
// A word that starts with `#` starts a comment that runs to the end of the line. Times are
// plain decimal seconds (digits, optionally a point and more digits), at most
// kMaxScriptSeconds, and never go down; touch points are plain decimals inside the logical
// screen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vec2.h"

namespace platform {

// The latest time a script may name: an hour of game time, well past any demo or test, and
// a bound that keeps a headless run finite.
inline constexpr double kMaxScriptSeconds = 3600;
// A script file larger than this is refused rather than read (say, a device named by mistake).
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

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

// Reads a script's text; on a malformed line returns nothing and sets `error`
// ("SOURCE:LINE: ...").
std::optional<Script> parse_script(std::string_view text, const std::string& source,
                                   std::string& error);
// Reads the file at `path` and parses it; a missing, unreadable or oversized file or a
// directory is refused with `error` set.
std::optional<Script> load_script(const std::string& path, std::string& error);

}  // namespace platform
