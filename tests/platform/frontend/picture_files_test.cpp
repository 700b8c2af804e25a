// Pictures of the asset folder: only a regular PNG file is read, and one that declares more
// pixels than any picture of the game is refused before it is decoded. Either is a missing
// picture, logged with its name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/log.h"
#include "platform/core/png_file.h"
#include "platform/frontend/sdl_canvas.h"
#include "tests/support/headless_game.h"

namespace {

using bonewild::testing::TempDir;

// The signature and a header chunk declaring `w` × `h` pixels, and nothing after it.
std::string png_header(std::uint32_t w, std::uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    return s + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

TEST(PictureFiles, APipeAHugeOrAForeignPictureIsAMissingOneLoggedByName) {
    TempDir assets;
    const std::uint8_t red[4 * 4 * 4] = {255, 0, 0, 255};
    ASSERT_FALSE(platform::write_png_file(assets.file("ok.png"), {4, 4, 4, red}));
    ASSERT_EQ(::mkfifo(assets.file("pipe.png").c_str(), 0600), 0);
    assets.write("huge.png", png_header(60000, 60000));
    assets.write("wide.png", png_header(platform::kMaxPictureSide + 1, 1));
    assets.write("text.png", "not a picture at all");
    platform::Log log;
    log.capture(true);
    platform::SoftwareCanvas canvas(log, {64, 36}, assets.path());
    ASSERT_TRUE(canvas.ok());
    EXPECT_EQ(canvas.canvas().picture_size("ok.png"), (platform::Vec2{4, 4}));
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"pipe.png", "is not a regular file"},
        {"huge.png", "declares 60000 x 60000 pixels, more than the 4096 a side"},
        {"wide.png", "declares 4097 x 1 pixels"},
        {"text.png", "is not a PNG picture"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canvas.canvas().picture_size(c.file), (platform::Vec2{})) << c.file;
        EXPECT_TRUE(
            log.contains("Picture " + assets.file(c.file) + " cannot be loaded: " + c.reason))
            << c.file;
    }
}

}  // namespace
