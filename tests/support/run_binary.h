// Runs the built `bonewild` program with arguments and collects its output (stdout + stderr).
#pragma once

#include <filesystem>
#include <string>

namespace bonewild::testing {

struct Outcome {
    int exit_code = -1;
    std::string output;
};

// `args` is passed through the shell: quote paths that may hold spaces. With `cwd`, the program
// runs in that directory (for the files a run writes beside it).
Outcome run_bonewild(const std::string& args, const std::filesystem::path& cwd = {});
// Started from `dir` with nothing in its environment but PATH (no HOME, no XDG_DATA_HOME).
Outcome run_bonewild_bare(const std::string& dir, const std::string& args);

}  // namespace bonewild::testing
