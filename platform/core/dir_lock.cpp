#include "platform/core/dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

DirLock::~DirLock() {
    if (fd_ >= 0) ::close(fd_);  // the lock goes with the file description
}

DirLock::Result DirLock::take(const std::filesystem::path& dir, std::string& why) {
    why.clear();
    if (!dir.is_absolute()) return Result::Unavailable;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / kFileName;
    // Left in place at the end: removing it could let a third program lock a file of the
    // same name that the second one no longer sees.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why =
            "cannot lock the data directory (" + file.string() + ": " + std::strerror(errno) + ")";
        return Result::Unavailable;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            why = "another bonewild is running on the data directory " + dir.string() +
                  "; close it first, or give this one another --data-dir";
            return Result::Busy;
        }
        why = "cannot lock the data directory (" + file.string() + ": " + std::strerror(err) + ")";
        return Result::Unavailable;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Result::Held;
}

}  // namespace platform
