/*
 * Keeps files under plain names in one data directory. The constructor settles the directory;
 * without an absolute path dir_ stays empty and the file operations refuse to work. read() loads a
 * file up to a size limit, move_aside() renames one out of the way, and write_atomic() builds a
 * temporary file beside the target and renames it into place, so that a reader finds either the
 * old contents or the new. Failures come back as a return value, with the reason in the log or in
 * the caller's why.
 */
#include "platform/core/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/log.h"

namespace platform {

Storage::Storage(std::filesystem::path dir, Log& log) : log_(log) {
    if (dir.is_absolute()) {
        dir_ = std::move(dir);
        // The result is ignored on purpose of the flow: dir_ stays set after a failure, and
        // write_atomic() tries to create the directory again.
        ensure_dir();
    } else if (dir.empty()) {
        log_.error(
            "No data directory: neither XDG_DATA_HOME nor HOME is an absolute path and no "
            "--data-dir was given; nothing will be saved");
    } else {
        log_.error("The data directory " + dir.string() +
                   " is not an absolute path; nothing will be saved");
    }
}

std::filesystem::path Storage::default_dir(const char* xdg, const char* home) {
    // A relative value counts as unset, so XDG_DATA_HOME "data" falls through to HOME; with
    // neither absolute the path is empty.
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "bonewild";
    if (home && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "share" / "bonewild";
    return {};
}

std::optional<std::string> Storage::dir_problem(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = dir;
    // Climbs to the nearest ancestor that exists, which decides whether the rest could be made.
    // For /a/b/c with /a/b a plain file, the message names /a/b. Nothing is created here, so
    // nullopt does not promise that creating the directory will succeed.
    while (!p.empty()) {
        const auto status = fs::status(p, ec);
        if (fs::exists(status)) {
            if (fs::is_directory(status)) return std::nullopt;
            if (p == dir) return dir.string() + " is not a directory";
            return dir.string() + " cannot be created: " + p.string() + " is not a directory";
        }
        const fs::path up = p.parent_path();
        // The root is its own parent, so without this test the loop would not end there.
        if (up == p) break;
        p = up;
    }
    return std::nullopt;
}

bool Storage::ensure_dir() {
    if (dir_.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // ec is tested rather than the return value, which is also false when the directory already
    // exists.
    if (ec) {
        log_.error("Cannot create the data directory " + dir_.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// Only plain names: the data directory is the one place files go.
bool Storage::valid_name(std::string_view name) const {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool Storage::exists(std::string_view name) const {
    if (!has_dir() || !valid_name(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path_of(name), ec);
}

std::optional<std::string> Storage::read(std::string_view name, std::uintmax_t max_bytes,
                                         std::string& why) const {
    if (!has_dir() || !valid_name(name)) {
        why = "cannot be read: no data directory or not a plain file name";
        return std::nullopt;
    }
    // Not blocking: a FIFO in the file's place must not hang the start.
    const int fd = ::open(path_of(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    // Stays without a value on every refusal below, so that one close at the end serves all paths.
    // An empty file gives an empty string, which is not a failure.
    std::optional<std::string> text;
    // Asks the open descriptor, not the path, so the answer is about the very file being read even
    // if the name is given to another meanwhile.
    if (::fstat(fd, &st) != 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "is not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
        why = "is " + std::to_string(st.st_size) + " bytes, more than the " +
              std::to_string(max_bytes) + " a file here may hold";
    } else {
        // Never more than the limit, even when the file grows while it is read.
        text.emplace();
        text->reserve(static_cast<std::size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::string("cannot be read: ") + std::strerror(errno);
                text.reset();
                break;
            }
            if (n == 0) break;
            // Checked before appending: with a limit of 100, 60 bytes held and 50 more are
            // refused, and the part already read is dropped. Exactly 100 pass.
            if (text->size() + static_cast<std::size_t>(n) > max_bytes) {
                why = "grew past the " + std::to_string(max_bytes) + " bytes a file here may hold";
                text.reset();
                break;
            }
            text->append(buf, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return text;
}

// A rename, not a copy: the file may be unreadable or huge, and a rename is atomic.
std::optional<std::string> Storage::move_aside(std::string_view name, std::string_view aside,
                                               std::string& why) {
    if (!has_dir() || !valid_name(name) || !valid_name(aside)) {
        why = "no data directory or not a plain file name";
        return std::nullopt;
    }
    std::error_code ec;
    // On POSIX this replaces a file already called aside. The numbered names are tried only when
    // it fails, for instance because aside is a folder.
    std::filesystem::rename(path_of(name), path_of(aside), ec);
    if (!ec) {
        changed(aside);
        return std::string(aside);
    }
    why = path_of(aside).string() + ": " + ec.message();
    for (int i = 1; i <= kMaxAsideNumber; ++i) {
        const std::string free_name = std::string(aside) + "." + std::to_string(i);
        std::error_code taken_ec;
        // symlink_status does not follow links, so a dangling link counts as taken instead of
        // being replaced.
        if (std::filesystem::exists(std::filesystem::symlink_status(path_of(free_name), taken_ec)))
            continue;
        std::filesystem::rename(path_of(name), path_of(free_name), ec);
        if (!ec) {
            changed(free_name);
            return free_name;
        }
        why += "; " + path_of(free_name).string() + ": " + ec.message();
        return std::nullopt;  // a free name was refused: another would be too
    }
    why += "; " + std::string(aside) + ".1 to ." + std::to_string(kMaxAsideNumber) + " are taken";
    return std::nullopt;
}

// Temporary files are made as NAME.tmp.XXXXXX; NAME.tmp is the older, fixed name.
void Storage::remove_stray_temporaries(std::string_view name) const {
    const std::string fixed = std::string(name) + ".tmp";
    const std::string prefix = fixed + ".";
    // Collected first and removed after the walk, since deleting during it may change what the
    // iterator returns. For "save", both "save.tmp" and "save.tmp.ab12cd" go, but "save.tmpx"
    // stays.
    std::vector<std::filesystem::path> stray;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string file = entry.path().filename().string();
        if (file != fixed && file.rfind(prefix, 0) != 0) continue;
        // Not a folder: we never make one. A link goes, not what it points to.
        std::error_code kind_ec;
        if (!entry.is_directory(kind_ec) || entry.is_symlink(kind_ec))
            stray.push_back(entry.path());
    }
    for (const auto& p : stray) ::unlink(p.c_str());
}

bool Storage::write_atomic(std::string_view name, std::string_view data) {
    if (!valid_name(name)) {
        log_.error("Refusing to write a file with the name '" + std::string(name) + "'");
        return false;
    }
    if (!has_dir()) {
        log_.error("Cannot write " + std::string(name) + ": there is no data directory");
        return false;
    }
    ensure_dir();
    // Has to come before mkostemp, or it would remove the temporary file made for this write.
    remove_stray_temporaries(name);
    const std::filesystem::path target = path_of(name);
    // A new file of a name nobody else holds (created exclusively, never through a link).
    std::string tmp = target.string() + ".tmp.XXXXXX";
    // Reads errno for the message, so callers that close the descriptor first save errno and put
    // it back.
    auto fail = [&](const char* what, bool made) {
        log_.error(std::string("Cannot write ") + target.string() + " (" + what +
                   "): " + std::strerror(errno));
        if (made) ::unlink(tmp.c_str());
        return false;
    };
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail("open", false);
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            errno = err;
            return fail("write", true);
        }
        // write() may take only part of the data; the loop carries on from the first byte not yet
        // written.
        done += static_cast<std::size_t>(n);
    }
    if (sync_) {
        ++fsyncs_;
        // The data must reach the disk before the rename, or a crash could leave the target's name
        // on an incomplete file.
        if (::fsync(fd) != 0) {
            const int err = errno;
            ::close(fd);
            errno = err;
            return fail("fsync", true);
        }
    }
    if (::close(fd) != 0) return fail("close", true);
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("rename", true);
    if (!sync_) return true;
    // Syncing the directory makes the rename itself last through a crash. A failure here is not
    // reported, as the new file is already in place.
    int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ++fsyncs_;
        ::fsync(dfd);
        ::close(dfd);
    }
    changed(name);
    return true;
}

}  // namespace platform
