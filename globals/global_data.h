// GlobalData: the owner of the player's progress and of its one save file.
#pragma once

#include <cstdint>
#include <string>

#include "globals/user_data.h"

namespace platform {
class Storage;
class Log;
}  // namespace platform

namespace bonewild {

class GlobalData {
  public:
    static constexpr const char* kFileName = "game-data.json";
    // Where an unreadable save file is kept, so that the next save does not destroy it (or,
    // when that name cannot be replaced, game-data.json.corrupt.1, .2, ...).
    static constexpr const char* kCorruptFileName = "game-data.json.corrupt";
    // A larger file is unreadable, refused before it is read: the largest record real play
    // makes (8,000 weapons) is under 1 MB.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    GlobalData(platform::Storage& storage, platform::Log& log);

    // Read and changed in place by every screen and actor; written only at the save moments.
    UserData userData;

    // Reads the save file once at start-up. A missing file logs "No saved data" (a first run,
    // no fault), an unreadable or too large one "Corrupted data" (and is moved aside); both
    // start a new game. Never throws.
    void load();
    // Writes the whole record atomically. False when the write failed (logged); the old file
    // is then as it was, and the record stays in memory. While an unreadable file could not
    // be moved aside, nothing is written over it: false, logged once.
    bool save();
    // A save moment that needs no answer now (a bone picked up): the record is written once
    // at the end of the frame, however many moments the frame had (GameContext's frame hook
    // calls save_requested). A save in between carries it.
    void request_save() { save_requested_ = true; }
    bool save_pending() const { return save_requested_; }
    // Writes the record when a save was requested since the last write; a failure is logged
    // as with save().
    void save_requested();
    // Whether the record differs from what its file last held (as read or written; a new game
    // when nothing was).
    bool changed_since_save() const;
    // The end of a run (the window closed, a signal): writes the record when it changed since
    // the last save, so that what was done without a save moment is kept. True when nothing
    // needed writing or the write worked; a failure is logged as with save().
    bool save_if_changed();
    // How many times the record has been written to its file.
    std::uint64_t writes() const { return writes_; }
    // A new game (keeping `isReviewed` and unknown keys), saved at once: the player's choice,
    // so it is saved even over an unreadable file that could not be moved aside.
    bool reset();

  private:
    // Moves the unreadable file aside; false while it is still in the save file's place.
    bool keep_aside();
    platform::Storage& storage_;
    platform::Log& log_;
    bool unreadable_in_place_ = false;
    bool refusal_logged_ = false;
    bool save_requested_ = false;
    std::uint64_t writes_ = 0;
    std::string last_saved_;  // the record's text as its file last held it
};

}  // namespace bonewild
