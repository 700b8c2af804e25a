// The artwork's review page: every sprite at twice its size with its type name, then every
// clip of every type as a strip of moments, drawn by the game's own canvas and clip looks.
#pragma once

#include <string>

namespace platform {
class Log;
}

namespace bonewild {

// Writes the sheet as one PNG; false (with a log line) when the assets cannot be read or the
// file cannot be written.
bool write_contact_sheet(platform::Log& log, const std::string& path);

}  // namespace bonewild
