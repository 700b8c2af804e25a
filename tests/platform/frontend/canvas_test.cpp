// The software canvas and the renderer's walk: what lands on which pixel, and in what order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/simulated_ads.h"
#include "platform/frontend/frame.h"
#include "platform/frontend/headless_app.h"
#include "platform/frontend/sdl_canvas.h"
#include "platform/render/screen_layer.h"
#include "platform/render/tree_renderer.h"
#include "platform/render/view.h"
#include "platform/render/ysort.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;
using bonewild::testing::TempDir;

namespace {

// Packs a colour with alpha in the top byte, then red, green and blue, the layout `pixel()`
// results are compared in: kRed becomes 0xFFFF0000, kBlue 0xFF0000FF. Each part is widened to
// unsigned before its shift, because 255 << 24 does not fit a signed int.
constexpr std::uint32_t argb(Color c) {
    return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kGreen{0, 255, 0, 255};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so callers have to check the size themselves.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes a 64 x 36 picture into `dir`: left half red, right half blue.
void write_half_and_half(Log& log, const TempDir& dir, const std::string& name) {
    // An output of 64 x 36 is a tenth of the 640 x 360 logical area, so the 320-wide fills below
    // each become 32 columns and the seam falls at x = 32 of the picture.
    SoftwareCanvas maker(log, {64, 36}, dir.path());
    maker.canvas().begin_frame();
    maker.canvas().fill_rect({0, 0, 320, 360}, kRed);
    maker.canvas().fill_rect({320, 0, 320, 360}, kBlue);
    // A failed ASSERT returns from this helper only, and the calling test runs on. It also needs
    // the helper to return void.
    ASSERT_TRUE(maker.canvas().save_png(dir.file(name)));
}

// Draws a rectangle of its colour at its global position, and notes its name.
struct Box : Node {
    Color color;
    // Not owned, and must outlive the box. Null means the box draws without noting its name.
    std::vector<std::string>* journal;
    Box(std::string name, Color c, std::vector<std::string>* j)
        : Node(std::move(name)), color(c), journal(j) {}
    // Draws this box alone; the renderer's walk visits the children. The 10 x 10 size is in
    // logical units, so a view's zoom enlarges it.
    void draw(Canvas& c) override {
        if (journal) journal->push_back(name());
        Vec2 p = global_position();
        c.fill_rect({p.x, p.y, 10, 10}, color);
    }
};

}  // namespace

TEST(SoftwareCanvas, ScalesTheLogicalAreaToTheOutput) {
    Log log;
    log.capture(true);
    SoftwareCanvas sc(log, {1280, 720});
    ASSERT_TRUE(sc.ok());
    SdlCanvas& c = sc.canvas();
    c.begin_frame();
    c.clear(kGreen);
    c.fill_rect({10, 20, 5, 5}, kRed);  // logical pixels: 20..30 x 40..50 on a 2x output
    // The probes sit on both sides of each edge: 20 and 29 are inside, 19 and 30 outside, so an
    // error of one pixel in the scaling shows.
    EXPECT_EQ(sc.pixel(19, 45), argb(kGreen));
    EXPECT_EQ(sc.pixel(20, 40), argb(kRed));
    EXPECT_EQ(sc.pixel(29, 49), argb(kRed));
    EXPECT_EQ(sc.pixel(30, 45), argb(kGreen));

    // The zoom applies to the drawn shape, not to the offset: x = 0 * 2 + 100 = 100 logical, which
    // is pixel 200 on the 2x output. The width is 5 * 2 * 2 = 20 pixels, so 200 to 219.
    c.set_transform({{100, 0}, 2});  // a view: zoom 2, moved 100 to the right
    c.fill_rect({0, 0, 5, 5}, kBlue);
    EXPECT_EQ(sc.pixel(200, 0), argb(kBlue));
    EXPECT_EQ(sc.pixel(219, 19), argb(kBlue));
    EXPECT_EQ(sc.pixel(220, 19), argb(kGreen));
}

TEST(SoftwareCanvas, LeavesTheLetterboxBarsBlack) {
    Log log;
    log.capture(true);
    SoftwareCanvas sc(log, {1000, 360});  // 640 wide logical at scale 1: bars of 180 each side
    SdlCanvas& c = sc.canvas();
    c.begin_frame();
    c.clear(kGreen);
    c.fill_rect({-100, 0, 1000, 10}, kRed);  // spills past both edges of the logical area
    // This row crosses the red strip, so a fill that was not clipped would turn the bar red, and a
    // clear that reached the bars would turn it green. Logical 0 to 639 lands on pixels 180 to
    // 819.
    EXPECT_EQ(sc.pixel(179, 5), argb({0, 0, 0, 255}));
    EXPECT_EQ(sc.pixel(180, 5), argb(kRed));
    EXPECT_EQ(sc.pixel(819, 5), argb(kRed));
    EXPECT_EQ(sc.pixel(820, 5), argb({0, 0, 0, 255}));
    EXPECT_EQ(sc.pixel(500, 100), argb(kGreen));
}

TEST(SoftwareCanvas, DrawsPicturesMirroredTintedAndAboutTheirPivot) {
    TempDir dir;
    Log log;
    log.capture(true);
    write_half_and_half(log, dir, "half.png");
    SoftwareCanvas sc(log, {640, 360}, dir.path());
    SdlCanvas& c = sc.canvas();
    EXPECT_EQ(c.picture_size("half.png"), (Vec2{64, 36}));

    c.begin_frame();
    c.clear({0, 0, 0, 255});
    SpriteParams p;
    p.pos = {100, 100};
    // The pivot is the point of the picture placed at `pos`, so the top left corner lands at (100
    // - 32, 100 - 18) = (68, 82) and the last pixel at (131, 117).
    p.pivot = {32, 18};  // its centre
    c.draw_picture("half.png", p);
    EXPECT_EQ(sc.pixel(68, 82), argb(kRed));
    EXPECT_EQ(sc.pixel(131, 117), argb(kBlue));
    EXPECT_EQ(sc.pixel(67, 82), argb({0, 0, 0, 255}));

    c.begin_frame();
    p.flip_h = true;
    c.draw_picture("half.png", p);
    EXPECT_EQ(sc.pixel(68, 82), argb(kBlue));
    EXPECT_EQ(sc.pixel(131, 117), argb(kRed));

    c.begin_frame();
    p.flip_h = false;
    p.rotation = 3.14159265358979323846;  // half a turn about the centre swaps the halves too
    c.draw_picture("half.png", p);
    // These probes lie at least two pixels inside the picture, so rounding along the turned edges
    // cannot decide the result.
    EXPECT_EQ(sc.pixel(70, 90), argb(kBlue));
    EXPECT_EQ(sc.pixel(129, 110), argb(kRed));

    c.begin_frame();
    p.rotation = 0;
    // Each channel is multiplied by the tint, so the blue half becomes (0, 0, 0) but stays opaque:
    // it is painted black, not left out.
    p.modulate = {255, 0, 0, 255};  // keeps only red
    c.draw_picture("half.png", p);
    EXPECT_EQ(sc.pixel(70, 90), argb(kRed));
    EXPECT_EQ(sc.pixel(129, 110), argb({0, 0, 0, 255}));

    c.begin_frame();
    p.modulate = {};
    // The source part is in picture pixels and is drawn at its own size. With the pivot at its
    // corner it covers 100 to 131 across and 100 to 135 down.
    p.src = {32, 0, 32, 36};  // only the right half
    p.pivot = {0, 0};
    c.draw_picture("half.png", p);
    EXPECT_EQ(sc.pixel(100, 100), argb(kBlue));
    EXPECT_EQ(sc.pixel(131, 135), argb(kBlue));
    EXPECT_EQ(sc.pixel(132, 100), argb({0, 0, 0, 255}));
    EXPECT_FALSE(log.contains("cannot"));
}

TEST(SoftwareCanvas, AMissingPictureIsLoggedOnceAndDrawnAsAPlaceholder) {
    TempDir dir;
    Log log;
    log.capture(true);
    SoftwareCanvas sc(log, {640, 360}, dir.path());
    SdlCanvas& c = sc.canvas();
    c.begin_frame();
    SpriteParams p;
    p.pos = {50, 50};
    for (int i = 0; i < 3; ++i) c.draw_picture("textures/nothing.png", p);
    EXPECT_EQ(c.picture_size("textures/nothing.png"), (Vec2{0, 0}));
    // Three draws and a size query all asked for the missing picture, so a single line shows that
    // the failure is remembered and not retried with a new message.
    EXPECT_EQ(log.count("textures/nothing.png cannot be loaded"), 1u);
    EXPECT_EQ(sc.pixel(50, 50), argb({255, 0, 255, 255}));
}

TEST(SoftwareCanvas, RendersATextOnceUntilItChanges) {
    Log log;
    log.capture(true);
    SoftwareCanvas sc(log, {1280, 720});
    SdlCanvas& c = sc.canvas();
    for (int frame = 0; frame < 3; ++frame) {
        c.begin_frame();
        c.clear({0, 0, 0, 255});
        c.draw_text("Bonewild", {320, 100}, 20, kGreen, TextAlign::Center);
    }
    EXPECT_EQ(c.text_renders(), 1u);
    // Some of its pixels are lit, centred about x = 640 on this 2x output.
    int lit = 0, left = 1280, right = 0;
    // Rows 200 to 259 are logical 100 to 129, where the text is drawn. The mask keeps the green
    // channel, so faint edge pixels of the green letters count as well.
    for (int y = 200; y < 260; ++y)
        for (int x = 0; x < 1280; ++x)
            if (sc.pixel(x, y) & 0x0000ff00)
                ++lit, left = std::min(left, x), right = std::max(right, x);
    // This check must stay beside the next one: with nothing lit, `left` and `right` keep their
    // starting values and (1280 + 0) / 2 = 640 would pass as centred.
    EXPECT_GT(lit, 50);
    EXPECT_NEAR((left + right) / 2.0, 640, 4);

    c.begin_frame();
    c.draw_text("Bonewild!", {320, 100}, 20, kGreen, TextAlign::Center);
    EXPECT_EQ(c.text_renders(), 2u);
    // Long texts, and the same text at another size or alignment, are told apart.
    const std::string longer = "The king is coming, run to the zone!";
    // The first frame adds four renders to the two so far: the long text, its variant with "?",
    // size 24 and left alignment. "Bonewild!" is already kept, and the second frame adds none, so
    // the total is 6.
    for (int frame = 0; frame < 2; ++frame) {
        c.begin_frame();
        c.draw_text(longer, {320, 100}, 20, kGreen, TextAlign::Center);
        c.draw_text(longer + "?", {320, 100}, 20, kGreen, TextAlign::Center);
        c.draw_text(longer, {320, 100}, 24, kGreen, TextAlign::Center);
        c.draw_text(longer, {320, 100}, 20, kGreen, TextAlign::Left);
        c.draw_text("Bonewild!", {320, 100}, 20, kGreen, TextAlign::Center);
    }
    EXPECT_EQ(c.text_renders(), 6u);
    EXPECT_FALSE(log.contains("font"));
}

TEST(SoftwareCanvas, MeasuresTextInLogicalPixelsAtAnyScale) {
    Log log;
    log.capture(true);
    SoftwareCanvas small(log, {640, 360}), big(log, {1920, 1080});
    Vec2 a = small.canvas().text_size("Reset the game?", 16);
    Vec2 b = big.canvas().text_size("Reset the game?", 16);
    EXPECT_GT(a.x, 60);
    // The outputs have scales 1 and 3. A size left in output pixels would make `b.x` about three
    // times `a.x`; the tolerance only absorbs small differences between the two scales.
    EXPECT_NEAR(a.x, b.x, 3);
    EXPECT_NEAR(a.y, b.y, 2);
    Vec2 two = small.canvas().text_size("one\ntwo", 16);
    EXPECT_NEAR(two.y, 2 * small.canvas().text_size("one", 16).y, 1);
    // As wide as its widest line, wherever that is; every line counts in the height.
    for (const char* text :
         {"one\nReset the game?", "Reset the game?\none", "\nReset the game?\n"}) {
        Vec2 s = small.canvas().text_size(text, 16);
        EXPECT_EQ(s.x, a.x) << text;
        // Only the third text starts with a line break. It has an empty line before and after the
        // words, hence three lines; the others have two.
        EXPECT_NEAR(s.y, (text[0] == '\n' ? 3 : 2) * small.canvas().text_size("one", 16).y, 1)
            << text;
    }
    EXPECT_EQ(small.canvas().text_size("", 16).x, 0);
}

TEST(TreeRenderer, DrawsParentsFirstSiblingsInOrderAndSkipsHiddenSubtrees) {
    // Declared before the nodes that point to it, so it is destroyed after them.
    std::vector<std::string> j;
    Box root("Root", kGreen, &j);
    auto* a = root.add_new<Box>("A", kRed, &j);
    a->add_new<Box>("A1", kRed, &j);
    auto* hidden = root.add_new<Box>("Hidden", kRed, &j);
    hidden->add_new<Box>("UnderHidden", kRed, &j);
    hidden->set_visible(false);
    auto* sorted = root.add_new<YSort>("Things");
    auto* low = sorted->add_new<Box>("Low", kBlue, &j);  // lower on the screen: in front
    low->set_position({100, 50});
    // Its global y is 50 - 100 = -50, above everything else here. Sorted by itself it would come
    // first, but only the direct children are sorted and it follows Low.
    low->add_new<Box>("LowChild", kBlue, &j)->set_position({0, -100});  // its subtree in tree order
    sorted->add_new<Box>("High", kRed, &j)->set_position({100, 45});
    root.add_new<Box>("B", kRed, &j);

    Log log;
    log.capture(true);
    SoftwareCanvas sc(log, {640, 360});
    sc.canvas().begin_frame();
    TreeRenderer r;
    r.draw(root, sc.canvas());
    EXPECT_EQ(j, (std::vector<std::string>{"Root", "A", "A1", "High", "Low", "LowChild", "B"}));
    // Low covers rows 50 to 59 and High rows 45 to 54. Row 52 is in both, so it shows which was
    // drawn last, although High was added later.
    EXPECT_EQ(sc.pixel(105, 52), argb(kBlue));  // Low over High where they overlap
    EXPECT_EQ(sc.canvas().transform().zoom, 1.0);
}

TEST(Frame, DrawsTheWorldThroughTheViewAndScreenLayersUnmoved) {
    RuntimeFixture f;
    f.tree().register_screen("World_Test", [](Context&) {
        auto w = std::make_unique<Node>("World_Test");
        auto* view = w->add_new<View>("View");
        view->set_zoom(2);
        view->set_position({100, 100});  // the world point in the middle of the screen
        w->add_new<Box>("Tree", kRed, nullptr)->set_position({100, 100});
        auto* hud = w->add_new<ScreenLayer>("HUD");
        hud->add_new<Box>("Bar", kBlue, nullptr)->set_position({0, 0});
        return w;
    });
    ASSERT_TRUE(f.tree().start_screen("World_Test"));
    SoftwareCanvas sc(f.log(), {640, 360});
    sc.canvas().begin_frame();
    draw_frame(*f.ctx, sc.canvas());
    // The tree's 10 x 10 box starts at the screen's centre and is twice as large.
    EXPECT_EQ(sc.pixel(320, 180), argb(kRed));
    EXPECT_EQ(sc.pixel(339, 199), argb(kRed));
    EXPECT_EQ(sc.pixel(340, 199), argb({0, 0, 0, 255}));
    // The HUD's box sits at the screen's corner at its own size.
    EXPECT_EQ(sc.pixel(0, 0), argb(kBlue));
    EXPECT_EQ(sc.pixel(9, 9), argb(kBlue));
    EXPECT_EQ(sc.pixel(10, 10), argb({0, 0, 0, 255}));
}

TEST(HeadlessScreenshot, TwoRunsWithTheSameSeedWriteTheSameBytes) {
    TempDir out;
    std::string shots[2];
    for (int run = 0; run < 2; ++run) {
        // A new fixture for each run carries no state over; both get seed 7 and step the same five
        // frames before the picture is taken.
        RuntimeFixture f(7);
        f.tree().register_screen("Boxes", [](Context&) {
            auto s = std::make_unique<Node>("Boxes");
            s->add_new<Box>("One", kRed, nullptr)->set_position({10, 10});
            s->add_new<Box>("Two", kBlue, nullptr)->set_position({600, 340});
            return s;
        });
        ASSERT_TRUE(f.tree().start_screen("Boxes"));
        f.ctx->step_frames(5);
        const std::string path = out.file("shot" + std::to_string(run) + ".png");
        ASSERT_TRUE(save_screenshot(*f.ctx, path));
        shots[run] = read_file(path);
    }
    // Guards the comparison below, since two unreadable files would both give empty strings and
    // count as equal.
    EXPECT_GT(shots[0].size(), 100u);
    // The first byte of a PNG signature is not a letter, so the name starts at index 1.
    EXPECT_EQ(shots[0].substr(1, 3), "PNG");
    EXPECT_EQ(shots[0], shots[1]);
}

TEST(Frame, CoversTheGameWithTheSimulatedAdvertWhileItShows) {
    RuntimeFixture f;
    f.ctx->set_ads(std::make_unique<SimulatedAds>());
    // The context owns the adverts; this borrowed pointer is valid while they stay set. The cast
    // holds because that very type was handed over on the line before.
    auto* ads = static_cast<SimulatedAds*>(f.ctx->ads());
    f.tree().register_screen("Boxes", [](Context&) {
        auto s = std::make_unique<Node>("Boxes");
        s->add_new<Box>("One", kRed, nullptr);
        return s;
    });
    ASSERT_TRUE(f.tree().start_screen("Boxes"));
    ads->load();
    // The extra tenth of a second carries the clock past the loading time, so the advert is ready
    // before `show()` is called.
    f.ctx->step_seconds(SimulatedAds::kLoadSeconds + 0.1);
    ASSERT_TRUE(ads->is_loaded());
    ads->show();
    f.ctx->step_seconds(1);

    SoftwareCanvas sc(f.log(), {640, 360});
    sc.canvas().begin_frame();
    draw_frame(*f.ctx, sc.canvas());
    EXPECT_EQ(sc.pixel(4, 4), argb({16, 20, 32, 255}));  // the red box is covered
    // The canvas is new, so its count starts at zero and covers the advert's texts alone.
    EXPECT_EQ(sc.canvas().text_renders(), 3u);           // title, line and countdown

    // With the second already stepped, this goes beyond the full showing time, so the advert has
    // ended and the same canvas shows the game again.
    f.ctx->step_seconds(SimulatedAds::kShowSeconds);
    ASSERT_FALSE(ads->showing());
    sc.canvas().begin_frame();
    draw_frame(*f.ctx, sc.canvas());
    EXPECT_EQ(sc.pixel(4, 4), argb(kRed));
}

TEST(HeadlessApp, RunsItsFramesOrUntilToldToStopThenWritesTheScreenshot) {
    TempDir out;
    {
        RuntimeFixture f;
        f.tree().register_screen("Boxes", [](Context&) { return std::make_unique<Node>("Boxes"); });
        ASSERT_TRUE(f.tree().start_screen("Boxes"));
        HeadlessApp app(*f.ctx);
        EXPECT_EQ(app.run(), 0);
        // With no stop condition the run ends after the default number of frames, and starting the
        // screen has added none to the count.
        EXPECT_EQ(f.tree().frame_count(), static_cast<std::uint64_t>(HeadlessApp::kDefaultFrames));
    }
    auto opts = bonewild::testing::test_options(out.path());
    opts.screenshot = out.file("last.png");
    Runtime ctx(opts);
    ctx.tree().register_screen("Boxes", [](Context&) { return std::make_unique<Node>("Boxes"); });
    ASSERT_TRUE(ctx.tree().start_screen("Boxes"));
    HeadlessApp app(ctx);
    // The condition holds `ctx` by reference, so the runtime has to outlive the app.
    app.stop_when([&ctx] { return ctx.tree().frame_count() >= 7; });
    EXPECT_EQ(app.run(), 0);
    // Exactly 7 shows that the condition is looked at after each frame, with no further frame once
    // it holds.
    EXPECT_EQ(ctx.tree().frame_count(), 7u);
    EXPECT_EQ(platform::read_image(out.file("last.png")).w, 1280);

    opts.screenshot = out.file("no-such-dir/last.png");  // an unwritable screenshot fails the run
    Runtime bad(opts);
    bad.tree().register_screen("Boxes", [](Context&) { return std::make_unique<Node>("Boxes"); });
    ASSERT_TRUE(bad.tree().start_screen("Boxes"));
    // No stop condition here, so all the default frames run before the failed write turns the
    // result into 1.
    EXPECT_EQ(HeadlessApp(bad).run(), 1);
    EXPECT_TRUE(bad.log().contains("cannot write"));
}
