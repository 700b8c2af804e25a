// The generated sprite list (the asset folder's textures/sprites.json, written by
// tools/assetgen): for each type, its picture strip, the size and number of its frames, its
// pivot and its anchors. Read without exceptions; every problem names the sprite and the key.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/vec2.h"

namespace bonewild {

struct SpriteAnchor {
    platform::Vec2 at, pivot;  // where a layer sits on the frame, and the layer's own pivot
};

struct SpriteInfo {
    std::string file;   // the strip, relative to the asset folder
    std::string group;  // "actor", "missile", ...
    int frame_w = 0, frame_h = 0, frames = 1;
    platform::Vec2 pivot;
    std::map<std::string, SpriteAnchor> anchors;
};

using SpriteList = std::map<std::string, SpriteInfo>;  // by type name

// Bounds that keep every picture the sheet draws, and its sums, well inside their types.
constexpr int kMaxFrameSize = 1024;            // px, each side of a frame
constexpr int kMaxFrames = 256;                // frames in a strip
constexpr int kMaxStripWidth = 16384;          // px, frame width times frames
constexpr double kMaxSpriteCoordinate = 4096;  // px, pivots and anchors either way

// Parses the list's text into `out`; on a problem returns it without the file's name
// ("line 3, column 9: ..." or "sprite \"Player\": \"frames\" must be ...").
std::optional<std::string> parse_sprite_list(std::string_view text, SpriteList& out);

// Reads the file; a problem names the file first.
std::optional<std::string> load_sprite_list(const std::filesystem::path& path, SpriteList& out);

}  // namespace bonewild
