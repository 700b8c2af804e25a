// The software canvas's short ways: a picture wholly off the canvas is skipped, a mirrored
// picture is copied from a mirrored texture, a sprite keeps its picture's handle. Each must land
// on the same pixels as the long way.
#include <gtest/gtest.h>

#include "platform/frontend/sdl_canvas.h"
#include "platform/render/sprite.h"
#include "platform/render/tree_renderer.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::TempDir;

namespace {

constexpr std::uint32_t argb(Color c) {
    return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kColumns[4] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};

// A 64 x 36 picture of four 16-pixel columns: red, green, blue, white.
void write_columns(Log& log, const TempDir& dir) {
    SoftwareCanvas maker(log, {64, 36}, dir.path());
    maker.canvas().begin_frame();
    for (int i = 0; i < 4; ++i) maker.canvas().fill_rect({i * 160.0, 0, 160, 360}, kColumns[i]);
    ASSERT_TRUE(maker.canvas().save_png(dir.file("columns.png")));
}

struct Canvas640 {
    TempDir dir;
    Log log;
    std::unique_ptr<SoftwareCanvas> sc;
    Canvas640() {
        log.capture(true);
        write_columns(log, dir);
        sc = std::make_unique<SoftwareCanvas>(log, Vec2{640, 360}, dir.path());
    }
    void draw(const SpriteParams& p) {
        sc->canvas().begin_frame();
        sc->canvas().clear(kBlack);
        sc->canvas().draw_picture("columns.png", p);
    }
    std::uint32_t at(int x, int y) const { return sc->pixel(x, y); }
};

}  // namespace

TEST(CanvasShortcuts, AMirroredFramePartShowsItsOwnColumnsTurnedOver) {
    Canvas640 c;
    SpriteParams p;
    p.pos = {100, 100};
    p.src = {32, 0, 32, 36};  // the blue and white columns
    p.flip_h = true;
    c.draw(p);
    EXPECT_EQ(c.at(100, 110), argb(kColumns[3]));  // white now on the left
    EXPECT_EQ(c.at(131, 110), argb(kColumns[2]));
    EXPECT_EQ(c.at(132, 110), argb(kBlack));

    p.scale = {-1, 1};  // a negative scale mirrors back
    c.draw(p);
    EXPECT_EQ(c.at(100, 110), argb(kColumns[2]));
    EXPECT_EQ(c.at(131, 110), argb(kColumns[3]));
    EXPECT_FALSE(c.log.contains("cannot"));
}

TEST(CanvasShortcuts, OnlyWhatLiesWhollyOffTheCanvasIsSkipped) {
    struct Case {
        const char* what;
        Vec2 pos, pivot;
        double rotation;
        int x, y;        // a canvas pixel ...
        Color expected;  // ... and what it shows
    };
    const Case cases[] = {
        {"partly off the left edge", {-50, 100}, {0, 18}, 0, 0, 100, kColumns[3]},
        {"off the left edge", {-70, 100}, {0, 18}, 0, 0, 100, kBlack},
        // Its box lies off the canvas, but turned half round about its pivot it reaches in.
        {"turned into view", {-10, 100}, {64, 18}, 3.14159265358979323846, 40, 100, kColumns[0]},
        {"partly off the bottom", {300, 350}, {0, 0}, 0, 310, 359, kColumns[0]},
    };
    Canvas640 c;
    for (const Case& k : cases) {
        SpriteParams p;
        p.pos = k.pos;
        p.pivot = k.pivot;
        p.rotation = k.rotation;
        c.draw(p);
        EXPECT_EQ(c.at(k.x, k.y), argb(k.expected)) << k.what;
    }
}

// A sprite's handle names a slot of the canvas that gave it: drawn on another canvas, whose slot
// of that number holds another picture, or with a new texture, it still shows its own picture.
TEST(CanvasShortcuts, ASpriteShowsItsOwnPictureOnAnyCanvasAndAfterANewTexture) {
    TempDir dir;
    Log log;
    log.capture(true);
    const Color red = kColumns[0], blue = kColumns[2];
    for (const auto& [name, c] : {std::pair{"red.png", red}, std::pair{"blue.png", blue}}) {
        SoftwareCanvas maker(log, {64, 36}, dir.path());
        maker.canvas().begin_frame();
        maker.canvas().fill_rect({0, 0, 640, 360}, c);
        ASSERT_TRUE(maker.canvas().save_png(dir.file(name)));
    }
    SoftwareCanvas a(log, {640, 360}, dir.path()), b(log, {640, 360}, dir.path());
    b.canvas().picture_size("blue.png");  // b's first slot: blue; a's will be red
    Node root;
    auto* sprite = root.add_new<Sprite>();
    sprite->set_position({100, 100});
    sprite->set_texture("red.png");
    auto shows = [&](SoftwareCanvas& sc) {
        sc.canvas().begin_frame();
        TreeRenderer().draw(root, sc.canvas());
        return sc.pixel(100, 100);
    };
    EXPECT_EQ(shows(a), argb(red));
    EXPECT_EQ(shows(b), argb(red));
    EXPECT_EQ(shows(a), argb(red));
    sprite->set_texture("blue.png");
    EXPECT_EQ(shows(a), argb(blue));
    EXPECT_EQ(shows(b), argb(blue));
    EXPECT_FALSE(log.contains("cannot"));
}
