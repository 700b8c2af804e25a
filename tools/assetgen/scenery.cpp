// The passive things of a world: pickups, trees, buildings, fences and rocks, the back-home
// portal, the effects, the friend mark and the hit-point bars.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"

namespace assetgen {

namespace {

using namespace pal;

constexpr double kTau = 6.28318530718;

// One row of the table below. `draw` paints a single frame, numbered from 0 to frames - 1, on a
// fresh canvas of w by h. `folder` goes into the file's path, while `group` goes into the sprite's
// description and also decides where its pivot lies.
struct Thing {
    const char* type;
    const char* folder;
    const char* group;
    int w, h, frames;
    bool shadow;
    std::function<void(const Pen&, int frame)> draw;
};

// A shaft with a pair of knobs at each end, 1.4 above and below the axis: with cx = 8 and len = 8
// they sit at x 4 and 12. The knobs reach past `len`, so leave about two pixels more on either
// side.
void bone(const Pen& p, double cx, double cy, double len) {
    p.line(cx - len / 2, cy, cx + len / 2, cy, 2.2, kBone, true);
    for (double sx : {-1.0, 1.0})
        for (double sy : {-1.0, 1.0})
            p.ell(cx + sx * len / 2, cy + sy * 1.4, 1.8, 1.8, kBone, true);
    // Drawn again over the knobs, a little shorter and thinner, so that the shaft runs into them
    // unbroken.
    p.line(cx - len / 2 + 1, cy, cx + len / 2 - 1, cy, 2.0, kBone, false);
}

// Two side lobes with the crown over them, reaching 17 to either side of cx, 14 above cy and 12
// below it. The trees draw their trunk first, so that the leaves cover its top.
void canopy(const Pen& p, double cx, double cy, const Ramp& c) {
    p.ell(cx - 8, cy + 4, 9, 8, c);
    p.ell(cx + 8, cy + 4, 9, 8, c);
    p.ell(cx, cy - 4, 12, 10, c);
}

// `w` and `h` only place the house, they don't scale it: it hangs from the centre line and from a
// ground line six pixels above the canvas's bottom. At 96 by 80 these are x 48 and y 74, which
// puts the walls at x 16 to 80 and the roof's peak at y 8.
void house(const Pen& p, double w, double h, const Ramp& wall, const Ramp& roof, bool gate) {
    const double cx = w / 2, base = h - 6;
    p.rect(cx - 32, base - 34, 64, 34, wall);
    p.poly({{cx - 40, base - 32}, {cx, base - 66}, {cx + 40, base - 32}}, roof);
    // The chimney comes after the roof, to stand in front of it. Its foot is at base - 46, about
    // where the slope passes its right edge, so a change to the roof's pitch must move it too.
    p.rect(cx + 16, base - 62, 8, 16, kStone);
    // The left edges of the two windows. They leave free the middle from cx - 11 to cx + 11, which
    // the gate's step fills.
    for (double x : {-24.0, 12.0}) {
        p.rect(cx + x, base - 26, 11, 10, kWood);
        p.rect(cx + x + 1.5, base - 24.5, 8, 7, kSky, false);
        p.fline(cx + x + 5.5, base - 24.5, cx + x + 5.5, base - 17.5, 1, kWood.mid);
    }
    if (gate) {
        // The gate: an arched double door with a step and a bone sign, clearly the way in.
        p.rect(cx - 8, base - 22, 16, 22, kBrown);
        p.ell(cx, base - 22, 8, 5, kBrown);
        p.fline(cx, base - 26, cx, base, 1, kInk);
        p.dot(cx - 3, base - 11, kGold.light, 1.5);
        p.dot(cx + 2, base - 11, kGold.light, 1.5);
        p.rect(cx - 11, base - 1, 22, 4, kStone);
        p.rect(cx - 9, base - 36, 18, 7, kWood);
        bone(p, cx, base - 32.5, 8);
    } else {
        p.rect(cx - 6, base - 18, 12, 18, kWood);
        p.dot(cx + 3, base - 9, kGold.light, 1.5);
    }
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The row order is the order in which the sprites are made and listed. Within a drawing, later
// shapes cover earlier ones.
const std::vector<Thing>& things() {
    static const std::vector<Thing> t = {
        // Pickups.
        {"Drop_Bone", "drops", "pickup", 16, 12, 1, true,
         [](const Pen& p, int) { bone(p, 8, 6, 8); }},
        {"Drop_Heart", "drops", "pickup", 14, 14, 1, true,
         [](const Pen& p, int) {
             p.heart(7, 6.5, 5.5, kRed);
             p.dot(4, 4, kWhite);
         }},
        // Trees.
        {"Nature_Tree", "natures", "scenery", 40, 56, 1, true,
         [](const Pen& p, int) {
             p.poly({{17, 52}, {18, 30}, {22, 30}, {23, 52}}, kWood);
             canopy(p, 20, 24, kLeaf);
             for (P d : {P{12, 26}, P{26, 18}, P{20, 32}}) p.dot(d.x, d.y, kLeaf.light, 2);
         }},
        {"Nature_Tree_Blossom", "natures", "scenery", 40, 56, 1, true,
         [](const Pen& p, int) {
             p.poly({{17, 52}, {18, 30}, {22, 30}, {23, 52}}, kBrown);
             canopy(p, 20, 24, kBlossom);
             for (P d : {P{11, 25}, P{27, 17}, P{19, 31}, P{24, 27}, P{15, 15}})
                 p.dot(d.x, d.y, kWhite, 2);
             // Fallen petals. Those level with the trunk's foot count as touching the ground when
             // make_scenery() measures the shadow, and so widen it.
             for (P d : {P{8, 50}, P{30, 52}, P{25, 48}}) p.dot(d.x, d.y, kBlossom.mid, 1);
         }},
        // Buildings: the house with its gate, and others for the world layouts.
        {"Building_HomeHouse", "buildings", "scenery", 96, 80, 1, true,
         [](const Pen& p, int) { house(p, 96, 80, kTan, kRed, true); }},
        {"Building_House", "buildings", "scenery", 96, 80, 1, true,
         [](const Pen& p, int) { house(p, 96, 80, kSand, kBlue, false); }},
        {"Building_Hut", "buildings", "scenery", 64, 56, 1, true,
         [](const Pen& p, int) {
             p.rect(12, 28, 40, 22, kWood);
             p.poly({{4, 30}, {32, 6}, {60, 30}}, kYellow);
             // The straw lines lean inwards: they start 9 apart at the eaves (x 12 to 48) and end
             // 6 apart higher up (x 20 to 44).
             for (int i = 0; i < 5; ++i) p.fline(12 + i * 9, 28, 20 + i * 6, 14, 0.8, kYellow.dark);
             p.rect(27, 36, 10, 14, kCharcoal);
         }},
        {"Building_Cottage", "buildings", "scenery", 96, 80, 1, true,
         [](const Pen& p, int) { house(p, 96, 80, kSnow, kBrown, false); }},
        {"Building_Lighthouse", "buildings", "scenery", 40, 96, 1, true,
         [](const Pen& p, int) {
             p.poly({{8, 92}, {12, 24}, {28, 24}, {32, 92}}, kSnow);
             // The red bands follow the tapering walls, which move out 4 pixels over 68 rows, or
             // about 0.06 a row: the top of the band at y 40 runs from x 11.04 to 28.96.
             for (double y : {40.0, 62.0, 82.0})
                 p.poly({{12 - (y - 24) * 0.06, y},
                         {28 + (y - 24) * 0.06, y},
                         {28 + (y - 20) * 0.06, y + 8},
                         {12 - (y - 20) * 0.06, y + 8}},
                        kRed, false);
             p.rect(11, 12, 18, 12, kYellow);
             p.poly({{9, 12}, {20, 2}, {31, 12}}, kRed);
             // The door comes last because the lowest band, from y 82, would otherwise run across
             // it.
             p.rect(16, 80, 8, 12, kWood);
         }},
        {"Building_Tower", "buildings", "scenery", 48, 96, 1, true,
         [](const Pen& p, int) {
             p.rect(10, 30, 28, 62, kStone);
             p.poly({{6, 32}, {24, 2}, {42, 32}}, kPurple);
             for (double y : {44.0, 64.0}) p.rect(20, y, 8, 10, kYellow, false);
             p.rect(18, 78, 12, 14, kCharcoal);
         }},
        {"Building_Ruin", "buildings", "scenery", 96, 80, 1, true,
         [](const Pen& p, int) {
             p.poly(
                 {{16, 74}, {16, 30}, {34, 20}, {40, 34}, {58, 26}, {62, 40}, {80, 36}, {80, 74}},
                 kGrey);
             p.rect(28, 46, 12, 14, kCharcoal, false);
             p.rect(56, 50, 10, 24, kCharcoal, false);
             p.fline(44, 40, 50, 58, 1, kInk);
         }},
        // Fences and rocks ("Object"): solid, they block missiles' sight.
        {"Fence_Wood", "buildings", "scenery", 32, 20, 1, true,
         [](const Pen& p, int) {
             for (int i = 0; i < 4; ++i)
                 p.poly({{2.0 + i * 8, 18},
                         {2.0 + i * 8, 5},
                         {4.5 + i * 8, 2},
                         {7.0 + i * 8, 5},
                         {7.0 + i * 8, 18}},
                        kWood);
             // The rail spans the whole canvas, past the outer posts, so that fences set side by
             // side join up.
             p.rect(0, 8, 32, 3, kWood);
         }},
        {"Fence_Stone", "buildings", "scenery", 32, 20, 1, true,
         [](const Pen& p, int) {
             // The second row is shifted by half a stone, so that the joints don't line up. The
             // rows run from x -2 to 30 and from 2 to 34, beyond the 32 pixel canvas, so this
             // relies on drawing being clipped at the edges.
             for (int row = 0; row < 2; ++row)
                 for (int i = 0; i < 4; ++i)
                     p.rect(row * 4 + i * 8.0 - 2, 6.0 + row * 6, 8, 6, kStone);
         }},
        {"Fence_Bone", "buildings", "scenery", 32, 20, 1, true,
         [](const Pen& p, int) {
             for (int i = 0; i < 4; ++i) p.line(4.0 + i * 8, 18, 4.0 + i * 8, 4, 2.4, kBone);
             // At length 24 the knobs fall on x 4 and 28, right on the first and last posts.
             bone(p, 16, 9, 24);
         }},
        {"Object_Rock", "objects", "scenery", 24, 20, 1, true,
         [](const Pen& p, int) {
             p.ell(12, 12, 10, 7, kStone);
             p.ell(8, 9, 4, 3, kStone, false);
         }},
        {"Object_BigRock", "objects", "scenery", 48, 36, 1, true,
         [](const Pen& p, int) {
             p.ell(26, 20, 20, 13, kStone);
             p.ell(14, 24, 10, 8, kStone);
             p.fline(24, 10, 30, 22, 1, kStone.dark);
         }},
        {"Object_Cactus", "objects", "scenery", 24, 32, 1, true,
         [](const Pen& p, int) {
             p.rect(9, 4, 6, 26, kGreen);
             p.rect(2, 12, 4, 9, kGreen);
             p.rect(18, 9, 4, 9, kGreen);
             // The links overlap both trunk and arm by a pixel (x 5 to 10 between an arm ending at
             // 6 and a trunk starting at 9), so that no gap shows.
             p.rect(5, 18, 5, 3, kGreen, false);
             p.rect(14, 15, 5, 3, kGreen, false);
             p.ell(12, 4, 2, 1.6, kPink);
         }},
        {"Object_Grave", "objects", "scenery", 20, 24, 1, true,
         [](const Pen& p, int) {
             p.poly({{3, 22}, {3, 7}, {10, 2}, {17, 7}, {17, 22}}, kGrey);
             p.fline(10, 7, 10, 16, 1.5, kInk);
             p.fline(7, 10, 13, 10, 1.5, kInk);
         }},
        {"Object_IceBlock", "objects", "scenery", 28, 28, 1, true,
         [](const Pen& p, int) {
             p.poly({{3, 26}, {5, 6}, {16, 2}, {25, 8}, {25, 26}}, kIce);
             p.fline(9, 8, 13, 18, 1, kWhite);
         }},
        {"Object_Crate", "objects", "scenery", 22, 22, 1, true,
         [](const Pen& p, int) {
             p.rect(2, 3, 18, 17, kWood);
             p.fline(3, 4, 19, 19, 1.4, kWood.dark);
             p.fline(19, 4, 3, 19, 1.4, kWood.dark);
         }},
        {"Object_DeadTree", "objects", "scenery", 32, 48, 1, true,
         [](const Pen& p, int) {
             p.line(16, 46, 16, 14, 4, kCharcoal);
             p.line(16, 26, 6, 14, 2, kCharcoal);
             p.line(16, 20, 27, 8, 2, kCharcoal);
             p.line(6, 14, 3, 6, 1.4, kCharcoal);
         }},
        // The back-home zone: a portal that swirls.
        {"Zone_BackHome", "zones", "scenery", 40, 48, 4, true,
         [](const Pen& p, int f) {
             p.ell(20, 26, 15, 20, kBlue);
             p.ell(20, 26, 11, 16, kSky, false);
             for (int i = 0; i < 3; ++i) {
                 // A frame turns the three spokes by 30 degrees, so four frames make 120, the
                 // angle between spokes, and the last frame leads into the first. A different
                 // frame count needs a different divisor here and for the sparks below.
                 const double a = f * kTau / 12 + i * kTau / 3;
                 p.fline(20, 26, 20 + std::cos(a) * 9, 26 + std::sin(a) * 13, 1.6, kSky.light);
             }
             p.fell(20, 26, 4, 5, kWhite);
             for (int i = 0; i < 4; ++i) {
                 // The sparks turn the other way by 22.5 degrees a frame: four frames make 90, the
                 // spacing of four sparks, which closes the loop as well.
                 const double a = -f * kTau / 16 + i * kTau / 4;
                 p.dot(20 + std::cos(a) * 17, 26 + std::sin(a) * 22, kYellow.light, 1.5);
             }
         }},
        // Effects.
        {"Effect_Sprite_Get", "effects", "effect", 16, 16, 3, false,
         [](const Pen& p, int f) {
             // The rays grow while the core shrinks: tips at 3, 5 and 7 from the centre, core
             // radius 2.2, 1.7 and 1.2. A fourth frame would push the tips to 9, off the 16 pixel
             // canvas.
             const double r = 3 + f * 2.0;
             for (int i = 0; i < 4; ++i) {
                 const double a = i * kTau / 4;
                 p.fpoly({{8 + std::cos(a) * r, 8 + std::sin(a) * r},
                          {8 + std::cos(a + 0.6) * 1.6, 8 + std::sin(a + 0.6) * 1.6},
                          {8 + std::cos(a - 0.6) * 1.6, 8 + std::sin(a - 0.6) * 1.6}},
                         kYellow.light);
             }
             p.fell(8, 8, 2.2 - f * 0.5, 2.2 - f * 0.5, kWhite);
         }},
        {"Effect_Particle_Drop", "effects", "effect", 6, 6, 1, false,
         [](const Pen& p, int) { p.ell(3, 3, 2.5, 2.5, kSand, false); }},
        {"Effect_Particle_Explosion", "effects", "effect", 6, 6, 1, false,
         [](const Pen& p, int) {
             p.fell(3, 3, 2.8, 2.8, kOrange.mid);
             p.fell(2.6, 2.6, 1.4, 1.4, kYellow.light);
         }},
        // Marks drawn over fighters.
        {"FriendMark", "ui", "ui", 9, 8, 1, false,
         [](const Pen& p, int) {
             p.heart(4.5, 3.8, 3.6, kGreen);
             p.dot(3, 2, kWhite);
         }},
        {"HpBar_Back", "ui", "ui", 22, 5, 1, false,
         [](const Pen& p, int) {
             p.img.fill_rect(0, 0, 22, 5, kInk);
             // The one-pixel border leaves a trough of 20 by 3, exactly the size of the two fills
             // below; resize all three together.
             p.img.fill_rect(1, 1, 20, 3, kCharcoal.mid);
         }},
        {"HpBar_Fill", "ui", "ui", 20, 3, 1, false,
         [](const Pen& p, int) {
             p.img.fill_rect(0, 0, 20, 3, kRed.mid);
             p.img.fill_rect(0, 0, 20, 1, kRed.light);
         }},
        {"HpBar_Fill_Friend", "ui", "ui", 20, 3, 1, false,
         [](const Pen& p, int) {
             p.img.fill_rect(0, 0, 20, 3, kGreen.mid);
             p.img.fill_rect(0, 0, 20, 1, kGreen.light);
         }},
    };
    return t;
}

// The path is relative to the output's root. Outside the "ui" folder the type is kept as it is:
// Drop_Bone becomes textures/drops/Drop_Bone.png.
std::string file_name(const Thing& t) {
    std::string name = t.type;
    if (std::string(t.folder) == "ui") {
        // Interface files are lower case with underscores: friend_mark.png, hp_bar_back.png.
        std::string out;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            if (c >= 'A' && c <= 'Z') {
                // A capital starts a new word unless it is the first letter or already follows an
                // underscore: in HpBar_Back the first B gets one and the second doesn't, giving
                // hp_bar_back. Capitals in a row would be split letter by letter.
                if (i > 0 && name[i - 1] != '_') out += '_';
                out += char(c - 'A' + 'a');
            } else {
                out += c;
            }
        }
        name = out;
    }
    return std::string("textures/") + t.folder + "/" + name + ".png";
}

}  // namespace

// Each frame is drawn, outlined, measured and only then given its shadow. That order matters: the
// measuring has to see the figure with its outline but without a shadow, and the outline must not
// run round the shadow.
void make_scenery(Out& out) {
    for (const Thing& t : things()) {
        std::vector<Image> frames;
        for (int f = 0; f < t.frames; ++f) {
            Image img(t.w, t.h);
            t.draw(Pen{img, 1, 0, 0}, f);
            img.outline(kInk);
            if (t.shadow) {
                // The shadow spans what touches the ground, like under the actors.
                int x0 = t.w, x1 = -1, foot = 0;
                // Finds the lowest row with an opaque pixel, which is taken as the ground line.
                for (int y = 0; y < t.h; ++y)
                    for (int x = 0; x < t.w; ++x)
                        if (img.opaque(x, y)) foot = std::max(foot, y);
                // Only the bottom three rows count, so a tree's shadow is as wide as its trunk's
                // foot and not as its leaves.
                for (int x = 0; x < t.w; ++x)
                    for (int y = std::max(0, foot - 2); y <= foot; ++y)
                        if (img.opaque(x, y)) {
                            x0 = std::min(x0, x);
                            x1 = std::max(x1, x);
                        }
                // With nothing opaque, x1 is still -1 and no shadow is drawn. Otherwise the + 1
                // counts the last column in full: columns 16 to 23 give a centre of 20 and a
                // radius of 4, plus 1 so that the shadow shows at the sides.
                if (x1 >= x0)
                    img.shadow_under((x0 + x1 + 1) / 2.0, foot + 0.5, (x1 - x0 + 1) / 2.0 + 1, 2);
            }
            frames.push_back(img);
        }
        // Despite its name the flag covers effects too. Both are pivoted at their centre, the rest
        // near the ground, two pixels above the bottom edge: a 40 by 56 tree at (20, 54), the 9 by
        // 8 friend mark at (4.5, 4).
        const bool ui = std::string(t.group) == "ui" || std::string(t.group) == "effect";
        SpriteInfo info(t.type, file_name(t), t.w / 2.0, ui ? t.h / 2.0 : t.h - 2.0, t.group);
        // The point matches the door that house() draws: x 48 is the centre line and y 70 lies
        // four pixels above the walls' foot. If the gate moves there, move this as well.
        if (std::string(t.type) == "Building_HomeHouse")
            info.anchors = {{"GateArea", {48, 70}, {0, 0}}};
        out.sprite(info, frames);
    }
}

}  // namespace assetgen
