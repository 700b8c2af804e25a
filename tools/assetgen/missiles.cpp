// Every missile type. Missiles face right (their front is the picture's right-hand side, which
// the game turns toward the aim point); animated ones are strips of frames.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"

namespace assetgen {

namespace {

using namespace pal;

// A full turn in radians. Since y grows downward, increasing angles run clockwise on the picture.
constexpr double kTau = 6.28318530718;

// Selects the branch of draw_missile. The switch there has no default, so a look without a case
// would still be written, as a blank picture.
enum class Look {
    Arrow,
    Bullet,
    Cannon,
    Slash,
    KatanaSlash,
    Thunder,
    Beam,
    Cosmos,
    Wave,
    Koban,
    WolfSlash,
    Heart,
    Web,
    Flame,
    MetalBall,
    Collapse,
    Sun,
    Gold,
    Smile,
    Carrot,
    Star,
    Present,
    Explosion
};

// The type serves as both the sprite's name and its file name. Width and height are those of one
// frame, not of the whole strip, and frames must be at least 1 for anything to be drawn.
struct MissileRecipe {
    const char* type;
    Look look;
    int w, h, frames;
};

// Frame counts are tied to the drawing code: Thunder and Explosion test for particular frame
// numbers, so changing their counts here means changing those branches too. Sizes matter as well,
// since many coordinates below are fixed pixel positions rather than fractions of the width.
const MissileRecipe kMissiles[] = {
    {"Missile_Arrow", Look::Arrow, 18, 7, 1},
    {"Missile_Bullet", Look::Bullet, 8, 5, 1},
    {"Missile_Cannon", Look::Cannon, 12, 12, 1},
    {"Missile_Slash", Look::Slash, 16, 20, 1},
    {"Missile_KatanaSlash", Look::KatanaSlash, 40, 40, 3},
    {"Missile_Thunder", Look::Thunder, 24, 56, 4},
    {"Missile_Beam", Look::Beam, 22, 8, 1},
    {"Missile_Cosmos", Look::Cosmos, 24, 24, 1},
    {"Missile_Wave", Look::Wave, 40, 40, 4},
    {"Missile_Koban", Look::Koban, 10, 12, 1},
    {"Missile_WolfSlash", Look::WolfSlash, 40, 40, 3},
    {"Missile_Heart", Look::Heart, 32, 30, 1},
    {"Missile_Web", Look::Web, 48, 48, 1},
    {"Missile_Flame", Look::Flame, 40, 28, 3},
    {"Missile_MetalBall", Look::MetalBall, 16, 16, 1},
    {"Missile_Collapse", Look::Collapse, 64, 48, 4},
    {"Missile_Sun", Look::Sun, 48, 48, 1},
    {"Missile_Gold", Look::Gold, 12, 12, 1},
    {"Missile_Smile", Look::Smile, 40, 40, 1},
    {"Missile_KingsCarrot", Look::Carrot, 18, 9, 1},
    {"Missile_KingsStar", Look::Star, 18, 18, 1},
    {"Missile_KingsPresent", Look::Present, 16, 16, 1},
    {"Missile_Explosion", Look::Explosion, 48, 48, 5},
};

// Two translucent discs, the inner one over the outer. On an empty picture the middle reaches
// alpha 129 and the rim 60, both below the 200 that Image::outline treats as solid, so a glow gets
// no outline of its own. Called before a shape it lies behind it; called after, it tints the
// shape.
void glow(Image& img, double cx, double cy, double r, Rgba c) {
    img.fill_ellipse(cx, cy, r, r, with_alpha(c, 60));
    img.fill_ellipse(cx, cy, r * 0.7, r * 0.7, with_alpha(c, 90));
}

// A crescent cut swept around (cx, cy), opening to the right.
void crescent(Image& img, double cx, double cy, double r, double thick, double spread,
              const Ramp& c) {
    img.shade_shape(
        [=](double x, double y) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            // Limits the cut to the angles within spread on either side of straight right.
            if (std::abs(a) > spread) return false;
            const double t = 1 - std::abs(a) / spread;  // thickest in the middle
            // The outer edge keeps its radius and the inner edge moves. For Slash, with r 13 and
            // thick 4, the cut covers distances 9 to 13 in the middle but only 12 to 13 at the
            // tips.
            return d <= r && d >= r - thick * (0.25 + 0.75 * t);
        },
        c, true);
}

void star(Image& img, double cx, double cy, double r, double turn, const Ramp& c) {
    std::vector<P> pts;
    for (int i = 0; i < 10; ++i) {
        // Tips and notches alternate, a tenth of a turn apart, with notches at 0.45 of the radius.
        // Subtracting a quarter turn puts the first tip straight up when turn is 0.
        const double a = turn - kTau / 4 + i * kTau / 10, rr = i % 2 ? r * 0.45 : r;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    img.shade_poly(pts, c, true);
}

// Draws frame f, counted from 0, on a fresh transparent picture. Within a branch later calls cover
// earlier ones, so the order of the calls is the order from back to front.
Image draw_missile(const MissileRecipe& m, int f) {
    Image img(m.w, m.h);
    const Pen p{img, 1, 0, 0};
    const double cx = m.w / 2.0, cy = m.h / 2.0;
    // Progress through the animation: 0, 0.5 and 1 for three frames. A single frame stays at 0,
    // which also avoids dividing by zero.
    const double t = m.frames > 1 ? double(f) / (m.frames - 1) : 0;
    switch (m.look) {
        case Look::Arrow:
            p.line(2, cy, 14, cy, 1.2, kWood, false);
            p.fpoly({{13, cy - 2.5}, {17.5, cy}, {13, cy + 2.5}}, kSteel.mid);
            p.fpoly({{1, cy - 2.5}, {5, cy}, {1, cy + 2.5}, {2.5, cy}}, kWhite);
            break;
        case Look::Bullet:
            p.ell(4.5, cy, 3, 1.6, kGold);
            glow(img, 2, cy, 2, kYellow.light);
            break;
        case Look::Cannon:
            p.ell(cx, cy, 5, 5, kCharcoal);
            p.dot(cx - 2, cy - 2, kSteel.light, 2);
            break;
        case Look::Slash:
            // The centre sits near the left edge, so the arc's front reaches x = 2 + 13 = 15 in a
            // picture 16 wide.
            crescent(img, 2, cy, 13, 4, 1.1, kSnow);
            break;
        case Look::KatanaSlash:
            glow(img, cx, cy, 16 * (0.6 + 0.4 * t), kSky.light);
            // The cut grows over the three frames: its thickness goes 3, 6, 9 and its half-angle
            // 0.6, 0.85, 1.1, while the front stays at x = 36.
            crescent(img, cx - 14, cy, 30, 6 * (0.5 + t), 0.6 + 0.5 * t, kSnow);
            break;
        case Look::Thunder: {
            // Frames: a spark gathers, the bolt strikes, the ground flashes, embers.
            const double bottom = m.h - 4;
            // With a height of 56 the ground line is at 52. make_missiles puts the pivot at the
            // same height, so the two must change together.
            if (f == 0) {
                glow(img, cx, 6, 5, kYellow.light);
                p.fell(cx, 6, 2, 2, kYellow.light);
            } else if (f < 3) {
                // One closed outline: down the left side to the point at the ground, then back up
                // the right side. Frames 1 and 2 share it, and only frame 2 adds the flash at the
                // foot.
                std::vector<P> bolt = {
                    {cx + 3, 0},      {cx - 4, bottom * 0.45}, {cx + 1, bottom * 0.45},
                    {cx - 5, bottom}, {cx + 6, bottom * 0.35}, {cx + 1, bottom * 0.35},
                    {cx + 8, 0}};
                if (f == 2) glow(img, cx, bottom - 2, 11, kYellow.light);
                img.shade_poly(bolt, kYellow, true);
            } else {
                for (int i = 0; i < 5; ++i)
                    p.dot(cx - 6 + i * 3, bottom - 2 - (i % 2) * 3, kYellow.light, 1);
            }
            // Drawn in all four frames and after the bolt, so it also darkens the bolt's foot.
            img.fill_ellipse(cx, bottom, 8, 2.4, with_alpha(kInk, 60));
            break;
        }
        case Look::Beam:
            glow(img, 15, cy, 5, kPink.light);
            p.ell(12, cy, 9, 2.2, kPink);
            p.fell(14, cy, 5, 0.8, kWhite);
            break;
        case Look::Cosmos:
            glow(img, cx, cy, 11, kPink.light);
            for (int i = 0; i < 3; ++i) {
                // Three arms a third of a turn apart. Each runs out to radius 8, then bends one
                // radian further round to radius 10, which makes a spiral.
                const double a = i * kTau / 3;
                p.fline(cx, cy, cx + std::cos(a) * 8, cy + std::sin(a) * 8, 2.6, kPurple.mid);
                p.fline(cx + std::cos(a) * 8, cy + std::sin(a) * 8, cx + std::cos(a + 1) * 10,
                        cy + std::sin(a + 1) * 10, 1.8, kPink.mid);
            }
            p.ell(cx, cy, 4, 4, kPink);
            p.dot(cx - 1.5, cy - 1.5, kWhite, 1.5);
            for (P s : {P{3, 4}, P{19, 5}, P{5, 19}, P{20, 18}}) p.dot(s.x, s.y, kWhite);
            break;
        // The height h follows part of a sine, about 14, 26, 26 and 12 pixels over the four
        // frames, so the wave rises quickly, holds and falls.
        case Look::Wave: {
            // A water crest that rises and breaks forward.
            const double h = 10 + 18 * std::sin(t * 3.14159 * 0.9 + 0.2);
            const double base = m.h - 6;
            // The point at x = 35 lies beyond the foot at x = 28, and the outline then turns back
            // under it, which forms the overhanging lip.
            std::vector<P> crest = {{4, base},
                                    {10, base - h * 0.6},
                                    {20, base - h},
                                    {30, base - h * 0.9},
                                    {35, base - h * 0.6 + 4},
                                    {30, base - h * 0.55},
                                    {28, base}};
            img.shade_poly(crest, kSky, true);
            p.fline(16, base - h + 2, 29, base - h * 0.85, 1, kWhite);
            for (int i = 0; i < 3; ++i) p.dot(33 - i * 3, base - h * 0.7 - i, kWhite);
            break;
        }
        case Look::Koban:
            p.ell(cx, cy, 4, 5.4, kGold);
            p.fline(cx, cy - 3, cx, cy + 3, 0.8, kGold.dark);
            break;
        case Look::WolfSlash:
            for (int i = 0; i < 3; ++i) {
                const double off = (i - 1) * 9.0;
                // Three parallel claw marks, 9 pixels apart in height, lengthen through 10, 18 and
                // 26. The middle one is 2.6 thick and the outer ones 2.0.
                const double len = 10 + 16 * t;
                p.line(cx - len * 0.5 + off * 0.3, cy - len * 0.6 + off, cx + len * 0.5 + off * 0.3,
                       cy + len * 0.6 + off - 8, 2.6 - std::abs(i - 1) * 0.6, kSnow);
            }
            // Comes last on purpose of order: the red lies over the marks and tints them.
            glow(img, cx, cy, 8 + 6 * t, kRed.light);
            break;
        case Look::Heart:
            glow(img, cx, cy, 14, kPink.light);
            p.heart(cx, cy - 1, 11, kPink);
            p.dot(cx - 6, cy - 6, kWhite, 2);
            break;
        case Look::Web:
            for (int i = 0; i < 8; ++i) {
                const double a = i * kTau / 8;
                p.fline(cx, cy, cx + std::cos(a) * 22, cy + std::sin(a) * 22, 0.8, kSnow.mid);
            }
            for (double r : {6.0, 12.0, 18.0})
                for (int i = 0; i < 8; ++i) {
                    // Each ring is eight straight threads between neighbouring spokes, using the
                    // same angles as the spokes, so the corners sit exactly on them.
                    const double a0 = i * kTau / 8, a1 = (i + 1) * kTau / 8;
                    p.fline(cx + std::cos(a0) * r, cy + std::sin(a0) * r, cx + std::cos(a1) * r,
                            cy + std::sin(a1) * r, 0.8, kSnow.light);
                }
            break;
        case Look::Flame: {
            // Seeding by frame makes the three frames flicker differently, yet each comes out the
            // same on every run.
            Dice d(100 + std::uint64_t(f));
            for (int i = 0; i < 7; ++i) {
                // The puffs grow toward the front, from a radius near 3 to one near 8.4, give or
                // take 1. The last two are red. Radius is drawn from the dice before height;
                // swapping the two would change the picture.
                const double x = 6 + i * 4.6, r = 3 + i * 0.9 + d.range(-1, 1);
                const double y = cy + d.range(-2, 2);
                img.shade_ellipse(x, y, r, r * 0.8, i > 4 ? kRed : kLava, true);
            }
            for (int i = 0; i < 4; ++i)
                p.fell(8 + i * 5, cy + d.range(-1, 1), 1.8, 1.2, kYellow.light);
            break;
        }
        case Look::MetalBall:
            p.ell(cx, cy, 6.5, 6.5, kSteel);
            p.fline(cx - 4, cy + 1, cx + 4, cy - 1, 0.7, kSteel.dark);
            p.dot(cx - 3, cy - 3, kWhite, 2);
            break;
        case Look::Collapse: {
            // Rocks fall and pile into rubble over a cracked patch of ground.
            img.fill_ellipse(cx, m.h - 9, 28, 7, with_alpha(kInk, 70));
            p.fline(cx - 18, m.h - 9, cx + 16, m.h - 10, 0.8, kInk);
            p.fline(cx - 4, m.h - 14, cx + 3, m.h - 5, 0.8, kInk);
            // The same seed in every frame gives each rock the same column, landing height and
            // size throughout, so only its fall changes. That holds because each rock takes
            // exactly three numbers in a fixed order, whatever the frame.
            Dice d(7);
            for (int i = 0; i < 7; ++i) {
                const double x = cx + d.range(-22, 22), land = m.h - 10 + d.range(-3, 3);
                // Later rocks start lower and are further along. In the third frame t * 1.3 is
                // about 0.87, so rocks 4 to 6 have landed; in the last frame the limit of 1 holds
                // all of them at their landing height.
                const double start = 5 + i * 2.0,
                             y = start + (land - start) * std::min(1.0, t * 1.3 + i * 0.04);
                const double r = d.range(3, 6);
                img.shade_ellipse(x, y, r, r * 0.8, kStone, true);
            }
            break;
        }
        case Look::Sun:
            glow(img, cx, cy, 23, kYellow.light);
            for (int i = 0; i < 12; ++i) {
                const double a = i * kTau / 12;
                // The rays start at radius 12, inside the disc of radius 13 drawn next, so no gap
                // shows between them.
                p.fpoly({{cx + std::cos(a - 0.18) * 12, cy + std::sin(a - 0.18) * 12},
                         {cx + std::cos(a) * 21, cy + std::sin(a) * 21},
                         {cx + std::cos(a + 0.18) * 12, cy + std::sin(a + 0.18) * 12}},
                        kOrange.mid);
            }
            p.ell(cx, cy, 13, 13, kLava);
            p.fell(cx - 3, cy - 3, 6, 6, kYellow.light);
            break;
        case Look::Gold:
            p.ell(cx, cy, 4.6, 4.6, kGold);
            p.fpoly({{cx - 1, cy - 3}, {cx + 1, cy - 3}, {cx + 1, cy + 3}, {cx - 1, cy + 3}},
                    kGold.dark);
            p.dot(cx - 3, cy - 3, kWhite);
            break;
        case Look::Smile:
            glow(img, cx, cy, 19, kYellow.light);
            p.ell(cx, cy, 15, 15, kYellow);
            p.fell(cx - 5, cy - 4, 2, 3, kInk);
            p.fell(cx + 5, cy - 4, 2, 3, kInk);
            img.fill_shape(
                [=](double x, double y) {
                    const double dx = x - cx, dy = y - (cy + 1);
                    const double d = std::sqrt(dx * dx + dy * dy);
                    // Keeps only the lower part of a ring between radii 6.5 and 9, which leaves a
                    // smiling mouth.
                    return dy > 1 && d < 9 && d > 6.5;
                },
                kInk);
            p.fell(cx - 10, cy + 3, 2.5, 1.6, kPink.mid);
            p.fell(cx + 10, cy + 3, 2.5, 1.6, kPink.mid);
            break;
        case Look::Carrot:
            p.poly({{2, cy - 3}, {15, cy - 0.5}, {15, cy + 0.5}, {2, cy + 3}}, kOrange);
            for (double x : {5.0, 8.0, 11.0}) p.fline(x, cy - 2, x, cy - 0.5, 0.6, kOrange.dark);
            p.fpoly({{2, cy - 1}, {-0.5, cy - 4}, {0.5, cy}, {-0.5, cy + 4}, {2, cy + 1}},
                    kGreen.mid);
            break;
        case Look::Star:
            glow(img, cx, cy, 8, kYellow.light);
            star(img, cx, cy, 8, 0, kYellow);
            p.dot(cx - 2, cy - 2, kWhite);
            break;
        case Look::Present:
            p.rect(2, 4, 12, 10, kRed);
            // Both ribbons are centred on the box: x = 8 is the middle of 2 to 14, and y = 9 the
            // middle of 4 to 14.
            p.rect(7, 4, 2, 10, kYellow, false);
            p.rect(2, 8, 12, 2, kYellow, false);
            p.ell(6, 3, 2.2, 1.6, kYellow);
            p.ell(10, 3, 2.2, 1.6, kYellow);
            break;
        case Look::Explosion: {
            // A flash, a fire ball that swells, smoke that thins out.
            const double r = 6 + 16 * t;
            // The radius r runs 6, 10, 14, 18, 22. Fire fills frames 0 to 3 and smoke frames 2 to
            // 4, so they overlap in two frames. The fire turns from yellow to lava at frame 2, and
            // its brighter core, set toward the top left, appears from frame 1.
            if (f < 4) {
                glow(img, cx, cy, r + 4, kYellow.light);
                img.shade_ellipse(cx, cy, r, r, f < 2 ? kYellow : kLava, true);
                if (f > 0)
                    img.shade_ellipse(cx - r * 0.2, cy - r * 0.2, r * 0.55, r * 0.55,
                                      f < 2 ? kSnow : kYellow, false);
            }
            if (f >= 2) {
                // Reseeding with a constant keeps each puff at its own angle from frame to frame,
                // so the smoke drifts straight outward, at distances of about 11, 14 and 18, while
                // the puffs grow.
                Dice d(31);
                for (int i = 0; i < 6; ++i) {
                    const double a = i * kTau / 6 + d.range(-0.3, 0.3);
                    const double rr = r * 0.8;
                    img.shade_ellipse(cx + std::cos(a) * rr, cy + std::sin(a) * rr, 3 + f, 2.5 + f,
                                      f == 4 ? kStone : kGrey, true);
                }
            }
            break;
        }
    }
    // Runs once everything is drawn, so it follows the joined silhouette. Pixels already holding a
    // glow are not fully transparent and keep their colour.
    img.outline(kInk);
    return img;
}

}  // namespace

// Draws the frames of each recipe in order and hands them over together with the sprite's name,
// path and pivot. The order of the table is the order in which sprites are added.
void make_missiles(Out& out) {
    for (const MissileRecipe& m : kMissiles) {
        std::vector<Image> frames;
        for (int f = 0; f < m.frames; ++f) frames.push_back(draw_missile(m, f));
        // Strikes from above land on their pivot: the foot of the bolt, the middle of the rubble.
        const double py = m.look == Look::Thunder    ? m.h - 4
                          : m.look == Look::Collapse ? m.h - 10
                                                     : m.h / 2.0;
        // The pivot is measured within one frame, hence half of m.w. Height 38 of 48 for Collapse
        // is the middle of the range in which its rocks land; other looks turn about their centre,
        // apart from Thunder.
        out.sprite(SpriteInfo(m.type, std::string("textures/missiles/") + m.type + ".png",
                              m.w / 2.0, py, "missile"),
                   frames);
    }
}

}  // namespace assetgen
