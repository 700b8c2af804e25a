// One program at a time on a data directory: an advisory lock (flock) on a file in it, held
// while the object lives. Two programs saving into one directory would each take the other's
// half-written temporary file for a crash's leftover and remove it.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class DirLock {
  public:
    static constexpr const char* kFileName = "bonewild.lock";
    enum class Result {
        Held,         // ours until the object goes
        Busy,         // another program holds it: `why` names the directory
        Unavailable,  // no lock could be had (a relative path, no rights, no locks there)
    };

    DirLock() = default;
    ~DirLock();
    DirLock(const DirLock&) = delete;
    DirLock& operator=(const DirLock&) = delete;

    // Creates `dir` when missing, then the lock file, and takes the lock without waiting.
    // `why` says what went wrong for Busy and Unavailable (empty when `dir` is not absolute:
    // there is then no data directory to share).
    Result take(const std::filesystem::path& dir, std::string& why);

  private:
    int fd_ = -1;
};

}  // namespace platform
