// Writes down what the player does as a script (script_parse.h) that plays it again
// (`--record FILE`): every input event the tree delivers (touches, actions, held directions),
// at the start of the frame that delivers it, and at the end a `quit` at the start of the last
// frame, so that the replay runs as many frames as the session did. With the same seed, the
// same first screen and the same save file to start from, a headless replay then ends in the
// same state.
//
// Times are written in milliseconds, rounded down: a replay's command runs before the first
// frame that begins at or after its time, which is the recorded frame as long as frames last a
// millisecond or more (a recorded window runs frames of exactly 1/60 s). Touch points and
// directions are written in full, so that they read back as the very same numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/input.h"

namespace platform {

class Tree;

class ScriptRecorder {
  public:
    // Records into `out`, starting with `header` (one comment line for each of its lines).
    ScriptRecorder(Tree& tree, std::unique_ptr<std::ostream> out, const std::string& header);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // The file a recorder writes to, created (emptied) now; null with `error` set when it
    // cannot be.
    static std::unique_ptr<std::ostream> create_file(const std::string& path, std::string& error);

    // Ends the script with its `quit` (once; the destructor calls it too). False when the
    // file could not be written.
    bool finish();

    // How a time and a number are written.
    static std::string time_text(double seconds);
    static std::string number_text(double v);

  private:
    void heard(const InputEvent& ev);
    void line(const std::string& text);

    Tree& tree_;
    std::unique_ptr<std::ostream> out_;
    std::uint64_t connection_ = 0;
    double next_start_ = 0;  // when the coming frame starts
    double last_start_ = 0;  // when the last frame that ran started
    bool finished_ = false;
    std::shared_ptr<ScriptRecorder*> self_;  // the frame hook holds it weakly
};

}  // namespace platform
