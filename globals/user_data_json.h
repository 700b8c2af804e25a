// The progress record as JSON text: reading a save file and writing one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "globals/user_data.h"

namespace platform {
class Log;
}

namespace bonewild {

// Deeper nesting than this makes a file unreadable: copying and writing JSON values recurse,
// and an unknown key would carry a deep value into every later save.
inline constexpr int kMaxSaveDepth = 64;

// Reads a save file's text. Nothing when the text is not a JSON object (then `why` says what
// is wrong). Inside an object, a known key holding the wrong kind of value keeps its default
// and logs one line; see the .cpp for the rules.
std::optional<UserData> decode_user_data(std::string_view text, platform::Log& log,
                                         std::string& why);

// The whole record, unknown keys included, as JSON text.
std::string encode_user_data(const UserData& data);

}  // namespace bonewild
