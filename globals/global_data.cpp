#include "globals/global_data.h"

#include <filesystem>
#include <system_error>

#include "globals/user_data_json.h"
#include "platform/core/log.h"
#include "platform/core/storage.h"

namespace bonewild {

GlobalData::GlobalData(platform::Storage& storage, platform::Log& log)
    : storage_(storage), log_(log) {}

void GlobalData::load() {
    userData = UserData{};
    if (!storage_.exists(kFileName)) {
        log_.error("No saved data");
        return;
    }
    std::string why = "cannot be read";
    std::optional<UserData> read;
    if (auto text = storage_.read(kFileName)) read = decode_user_data(*text, log_, why);
    if (read) {
        userData = std::move(*read);
        return;
    }
    log_.error("Corrupted data");
    log_.error(std::string(kFileName) + " " + why + "; starting a new game");
    keep_aside();
}

// The file is moved, not copied: it may be unreadable or huge, and a rename is atomic.
void GlobalData::keep_aside() {
    const auto from = storage_.path_of(kFileName);
    const auto to = storage_.path_of(kCorruptFileName);
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec)
        log_.error("Could not keep the unreadable save file aside as " + to.string() + ": " +
                   ec.message());
    else
        log_.error("Kept the unreadable save file as " + to.string());
}

bool GlobalData::save() {
    if (storage_.write_atomic(kFileName, encode_user_data(userData))) return true;
    log_.error("The progress could not be saved; it is kept in memory only");
    return false;
}

bool GlobalData::reset() {
    UserData fresh;
    fresh.isReviewed = userData.isReviewed;
    fresh.extra = std::move(userData.extra);
    userData = std::move(fresh);
    return save();
}

}  // namespace bonewild
