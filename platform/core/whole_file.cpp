#include "platform/core/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// A new name is tried when one is taken (another program writing the same file).
constexpr int kTempNameTries = 100;

std::string why(int err) {
    return std::strerror(err);
}

// Writes everything, through short writes and interruptions; false with errno set.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The device, pipe or other special file that already stands there, written in place. A pipe
// nobody reads refuses at once (O_NONBLOCK) instead of waiting for a reader.
std::optional<std::string> write_in_place(const std::filesystem::path& path,
                                          std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return "cannot write " + path.string() + ": " + why(errno);
    // Back to blocking writes: a pipe with a reader takes all of it.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool wrote = write_all(fd, bytes);
    const int write_errno = errno;
    const bool closed = ::close(fd) == 0;
    if (!wrote) return "cannot write " + path.string() + ": " + why(write_errno);
    if (!closed) return "cannot write " + path.string() + ": " + why(errno);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> read_regular_file(const std::filesystem::path& path,
                                             std::string& problem, std::size_t max_bytes) {
    // Opened without waiting (a pipe would wait for a writer), then looked at before reading.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        problem = errno == ENOENT ? "does not exist" : "cannot be opened: " + why(errno);
        return std::nullopt;
    }
    std::optional<std::string> out;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        problem = "cannot be opened: " + why(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = S_ISDIR(st.st_mode) ? "is a directory, not a file" : "is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
        problem = "is too large (" + std::to_string(st.st_size) + " bytes, at most " +
                  std::to_string(max_bytes) + ")";
    } else {
        std::string text(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        // A file that grows meanwhile is read as far as it was; one that shrinks, as far as
        // it goes.
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = "cannot be read: " + why(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (problem.empty()) {
            text.resize(got);
            out = std::move(text);
        }
    }
    ::close(fd);
    return out;
}

std::optional<std::string> write_whole_file(const std::filesystem::path& path,
                                            std::string_view bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return "cannot write " + path.string() + ": it is a directory";
        return write_in_place(path, bytes);
    }
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    const std::string stem = "." + path.filename().string() + ".tmp." + std::to_string(::getpid());
    std::filesystem::path temp;
    int fd = -1;
    for (int i = 0; i < kTempNameTries && fd < 0; ++i) {
        temp = dir / (stem + "." + std::to_string(i));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return "cannot write " + path.string() + ": " + why(errno);
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        return "cannot write " + path.string() + ": " + why(err);
    }
    return std::nullopt;
}

}  // namespace platform
