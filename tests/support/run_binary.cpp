#include "tests/support/run_binary.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace bonewild::testing {

Outcome run_bonewild(const std::string& args, const std::filesystem::path& cwd) {
    std::string cmd = "'" + std::string(BONEWILD_BINARY_DIR) + "/bonewild' " + args + " 2>&1";
    if (!cwd.empty()) cmd = "cd '" + cwd.string() + "' && " + cmd;
    Outcome r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = ::pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace bonewild::testing
