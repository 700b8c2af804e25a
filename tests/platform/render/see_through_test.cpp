// A marked picture's silhouette and ring, worked out on a canvas of made-up pictures that notes
// the masks it is asked to paint.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/render/see_through.h"

using namespace platform;

namespace {

// "full" is a 4 x 4 picture opaque all over; "left" is opaque in its left half only.
struct MaskCanvas : Canvas {
    std::map<std::string, AlphaMap> alphas;
    std::vector<std::string> pictures;
    // Holds copies, because the mask and the placement arrive by reference and may be gone when
    // the test looks at them.
    struct Painted {
        AlphaMap mask;
        SpriteParams p;
        Color c;
    };
    std::vector<Painted> masks;
    Transform t;
    MaskCanvas() {
        alphas["full"] = {4, 4, std::vector<std::uint8_t>(16, 255)};
        AlphaMap left{4, 4, std::vector<std::uint8_t>(16, 0)};
        // Rows lie one after another, so y * 4 is the start of a row, and the two assignments fill
        // its columns 0 and 1.
        for (int y = 0; y < 4; ++y) left.alpha[y * 4] = left.alpha[y * 4 + 1] = 255;
        alphas["left"] = left;
    }
    Vec2 logical_size() const override { return {640, 360}; }
    void set_transform(const Transform& x) override { t = x; }
    Transform transform() const override { return t; }
    void clear(Color) override {}
    void fill_rect(const Rect&, Color) override {}
    void outline_rect(const Rect&, Color) override {}
    void draw_picture(const std::string& f, const SpriteParams&) override { pictures.push_back(f); }
    Vec2 picture_size(const std::string&) override { return {4, 4}; }
    void draw_text(const std::string&, Vec2, double, Color, TextAlign) override {}
    Vec2 text_size(const std::string&, double) override { return {}; }
    const AlphaMap* picture_alpha(const std::string& f) override {
        auto it = alphas.find(f);
        // An unknown name gives null. Otherwise the pointer leads into the map, which is filled in
        // the constructor and not changed afterwards, so it stays valid as long as the canvas.
        return it == alphas.end() ? nullptr : &it->second;
    }
    void draw_mask(const AlphaMap& m, const SpriteParams& p, Color c) override {
        masks.push_back({m, p, c});
    }
};

// The 0 is the strength of the ring: with none, each mask the tests find must be a silhouette.
constexpr SeeThrough kSilhouette{{200, 220, 255, 100}, 0};

// Left at its default, `s` makes an unmarked picture, which can only act as a cover.
SpriteParams at(Vec2 pos, SeeThrough s = {}) {
    SpriteParams p;
    p.pos = pos;
    p.see_through = s;
    return p;
}

// The mask's rows as text: '#' set, '.' clear.
std::vector<std::string> rows(const AlphaMap& m) {
    std::vector<std::string> out;
    for (int y = 0; y < m.h; ++y) {
        std::string r;
        for (int x = 0; x < m.w; ++x) r += m.at(x, y) ? '#' : '.';
        out.push_back(r);
    }
    return out;
}

}  // namespace

TEST(SeeThrough, PaintsOnlyTheMarkedPixelsThatLaterOpaquePixelsHide) {
    struct Case {
        const char* what;
        const char* cover;
        Vec2 cover_at;
        bool flip;
        std::vector<std::string> expected;  // empty: no mask painted
    };
    // Each cover is placed relative to the marked picture, and all are 4 x 4. A cover at +2 leaves
    // columns 0 and 1 free. \"left\" at (-1, 2) is opaque over columns -1 and 0 from row 2 down,
    // so it hides just column 0 of the last two rows. At +4 the two touch but share no pixel.
    const std::vector<Case> cases = {
        {"two columns hidden on the right",
         "full",
         {2, 0},
         false,
         {"..##", "..##", "..##", "..##"}},
        {"a mirrored picture's mask is in its own pixels",
         "full",
         {2, 0},
         true,
         {"##..", "##..", "##..", "##.."}},
        {"a cover's clear pixels hide nothing",
         "left",
         {-1, 2},
         false,
         {"....", "....", "#...", "#..."}},
        {"a cover beside it", "full", {4, 0}, false, {}},
        {"no cover drawn after it", "", {}, false, {}},
    };
    for (const Case& c : cases) {
        MaskCanvas canvas;
        SeeThroughCanvas st(canvas);
        SpriteParams hero = at({10, 10}, kSilhouette);
        hero.flip_h = c.flip;
        st.draw_picture("full", hero);
        if (*c.cover) st.draw_picture(c.cover, at(Vec2{10, 10} + c.cover_at));
        // The silhouette can be worked out only when all later pictures are known, so the mask is
        // painted here and not while drawing.
        st.finish();
        EXPECT_EQ(canvas.pictures.size(), *c.cover ? 2u : 1u) << c.what;  // all drawn as ever
        if (c.expected.empty()) {
            EXPECT_TRUE(canvas.masks.empty()) << c.what;
            // Leaves before the lines below, which read the first mask.
            continue;
        }
        ASSERT_EQ(canvas.masks.size(), 1u) << c.what;
        EXPECT_EQ(rows(canvas.masks[0].mask), c.expected) << c.what;
        // The mask is stored unmirrored, so the flip has to travel with it; without the flip the
        // silhouette would appear on the wrong side.
        EXPECT_EQ(canvas.masks[0].p.flip_h, c.flip) << c.what;  // placed as the hero is
        EXPECT_EQ(canvas.masks[0].c, kSilhouette.silhouette) << c.what;
    }
}

TEST(SeeThrough, PicturesDrawnBeforeTheMarkedOneOrAfterFinishHideNothing) {
    MaskCanvas canvas;
    SeeThroughCanvas st(canvas);
    st.draw_picture("full", at({10, 10}));  // the ground under it
    st.draw_picture("full", at({10, 10}, kSilhouette));
    // This ends the marked picture's turn. The picture drawn next lies right over it, and the
    // second finish must still paint nothing.
    st.finish();
    st.draw_picture("full", at({10, 10}));  // the HUD, after the world's silhouettes
    st.finish();
    EXPECT_TRUE(canvas.masks.empty());
    // All three reach the real canvas, since watching for covers must not hold back a picture.
    EXPECT_EQ(canvas.pictures.size(), 3u);
}

TEST(SeeThrough, RingsTheMarkedPictureUnderItInAMaskOnePixelLarger) {
    MaskCanvas canvas;
    SeeThroughCanvas st(canvas);
    SpriteParams p = at({10, 10}, {{}, 80});
    p.pivot = {2, 2};
    st.draw_picture("left", p);
    // Checked before finish: unlike a silhouette, the ring depends on no later picture and is
    // painted with the picture itself.
    ASSERT_EQ(canvas.masks.size(), 1u);
    // The mask has a border of one pixel on each side, 6 x 6 in all, so the opaque columns 0 and 1
    // become 1 and 2. Set are the clear pixels that share a side with an opaque one; the corners
    // touch only diagonally and stay clear, as does the picture's own area.
    EXPECT_EQ(rows(canvas.masks[0].mask), (std::vector<std::string>{".##...", "#..#..", "#..#..",
                                                                    "#..#..", "#..#..", ".##..."}));
    // The picture starts one pixel further in within the larger mask, so the pivot moves by (1, 1)
    // to keep the two lined up.
    EXPECT_EQ(canvas.masks[0].p.pivot, (Vec2{3, 3}));
    EXPECT_EQ(canvas.masks[0].c, (Color{0, 0, 0, 80}));
    EXPECT_EQ(canvas.pictures, std::vector<std::string>{"left"});  // the ring goes first
    st.finish();
    EXPECT_EQ(canvas.masks.size(), 1u);  // nothing hid it
}

TEST(SeeThrough, PlacementMapsTexelsToTheCanvasAndBack) {
    SpriteParams p;
    p.pos = {50, 40};
    p.pivot = {8, 16};
    p.scale = {-2, 1};  // a negative scale mirrors
    p.rotation = 0.5;
    // Combines a mirrored scale, a rotation, and a canvas that is itself shifted and scaled, so a
    // step undone in the wrong order would show up in the way back.
    const Placement at(p, {{5, 7}, 1.5}, {16, 16});
    // Two opposite corners and a point inside a texel, because positions must not be rounded to
    // whole texels.
    for (Vec2 texel : {Vec2{0, 0}, Vec2{3.5, 12.25}, Vec2{16, 16}}) {
        const auto back = at.to_texel(at.to_canvas(texel));
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, texel.x, 1e-9);
        EXPECT_NEAR(back->y, texel.y, 1e-9);
    }
    // Mirrored, texel (0, 0) is the top right corner: 8 texels right of the pivot at scale 2.
    SpriteParams flat = p;
    flat.rotation = 0;
    const Placement m(flat, {}, {16, 16});
    // Relative to the pivot (8, 16) the texel is at (-8, -16). Scaled by (-2, 1) this is (16,
    // -16), added to the position (50, 40).
    EXPECT_NEAR(m.to_canvas({0, 0}).x, 50 + 16, 1e-9);
    EXPECT_NEAR(m.to_canvas({0, 0}).y, 40 - 16, 1e-9);
}
