/*
 * Wraps the quoted program path in a shell command, runs it through popen and returns the printed
 * text with the exit code.
 */
#include "tests/support/run_binary.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace bonewild::testing {

namespace {

Outcome run(const std::string& cmd) {
    Outcome r;
    FILE* p = ::popen(cmd.c_str(), "r");
    // The default exit code of -1 then reports the failure.
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = ::pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string program() {
    return "'" + std::string(BONEWILD_BINARY_DIR) + "/bonewild' ";
}

}  // namespace

Outcome run_bonewild(const std::string& args, const std::filesystem::path& cwd) {
    // The read pipe carries stdout alone, so stderr is folded into it; with a cwd the redirection
    // covers the program, not the cd.
    std::string cmd = program() + args + " 2>&1";
    if (!cwd.empty()) cmd = "cd '" + cwd.string() + "' && " + cmd;
    return run(cmd);
}

Outcome run_bonewild_bare(const std::string& dir, const std::string& args) {
    return run("cd '" + dir + "' && env -i PATH=/usr/bin:/bin " + program() + args + " 2>&1");
}

}  // namespace bonewild::testing
