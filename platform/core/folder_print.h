// A fingerprint of a folder's data files, to tell whether a folder is still the one that was
// checked: the relative path, the size and every byte of each file whose name ends in one of
// the endings, in path order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Nothing when the folder or one of its files cannot be read.
std::optional<std::uint64_t> folder_fingerprint(const std::filesystem::path& dir,
                                                const std::vector<std::string>& endings);

// The stamp file's text for a fingerprint, and the fingerprint a stamp file holds (nothing
// when it is missing or holds something else).
std::string stamp_text(std::uint64_t print);
std::optional<std::uint64_t> read_stamp(const std::filesystem::path& file);

}  // namespace platform
