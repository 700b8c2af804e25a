// PNG pictures and files: encoding pixels into a PNG written whole (or not at all), and the
// size a PNG declares, read from its header before anything decodes it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The largest side of a picture the game reads. Its largest picture is the 640 × 360 home
// background; a header that declares more is a broken or hostile file, refused before its
// pixels would take seconds and gigabytes.
inline constexpr int kMaxPictureSide = 4096;

// Packed rows of 8-bit channels (3: RGB, 4: RGBA), top row first.
struct PngPixels {
    int width = 0, height = 0, channels = 4;
    const std::uint8_t* data = nullptr;
};

// Small: the best compression. Quick: one filter and light compression, for large, mostly
// flat pages that would otherwise take seconds.
enum class PngEffort { Small, Quick };

// Encodes `pixels` and writes them to `path` (write_whole_file). On a problem returns it,
// naming the file.
std::optional<std::string> write_png_file(const std::filesystem::path& path,
                                          const PngPixels& pixels,
                                          PngEffort effort = PngEffort::Small);

struct PictureSize {
    int width = 0, height = 0;
};

// The width and height in a PNG's header, or nullopt when `bytes` do not begin as a PNG.
std::optional<PictureSize> png_size(std::string_view bytes);

}  // namespace platform
