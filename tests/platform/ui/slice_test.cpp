// Nine-slice pictures: the corners and edges keep their thickness however far the picture
// stretches, so framed buttons and popups look the same at every size.
#include <gtest/gtest.h>

#include "platform/frontend/sdl_canvas.h"
#include "platform/ui/picture.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::TempDir;

TEST(NineSlice, FrameKeepsItsThicknessWhenStretched) {
    TempDir dir;
    Log log;
    log.capture(true);
    const Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    {
        // A 64 x 36 picture: a 4-pixel red frame around blue.
        SoftwareCanvas maker(log, {64, 36}, dir.path());
        maker.canvas().begin_frame();
        maker.canvas().fill_rect({0, 0, 640, 360}, red);
        maker.canvas().fill_rect({40, 40, 560, 280}, blue);
        ASSERT_TRUE(maker.canvas().save_png(dir.file("frame.png")));
    }
    SoftwareCanvas sc(log, {640, 360}, dir.path());
    SdlCanvas& c = sc.canvas();
    auto is = [&](int x, int y, Color col) {
        const std::uint32_t p = sc.pixel(x, y);
        return ((p >> 16) & 0xff) == col.r && (p & 0xff) == col.b;
    };
    c.begin_frame();
    c.clear({0, 0, 0, 255});
    draw_picture_in(c, "frame.png", {0, 0, 200, 100}, Tint{}, false, 4);
    EXPECT_TRUE(is(2, 50, red));
    EXPECT_TRUE(is(5, 50, blue));
    EXPECT_TRUE(is(194, 50, blue));
    EXPECT_TRUE(is(197, 50, red));
    EXPECT_TRUE(is(100, 2, red));
    EXPECT_TRUE(is(100, 5, blue));
    EXPECT_TRUE(is(100, 97, red));

    // Without a margin the whole picture scales, frame included.
    c.begin_frame();
    draw_picture_in(c, "frame.png", {0, 0, 200, 100}, Tint{}, false, 0);
    EXPECT_TRUE(is(5, 50, red));
}
