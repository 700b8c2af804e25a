// The artwork's review page: every sprite at twice its size with its type name, then every
// clip of every type as a strip of moments, drawn by the game's own canvas and clip looks.
#pragma once

#include <filesystem>
#include <string>

namespace platform {
class Log;
}

namespace bonewild {

// Writes the sheet as one PNG from the asset folder's sprite list and clip file; false (with
// a log line naming the file and the key) when they cannot be read or are malformed, or the
// picture cannot be written.
bool write_contact_sheet(platform::Log& log, const std::string& path);
bool write_contact_sheet(platform::Log& log, const std::string& path,
                         const std::filesystem::path& assets);

}  // namespace bonewild
