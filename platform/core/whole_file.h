// Whole files in and out, safely: a read opens only a regular file (a pipe or a device in the
// asset folder would hang the start or never end), and a write leaves either the whole new
// content or the old file, never a part.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Far beyond any file the game reads, and still cheap to hold.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

// The whole of a regular file of at most `max_bytes`. On a problem returns nullopt and sets
// `problem` ("is not a regular file", "does not exist", ...), without the file's name.
std::optional<std::string> read_regular_file(const std::filesystem::path& path,
                                             std::string& problem,
                                             std::size_t max_bytes = kMaxReadBytes);

// Writes `bytes` as the whole content of `path`: into a new file beside it, every write, the
// flush to disk and the close checked, then renamed over it. A target that exists and is no
// regular file (/dev/null, /dev/full, a pipe with a reader) is written in place, each write
// checked. On a problem returns it, naming the file, and the target is left as it was (no part
// file stays behind).
std::optional<std::string> write_whole_file(const std::filesystem::path& path,
                                            std::string_view bytes);

}  // namespace platform
