/*
 * Keeps the progress record and its file in step by comparing encoded text: last_saved_ moves only
 * after a successful read or write, so any difference from it means unsaved progress. An
 * unreadable file raises unreadable_in_place_, which makes save() try to move that file away
 * before it writes. load() comes first, since it resets this state.
 */
#include "globals/global_data.h"

#include "globals/user_data_json.h"
#include "platform/core/log.h"
#include "platform/core/storage.h"

namespace bonewild {

// last_saved_ is built from userData, which works because userData is declared, and so
// initialised, before it.
GlobalData::GlobalData(platform::Storage& storage, platform::Log& log)
    : storage_(storage), log_(log), last_saved_(encode_user_data(userData)) {}

void GlobalData::load() {
    userData = UserData{};
    unreadable_in_place_ = false;
    refusal_logged_ = false;
    save_requested_ = false;
    // Set before the early returns, so without a readable file the comparison is against a new
    // game.
    last_saved_ = encode_user_data(userData);
    if (!storage_.exists(kFileName)) {
        log_.info("No saved data");
        return;
    }
    std::string why;
    std::optional<UserData> read;
    if (auto text = storage_.read(kFileName, kMaxFileBytes, why))
        read = decode_user_data(*text, log_, why);
    if (read) {
        userData = std::move(*read);
        // The record is encoded again instead of keeping the text read, so a mere difference in
        // formatting does not count as progress.
        last_saved_ = encode_user_data(userData);
        return;
    }
    log_.error("Corrupted data");
    log_.error(std::string(kFileName) + " " + why + "; starting a new game");
    // Must be raised before keep_aside(), which lowers it when the move succeeds.
    unreadable_in_place_ = true;
    keep_aside();
}

// Tried again at every save: the player may have moved the file away by hand, or made room.
bool GlobalData::keep_aside() {
    if (!storage_.exists(kFileName)) {
        unreadable_in_place_ = false;
        return true;
    }
    std::string why;
    if (auto kept = storage_.move_aside(kFileName, kCorruptFileName, why)) {
        log_.error("Kept the unreadable save file as " + storage_.path_of(*kept).string());
        unreadable_in_place_ = false;
        return true;
    }
    if (!refusal_logged_)
        log_.error("Could not keep the unreadable save file aside (" + why +
                   "); nothing is saved over it until it is moved away by hand or the game is "
                   "reset in the options");
    refusal_logged_ = true;
    return false;
}

bool GlobalData::save() {
    // This write carries whatever was asked for; a failed one is not tried again each frame.
    save_requested_ = false;
    if (unreadable_in_place_ && !keep_aside()) return false;
    std::string text = encode_user_data(userData);
    if (storage_.write_atomic(kFileName, text)) {
        ++writes_;
        // Left alone after a failed write, so save_if_changed() still sees the difference and
        // tries again.
        last_saved_ = std::move(text);
        return true;
    }
    log_.error("The progress could not be saved; it is kept in memory only");
    return false;
}

void GlobalData::save_requested() {
    if (save_requested_) save();
}

bool GlobalData::changed_since_save() const {
    return encode_user_data(userData) != last_saved_;
}

bool GlobalData::save_if_changed() {
    if (!changed_since_save()) return true;
    log_.info("Saving the progress made since the last save");
    return save();
}

bool GlobalData::reset() {
    UserData fresh;
    fresh.isReviewed = userData.isReviewed;
    // Moved out before userData is replaced on the next line.
    fresh.extra = std::move(userData.extra);
    userData = std::move(fresh);
    if (unreadable_in_place_ && !keep_aside()) {
        log_.error("Resetting: the new game is saved over the unreadable save file");
        // Without this, save() would try the move again and could refuse to write.
        unreadable_in_place_ = false;
    }
    return save();
}

}  // namespace bonewild
