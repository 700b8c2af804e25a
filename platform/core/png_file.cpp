#include "platform/core/png_file.h"

#include "platform/core/whole_file.h"

// The encoder's knobs are private to this file; each write sets them for itself.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {
namespace {

void append(void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                           static_cast<std::size_t>(size));
}

std::uint32_t big_endian(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

}  // namespace

std::optional<std::string> write_png_file(const std::filesystem::path& path,
                                          const PngPixels& pixels, PngEffort effort) {
    if (pixels.width <= 0 || pixels.height <= 0 || !pixels.data ||
        (pixels.channels != 3 && pixels.channels != 4))
        return "cannot write " + path.string() + ": no picture to write";
    stbi_write_png_compression_level = effort == PngEffort::Quick ? 2 : 8;
    stbi_write_force_png_filter = effort == PngEffort::Quick ? 1 : -1;
    std::string png;
    if (!stbi_write_png_to_func(append, &png, pixels.width, pixels.height, pixels.channels,
                                pixels.data, pixels.width * pixels.channels))
        return "cannot write " + path.string() + ": the picture cannot be encoded";
    return write_whole_file(path, png);
}

std::optional<PictureSize> png_size(std::string_view bytes) {
    // The signature, then the first chunk, which is always the header: its length, "IHDR",
    // the width and the height.
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view(kSignature, 8) ||
        bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const std::uint32_t w = big_endian(bytes, 16), h = big_endian(bytes, 20);
    // The format allows up to 2^31 - 1 a side.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace platform
