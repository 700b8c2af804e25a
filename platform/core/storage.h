// Per-user storage: whole files in the data directory, written atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Log;

class Storage {
  public:
    // `dir` must be absolute. An empty or relative one leaves the storage without a data
    // directory (logged once, here): nothing is read, every write fails, and no file ever
    // lands in the working directory.
    Storage(std::filesystem::path dir, Log& log);

    // $XDG_DATA_HOME/bonewild, else $HOME/.local/share/bonewild; relative values are ignored,
    // and the result is empty when neither gives an absolute path.
    static std::filesystem::path default_dir(const char* xdg_data_home, const char* home);

    // Why `dir` cannot hold the data: it, or the nearest folder above it that exists, is not a
    // directory. Nothing when it is one or can be created (permissions show at the first write).
    static std::optional<std::string> dir_problem(const std::filesystem::path& dir);

    // Empty when there is no data directory.
    const std::filesystem::path& dir() const { return dir_; }
    bool has_dir() const { return !dir_.empty(); }
    // The path of a file in the data directory; names are plain file names.
    std::filesystem::path path_of(std::string_view name) const { return dir_ / std::string(name); }

    bool exists(std::string_view name) const;
    // The whole file, or nothing (and `why`) when it is missing, unreadable, not a regular
    // file, or larger than `max_bytes`: its size is checked before a byte of it is read.
    std::optional<std::string> read(std::string_view name, std::uintmax_t max_bytes,
                                    std::string& why) const;
    std::optional<std::string> read(std::string_view name) const {
        std::string why;
        return read(name, std::numeric_limits<std::uintmax_t>::max(), why);
    }
    // A new temporary file in the same directory (made exclusively: never through a link),
    // fsync, rename over the old one, fsync the directory. Temporary files of this name left
    // by a crash are removed first. A failed write leaves the old file as it was and returns
    // false.
    bool write_atomic(std::string_view name, std::string_view data);
    // Off, writes still go through the temporary file and the rename but wait for no disk:
    // for the seeded headless runs that write thousands of saves (--no-fsync), never for play.
    void set_sync(bool sync) { sync_ = sync; }
    bool syncs() const { return sync_; }
    // fsync calls made so far (tests).
    int fsyncs() const { return fsyncs_; }

    // Moves the file `name` aside: to `aside`, replacing an older file there, or when that
    // cannot be done to the first free name of `aside`.1 to `aside`.kMaxAsideNumber. The name
    // it now has, or nothing (and `why`) when it could not be moved and stays where it was.
    static constexpr int kMaxAsideNumber = 99;
    std::optional<std::string> move_aside(std::string_view name, std::string_view aside,
                                          std::string& why);

    // Told the name of every file written or moved aside, once it is in place (the browser
    // copies the data directory to its lasting storage then).
    void on_changed(std::function<void(std::string_view name)> told) { changed_ = std::move(told); }

  private:
    void changed(std::string_view name) const {
        if (changed_) changed_(name);
    }
    bool valid_name(std::string_view name) const;
    bool ensure_dir();
    void remove_stray_temporaries(std::string_view name) const;
    std::filesystem::path dir_;
    Log& log_;
    std::function<void(std::string_view)> changed_;
    bool sync_ = true;
    int fsyncs_ = 0;
};

}  // namespace platform
