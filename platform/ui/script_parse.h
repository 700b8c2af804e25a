// The text of a script (`--script FILE`): one command a line, read and checked before the game
// starts. `ScriptRunner` (script.h) plays it.
//
//   # a comment
//   at 1.5 press Start/Option          touch the element at that path   # comments may follow
//   at 2 touch 320 180                 touch a point (logical screen coordinates)
//   at 3 screenshot shot.png           write what the screen shows
//   at 4 dump                          print one JSON line: the screen, what shows, the progress
//   at 5 spawn Mob_Pig 600 -20.5       create a thing of that type at a point of the world
//   at 6 key confirm                   an action, as its key or controller button gives it
//   at 6 move 1 -0.5                   the direction held from now on (move 0 0 lets go)
//   at 6 setting mute true             change one of the game's settings
//   at 7 quit                          end the run
//
// A word that starts with `#` starts a comment that runs to the end of the line. Times are
// plain decimal seconds (digits, optionally a point and more digits), at most
// kMaxScriptSeconds, and never go down; touch points are plain decimals inside the logical
// screen; spawn points are plain decimals that may start with '-', within
// kMaxScriptCoordinate either way, and held directions such numbers from -1 to 1. Actions are
// named as in platform/core/input.h. Whether a type exists, whether the screen is a world, and
// which settings there are and what values they take, is for the running game to say when the
// command runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/vec2.h"

namespace platform {

// The latest time a script may name: an hour of game time, well past any demo or test, and
// a bound that keeps a headless run finite.
inline constexpr double kMaxScriptSeconds = 3600;
// A script file larger than this is refused rather than read (say, a device named by mistake).
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;
// The farthest a spawn point may lie from the world's origin on either axis: far beyond any
// world's ground, and a bound that keeps the numbers small and exact.
inline constexpr double kMaxScriptCoordinate = 100000;

struct ScriptCommand {
    enum class Kind { Press, Touch, Screenshot, Dump, Quit, Spawn, Key, Move, Setting };
    double at = 0;
    Kind kind = Kind::Dump;
    // The element's path, the screenshot's file, the type to spawn, or the setting's name.
    std::string arg;
    std::string value;  // setting: its new value, as written
    Vec2 point;         // touch (on the screen), spawn (in the world), move (the direction)
    Action action = Action::Confirm;  // key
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
