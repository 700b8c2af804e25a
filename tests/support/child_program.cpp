/*
 * Forks the built program with stdout and stderr on one pipe and gathers what it prints in
 * output_. wait_for and finish both pump that pipe through read_some in 100 ms polls, so text read
 * by one stays there for the other. finish reaps the child and sets pid_ to -1, after which send
 * does nothing and the destructor has no process left to kill.
 */
#include "tests/support/child_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace bonewild::testing {

ChildProgram::ChildProgram(const std::vector<std::string>& args) {
    const std::string program = std::string(BONEWILD_BINARY_DIR "/bonewild");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;  // no other child inherits it
    pid_ = ::fork();
    // The dup2 copies do not carry O_CLOEXEC, so the two streams survive the exec.
    if (pid_ == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    out_ = fds[0];
}

ChildProgram::~ChildProgram() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
}

bool ChildProgram::read_some(int ms) {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    // A timeout returns true, so the callers keep looping until their own deadline.
    if (::poll(&p, 1, ms) <= 0) return true;  // nothing yet
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, static_cast<std::size_t>(n));
    return true;
}

bool ChildProgram::wait_for(const std::string& text) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (output_.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > give_up || !read_some(100)) return false;
    }
    return true;
}

void ChildProgram::send(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

int ChildProgram::finish() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (read_some(100) && std::chrono::steady_clock::now() < give_up) {
    }
    // Also covers a second call, as the first leaves pid_ at -1.
    if (pid_ <= 0) return -1;
    // Past the deadline the child may still run, and waitpid would block on it.
    if (std::chrono::steady_clock::now() >= give_up) ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bonewild::testing
