// The built `bonewild` program started as a child process that the test can wait on, watch
// and send signals to while it runs (run_binary.h waits for the end).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bonewild::testing {

class ChildProgram {
  public:
    // Starts `bonewild ARGS...` (no shell), its stdout and stderr read together.
    explicit ChildProgram(const std::vector<std::string>& args);
    // Ends a program still running (SIGKILL) and reaps it.
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Reads its output until it holds `text`; false when the program ended first, or after a
    // minute (a safety net, not a measure).
    bool wait_for(const std::string& text);
    void send(int signal);
    // Reads the rest of its output and waits for it to end: its exit code, or -1 when a
    // signal ended it.
    int finish();
    const std::string& output() const { return output_; }

  private:
    // Reads what is there within `ms` milliseconds; false at the end of the output.
    bool read_some(int ms);
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

}  // namespace bonewild::testing
