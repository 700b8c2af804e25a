// Checked, non-throwing reading of the JSON data files (layouts, the sprite list, the clip
// file): a problem comes back as text for the caller to put after the file's name, and no
// exception or undefined conversion is left for a broken file to reach.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/vec2.h"

namespace platform {

// Deeper than any of our files needs; also keeps every recursive walk of a document short.
constexpr int kMaxJsonDepth = 64;

// Parses `text` into `out`. On a problem returns it, without the file name: a syntax error
// with its line and column ("line 3, column 9: ..."), a key given twice in one object, or
// nesting deeper than `max_depth`.
std::optional<std::string> parse_json(std::string_view text, nlohmann::json& out,
                                      int max_depth = kMaxJsonDepth);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

// True when `doc` nests no deeper than `max_depth` (for documents that did not come through
// parse_json).
bool json_depth_within(const nlohmann::json& doc, int max_depth = kMaxJsonDepth);

// A number that is not infinite (a JSON text cannot hold NaN).
bool finite_number(const nlohmann::json& v);

// Two finite numbers.
std::optional<Vec2> read_pair(const nlohmann::json& v);

// A whole number from `lo` to `hi`, written as 16 or 16.0; nullopt for anything else
// (a fraction, 1e300, a text).
std::optional<long long> read_whole(const nlohmann::json& v, long long lo, long long hi);

}  // namespace platform
