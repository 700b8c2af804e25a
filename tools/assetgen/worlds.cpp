// The worlds: a seamless ground tile for each world in its own palette, and the small
// landscape that the adventure map shows for it.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"

namespace assetgen {

namespace {

using namespace pal;

// Picks the pattern branch in ground_tile. The switch there has no default, so a value without a
// case would leave the tile in plain soil colour.
enum class Ground {
    Grass,
    Garden,
    Jungle,
    Rocky,
    Cobble,
    Sand,
    Planks,
    Ice,
    Forest,
    Tiles,
    Snow,
    Swamp,
    Lava,
    Blossom,
    Beach
};

// Picks the shape in draw_prop, whose switch has no default: a value without a case would draw
// nothing.
enum class Prop {
    Tree,
    Palm,
    DeadTree,
    Rock,
    House,
    Cottage,
    Lighthouse,
    Mountain,
    Volcano,
    Cactus,
    Dune,
    Sea,
    Sun,
    Moon,
    Iceberg,
    Bridge,
    Chest,
    DinoNeck,
    Cherry,
    BigTree,
    Ghost,
    Tower,
    Fence,
    Hut,
    Crooked
};

// x and y are pixels of the 80 by 45 picture and mark the prop's foot; size scales the shape about
// that point.
struct Placed {
    Prop prop;
    double x, y, size;
};

// worlds() fills this by position, so the order of the fields matters. `scene` and `picture` also
// seed the random detail of their pictures, so renaming a world can change how it looks. `props`
// are drawn in list order, later ones in front.
struct World {
    const char* picture;  // info_<picture>.png
    const char* scene;    // ground file name
    Ground ground;
    Ramp soil;    // ground colours
    Ramp detail;  // second colour of the pattern
    Rgba sky_top, sky_low;
    std::vector<Placed> props;
};

const std::vector<World>& worlds() {
    // Built once, on the first call, and returned by reference. A Sea entry stands first in its
    // list because it paints a band across the whole picture and would cover props drawn earlier.
    static const std::vector<World> w = {
        {"hometown",
         "World_Home",
         Ground::Grass,
         kGreen,
         kLime,
         rgb(0x5ba4e0),
         rgb(0xa6dcff),
         {{Prop::Tree, 12, 28, 1},
          {Prop::House, 44, 30, 1},
          {Prop::Fence, 62, 36, 1},
          {Prop::Tree, 72, 32, 0.8}}},
        {"grandpas_house",
         "World_GrandpaHouse",
         Ground::Garden,
         kLime,
         kTan,
         rgb(0x7ab8e8),
         rgb(0xd8f0ff),
         {{Prop::Cottage, 40, 31, 1}, {Prop::Tree, 14, 30, 0.9}, {Prop::Fence, 66, 37, 1}}},
        {"jungle",
         "World_Jungle",
         Ground::Jungle,
         kLeaf,
         kGreen,
         rgb(0x3a8ab0),
         rgb(0x9ad6c0),
         {{Prop::Palm, 10, 33, 1},
          {Prop::Tree, 30, 30, 1.1},
          {Prop::Palm, 58, 34, 1.2},
          {Prop::Tree, 74, 31, 0.9}}},
        {"lots_of_rocks",
         "World_LotsOfRocks",
         Ground::Rocky,
         kTan,
         kStone,
         rgb(0x6aa0d0),
         rgb(0xd0e4f0),
         {{Prop::Mountain, 60, 26, 1},
          {Prop::Rock, 14, 34, 1.3},
          {Prop::Rock, 36, 38, 0.9},
          {Prop::Rock, 66, 36, 1.1}}},
        {"big_tree",
         "World_BigTree",
         Ground::Grass,
         kLime,
         kGreen,
         rgb(0x5ba4e0),
         rgb(0xc0ecff),
         {{Prop::BigTree, 40, 36, 1}}},
        {"bizarre_town",
         "World_BizarreTown",
         Ground::Cobble,
         kStone,
         kPurple,
         rgb(0x7a3fa0),
         rgb(0xf08aa6),
         {{Prop::Crooked, 16, 32, 1}, {Prop::Crooked, 44, 30, 1.2}, {Prop::Crooked, 70, 33, 0.9}}},
        {"lighthouse",
         "World_Lighthouse",
         Ground::Sand,
         kSand,
         kLime,
         rgb(0x3066a8),
         rgb(0x9cd0f0),
         {{Prop::Sea, 0, 24, 1}, {Prop::Lighthouse, 54, 33, 1}, {Prop::Rock, 20, 36, 0.8}}},
        {"creepy_forests",
         "World_CreepyForests",
         Ground::Forest,
         kSwamp,
         kBrown,
         rgb(0x141628),
         rgb(0x3c4470),
         {{Prop::Moon, 66, 8, 1},
          {Prop::DeadTree, 12, 32, 1},
          {Prop::DeadTree, 38, 30, 1.2},
          {Prop::DeadTree, 62, 34, 0.9}}},
        {"dangerous_bridge",
         "World_DangerousBridge",
         Ground::Planks,
         kWood,
         kBrown,
         rgb(0xe8792c),
         rgb(0xffd080),
         {{Prop::Mountain, 12, 26, 0.8}, {Prop::Mountain, 70, 26, 0.9}, {Prop::Bridge, 40, 30, 1}}},
        {"iceberg",
         "World_Iceberg",
         Ground::Ice,
         kIce,
         kSnow,
         rgb(0x5ba4e0),
         rgb(0xe0f6ff),
         {{Prop::Sea, 0, 26, 1}, {Prop::Iceberg, 20, 30, 1}, {Prop::Iceberg, 58, 28, 1.3}}},
        {"ghost_town",
         "World_GhostTown",
         Ground::Cobble,
         kGrey,
         kNight,
         rgb(0x141628),
         rgb(0x45235e),
         {{Prop::Moon, 12, 8, 1},
          {Prop::House, 30, 31, 0.9},
          {Prop::House, 60, 30, 1},
          {Prop::Ghost, 46, 20, 1}}},
        {"mysterious_town",
         "World_MysteriousTown",
         Ground::Tiles,
         kTeal,
         kPurple,
         rgb(0x17595e),
         rgb(0x69d6c0),
         {{Prop::Tower, 16, 33, 1}, {Prop::Tower, 62, 32, 1.2}, {Prop::Crooked, 40, 32, 0.9}}},
        {"desert",
         "World_Desert",
         Ground::Sand,
         kSand,
         kOrange,
         rgb(0xe8792c),
         rgb(0xfff08c),
         {{Prop::Sun, 66, 9, 1},
          {Prop::Dune, 20, 30, 1},
          {Prop::Dune, 56, 31, 1.3},
          {Prop::Cactus, 34, 36, 1},
          {Prop::Cactus, 72, 38, 0.8}}},
        {"mountain_hut",
         "World_MountainHut",
         Ground::Snow,
         kSnow,
         kStone,
         rgb(0x3f56b4),
         rgb(0xa6dcff),
         {{Prop::Mountain, 20, 26, 1.3}, {Prop::Mountain, 60, 26, 1}, {Prop::Hut, 44, 34, 1}}},
        {"hell_swamp",
         "World_HellSwamp",
         Ground::Swamp,
         kSwamp,
         kMagma,
         rgb(0x5e2222),
         rgb(0xd63a3a),
         {{Prop::DeadTree, 18, 33, 1}, {Prop::DeadTree, 64, 31, 1.1}, {Prop::Rock, 42, 36, 0.8}}},
        {"devil_volcano",
         "World_DevilVolcano",
         Ground::Lava,
         kMagma,
         kLava,
         rgb(0x3a1414),
         rgb(0xa82010),
         {{Prop::Volcano, 42, 27, 1.3}, {Prop::Rock, 14, 37, 0.9}, {Prop::Rock, 70, 36, 1}}},
        {"cherry_blossom",
         "World_CherryBlossom",
         Ground::Blossom,
         kLime,
         kBlossom,
         rgb(0x7ab8e8),
         rgb(0xffe0ee),
         {{Prop::Cherry, 16, 31, 1}, {Prop::Cherry, 44, 29, 1.2}, {Prop::Cherry, 70, 32, 0.9}}},
        {"treasure_island",
         "World_TreasureIsland",
         Ground::Beach,
         kSand,
         kSky,
         rgb(0x3066a8),
         rgb(0xa6dcff),
         {{Prop::Sea, 0, 24, 1},
          {Prop::Palm, 24, 32, 1},
          {Prop::Chest, 46, 36, 1},
          {Prop::Palm, 68, 31, 0.9}}},
        {"dino_island",
         "World_DinoIsland",
         Ground::Jungle,
         kGreen,
         kTan,
         rgb(0xe8792c),
         rgb(0xffd080),
         {{Prop::Volcano, 62, 26, 0.9}, {Prop::Palm, 12, 33, 1}, {Prop::DinoNeck, 38, 34, 1}}},
    };
    return w;
}

// Draws a shape at every wrapped copy, so that the tile is seamless.
template <class F>
void wrapped(F&& draw, int size = 64) {
    // Nine copies at offsets of -64, 0 and 64. A blob at x = 62 with radius 5 runs to 67, and its
    // copy at -2 paints the missing part on the left edge. `draw` must take its random numbers
    // beforehand, or the copies would differ, and a shape must not reach more than one tile past
    // the edge.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) draw(double(dx * size), double(dy * size));
}

Image ground_tile(const World& w) {
    const int N = 64;
    Image img(N, N);
    img.fill(w.soil.mid);
    // The helpers below share this one Dice, so the pattern depends on the order of the calls: an
    // extra draw shifts everything drawn after it.
    Dice d(name_seed(w.scene));
    const Ramp& s = w.soil;
    const Ramp& t = w.detail;
    auto specks = [&](int n, Rgba c, int size) {
        for (int i = 0; i < n; ++i) {
            const int x = d.pick(N), y = d.pick(N);
            // The run wraps in x, so a speck of size 2 at column 63 continues at column 0.
            for (int j = 0; j < size; ++j) img.set((x + j) % N, y, c);
        }
    };
    auto tufts = [&](int n, Rgba c) {
        for (int i = 0; i < n; ++i) {
            const int x = d.pick(N), y = d.pick(N);
            // Two tips with one pixel between and below them make a small V. Single pixels wrap by
            // modulo and need no copies.
            img.set(x, y, c);
            img.set((x + 2) % N, y, c);
            img.set((x + 1) % N, (y + 1) % N, c);
        }
    };
    auto blobs = [&](int n, double r0, double r1, Rgba c) {
        for (int i = 0; i < n; ++i) {
            // The random values are taken once, outside wrapped, so that the nine copies match. ry
            // is half to nine tenths of rx, which gives flattened patches.
            const double x = d.range(0, N), y = d.range(0, N), rx = d.range(r0, r1),
                         ry = rx * d.range(0.5, 0.9);
            wrapped([&](double ox, double oy) { img.fill_ellipse(x + ox, y + oy, rx, ry, c); });
        }
    };
    auto stones = [&](int n, double r0, double r1, const Ramp& r) {
        for (int i = 0; i < n; ++i) {
            const double x = d.range(0, N), y = d.range(0, N), rx = d.range(r0, r1), ry = rx * 0.7;
            wrapped(
                [&](double ox, double oy) { img.shade_ellipse(x + ox, y + oy, rx, ry, r, false); });
        }
    };
    switch (w.ground) {
        case Ground::Grass:
        case Ground::Garden:
        case Ground::Blossom:
            // Dark patches come first, then patches in the base colour bite into them, which gives
            // ragged outlines. Specks and tufts go on top.
            blobs(6, 5, 9, s.dark);
            blobs(8, 3, 6, s.mid);
            specks(50, s.dark, 1);
            tufts(30, s.light);
            if (w.ground == Ground::Garden) {
                stones(6, 1.5, 2.5, t);
                specks(14, kYellow.mid, 1);
                specks(10, kWhite, 1);
            }
            if (w.ground == Ground::Blossom) {
                // Three neighbouring pixels in the three shades of the detail ramp make a petal.
                for (int i = 0; i < 26; ++i) {
                    const int x = d.pick(N), y = d.pick(N);
                    img.set(x, y, t.mid);
                    img.set((x + 1) % N, y, t.light);
                    img.set(x, (y + 1) % N, t.dark);
                }
            }
            break;
        case Ground::Jungle:
            blobs(14, 4, 8, s.dark);
            blobs(10, 2, 4, t.mid);
            tufts(30, s.light);
            specks(30, kBrown.dark, 1);
            break;
        case Ground::Rocky:
            specks(60, s.dark, 1);
            specks(40, s.light, 1);
            stones(16, 1.5, 4.5, t);
            break;
        case Ground::Cobble:
        case Ground::Tiles: {
            // The dark fill stays visible between the stones or tiles as the joints.
            img.fill(s.dark);
            const int cell = w.ground == Ground::Tiles ? 16 : 8;
            for (int row = 0; row < N / cell; ++row)
                for (int col = 0; col < N / cell; ++col) {
                    // Odd cobble rows shift by half a cell, 4 pixels. Their last stone is then
                    // centred on x = 64, and wrapped draws its other half at the left edge. The
                    // number of rows, 8, is even, so the stagger also carries on from the bottom
                    // row to the top.
                    const double off = w.ground == Ground::Cobble && row % 2 ? cell / 2.0 : 0;
                    const double x = col * cell + off + cell / 2.0, y = row * cell + cell / 2.0;
                    const bool alt = d.pick(5) == 0;
                    const Ramp& r = alt ? t : s;
                    // Tiles stay inside their 16-pixel cells and cross no edge, so they need no
                    // wrapped copies.
                    if (w.ground == Ground::Tiles)
                        img.shade_rect(x - cell / 2.0 + 1, y - cell / 2.0 + 1, cell - 2, cell - 2,
                                       r, false);
                    else
                        wrapped([&](double ox, double oy) {
                            img.shade_ellipse(x + ox, y + oy, cell / 2.0 - 0.6, cell / 2.0 - 1.2, r,
                                              false);
                        });
                }
            break;
        }
        case Ground::Sand:
        case Ground::Beach:
            for (int i = 0; i < 7; ++i) {
                const double y0 = d.range(0, N), ph = d.range(0, 6.28);
                for (int x = 0; x < N; ++x) {
                    // The sine has a period of 32 pixels, two full waves in 64, so the ripple
                    // meets itself at the side edges.
                    const int y = int(y0 + 2 * std::sin(x * 6.2832 / 32 + ph)) % N;
                    // x / 5 cuts the line into runs of 5 pixels, and the modulo drops one run in
                    // three, shifted from one ripple to the next. y can be slightly negative: with
                    // y0 = 0.5 and a sine of -1 it is -1, which (y + N) % N turns into 63.
                    if ((x / 5 + i) % 3) img.set(x, (y + N) % N, s.light);
                }
            }
            specks(40, s.dark, 1);
            if (w.ground == Ground::Beach) {
                stones(5, 1.2, 2, kPink);
                specks(12, kWhite, 1);
            } else {
                specks(16, t.dark, 1);
            }
            break;
        case Ground::Planks:
            // Eight planks of 8 pixels. Column x is the joint and the other seven are wood, which
            // is why the details below start at x + 1.
            for (int x = 0; x < N; x += 8) {
                for (int y = 0; y < N; ++y) img.set(x, y, kInk);
                const int seam = d.pick(N);
                for (int i = 1; i < 8; ++i) img.set(x + i, seam, s.dark);
                // Two nails sit two rows below the seam, and wrap to the top when the seam is near
                // the bottom.
                img.set(x + 2, (seam + 2) % N, kGrey.light);
                img.set(x + 6, (seam + 2) % N, kGrey.light);
                for (int k = 0; k < 4; ++k) {
                    const int gx = x + 1 + d.pick(7), gy = d.pick(N);
                    for (int j = 0; j < 4; ++j)
                        img.set(gx, (gy + j) % N, d.pick(2) ? s.light : s.dark);
                }
            }
            break;
        case Ground::Ice:
            blobs(6, 6, 12, s.light);
            for (int i = 0; i < 6; ++i) {
                // A crack is a chain of four segments, each starting where the last ended. The
                // position itself is not wrapped: it drifts at most 32 pixels from its start in x
                // or y, so the copies one tile away still cover the edges.
                double x = d.range(0, N), y = d.range(0, N);
                for (int k = 0; k < 4; ++k) {
                    const double nx = x + d.range(-8, 8), ny = y + d.range(-8, 8);
                    wrapped([&](double ox, double oy) {
                        img.line(x + ox, y + oy, nx + ox, ny + oy, 1, s.dark);
                    });
                    x = nx;
                    y = ny;
                }
            }
            specks(16, kWhite, 1);
            break;
        case Ground::Snow:
            blobs(8, 5, 10, s.dark);
            blobs(8, 4, 9, s.mid);
            specks(30, s.light, 1);
            stones(4, 1.5, 2.5, t);
            break;
        case Ground::Forest:
            blobs(10, 4, 8, s.dark);
            specks(40, t.mid, 2);
            specks(30, t.dark, 1);
            for (int i = 0; i < 6; ++i) {
                const double x = d.range(0, N), y = d.range(0, N);
                wrapped([&](double ox, double oy) {
                    img.line(x + ox, y + oy, x + ox + 5, y + oy + 2, 1, t.dark);
                });
            }
            break;
        case Ground::Swamp:
            blobs(8, 5, 10, s.dark);
            for (int i = 0; i < 5; ++i) {
                const double x = d.range(0, N), y = d.range(0, N), r = d.range(4, 7);
                wrapped([&](double ox, double oy) {
                    // The ellipse one pixel larger goes first and stays visible as the pool's rim.
                    img.fill_ellipse(x + ox, y + oy, r + 1, r * 0.6 + 1, kSwamp.light);
                    img.fill_ellipse(x + ox, y + oy, r, r * 0.6, t.mid);
                });
            }
            specks(20, t.light, 1);
            break;
        case Ground::Lava:
            // Stones in the soil ramp over its dark shade form the crust, and the cracks follow on
            // top.
            img.fill(s.dark);
            stones(14, 4, 7, s);
            for (int i = 0; i < 8; ++i) {
                double x = d.range(0, N), y = d.range(0, N);
                for (int k = 0; k < 5; ++k) {
                    const double nx = x + d.range(-9, 9), ny = y + d.range(-9, 9);
                    wrapped([&](double ox, double oy) {
                        // A wide line with a thin brighter one over it gives the crack a glowing
                        // core. Five steps of up to 9 drift 45 pixels at most, still less than a
                        // tile.
                        img.line(x + ox, y + oy, nx + ox, ny + oy, 1.6, t.mid);
                        img.line(x + ox, y + oy, nx + ox, ny + oy, 0.8, t.light);
                    });
                    x = nx;
                    y = ny;
                }
            }
            break;
    }
    return img;
}

void draw_prop(const Pen& base, const Placed& pl) {
    // The size replaces the base pen's scale and is not multiplied with it; info_picture passes a
    // base scale of 1. At size 0.8 a length of 10 becomes 8 pixels. Negative y is up in the shapes
    // below.
    const Pen p{base.img, pl.size, base.X(pl.x), base.Y(pl.y)};  // (0, 0) is the prop's foot
    switch (pl.prop) {
        case Prop::Tree:
            p.rect(-1.5, -8, 3, 8, kWood);
            p.ell(0, -12, 6, 5.5, kLeaf);
            break;
        case Prop::Cherry:
            p.rect(-1.5, -8, 3, 8, kBrown);
            p.ell(0, -12, 7, 5.5, kBlossom);
            p.dot(-3, -14, kWhite);
            break;
        case Prop::BigTree:
            p.poly({{-5, 0}, {-3, -14}, {3, -14}, {5, 0}}, kWood);
            p.ell(0, -22, 18, 10, kLeaf);
            p.ell(-10, -16, 7, 5, kLeaf);
            p.ell(11, -17, 7, 5, kLeaf);
            break;
        case Prop::Palm:
            p.line(0, 0, 3, -14, 2, kTan);
            // The leaves fan out from the trunk's top at (3, -14). These angles have negative
            // sines, so the leaves point up, and the added 3 lets the tips droop: -2.6 ends near
            // (-3.9, -13.6).
            for (double a : {-2.6, -2.0, -1.2, -0.5})
                p.line(3, -14, 3 + 8 * std::cos(a), -14 + 5 * std::sin(a) + 3, 1.8, kLeaf);
            break;
        case Prop::DeadTree:
            p.line(0, 0, 0, -14, 2.4, kCharcoal);
            p.line(0, -9, -5, -14, 1.2, kCharcoal);
            p.line(0, -11, 5, -16, 1.2, kCharcoal);
            break;
        case Prop::Rock:
            p.ell(0, -3, 5, 3.5, kStone);
            break;
        case Prop::House:
        case Prop::Hut:
            // Hut is the same building in other colours, with wood walls and a snow roof.
            p.rect(-8, -10, 16, 10, pl.prop == Prop::Hut ? kWood : kTan);
            p.poly({{-10, -10}, {0, -17}, {10, -10}}, pl.prop == Prop::Hut ? kSnow : kRed);
            p.rect(-2, -6, 4, 6, kBrown);
            p.rect(4, -8, 3, 3, kSky, false);
            break;
        case Prop::Cottage:
            p.rect(-10, -10, 20, 10, kSand);
            p.poly({{-12, -10}, {-4, -18}, {4, -18}, {12, -10}}, kBrown);
            p.rect(6, -20, 3, 5, kStone);
            p.rect(-2, -6, 4, 6, kWood);
            p.rect(-8, -8, 3, 3, kYellow, false);
            break;
        case Prop::Crooked:
            // Both side walls slant and the roof's peak sits off centre, at x = 2, which makes the
            // house look bent.
            p.poly({{-6, 0}, {-7, -14}, {5, -16}, {6, 0}}, kPurple);
            p.poly({{-9, -13}, {2, -24}, {7, -15}}, kTeal);
            p.rect(-2, -6, 3, 6, kCharcoal, false);
            p.dot(2, -11, kYellow.light, 2);
            break;
        case Prop::Tower:
            p.rect(-4, -22, 8, 22, kStone);
            p.poly({{-6, -22}, {0, -30}, {6, -22}}, kPurple);
            p.dot(-1, -16, kYellow.light, 2);
            break;
        case Prop::Lighthouse:
            p.poly({{-5, 0}, {-3, -24}, {3, -24}, {5, 0}}, kSnow);
            p.rect(-4, -16, 8, 3, kRed, false);
            p.rect(-4, -8, 8, 3, kRed, false);
            p.rect(-3, -28, 6, 4, kYellow);
            p.poly({{-4, -28}, {0, -32}, {4, -28}}, kRed);
            break;
        case Prop::Mountain:
            // The base lies 4 below the foot, so the slopes run into the ground when the foot is
            // near the horizon.
            p.poly({{-22, 4}, {0, -16}, {22, 4}}, kStone);
            p.poly({{-6, -10}, {0, -16}, {6, -10}, {2, -8}, {-2, -9}}, kSnow, false);
            break;
        case Prop::Volcano:
            p.poly({{-24, 6}, {-5, -14}, {5, -14}, {24, 6}}, kMagma);
            p.poly({{-4, -14}, {4, -14}, {2, -8}, {0, -11}, {-2, -7}}, kLava, false);
            p.ell(0, -18, 4, 3, kGrey);
            p.ell(3, -22, 3, 2.5, kGrey);
            break;
        case Prop::Cactus:
            p.rect(-1.5, -10, 3, 10, kGreen);
            p.rect(-5, -7, 2.4, 4, kGreen);
            p.rect(2.6, -8, 2.4, 4, kGreen);
            break;
        case Prop::Dune:
            p.ell(0, 2, 20, 6, kSand, false);
            break;
        case Prop::Sea:
            // Ignores the prop's x and fills the full width from row y, 4 rows deep at size 1,
            // straight into the image.
            p.img.fill_rect(0, int(p.Y(0)), p.img.width(), int(4 * p.s), kSky.mid);
            p.img.fill_rect(0, int(p.Y(0)), p.img.width(), 1, kSky.light);
            break;
        case Prop::Sun:
            // The translucent halo goes first, so the disc covers its middle.
            p.fell(0, 0, 7, 7, with_alpha(kYellow.light, 120));
            p.ell(0, 0, 5, 5, kYellow, false);
            break;
        case Prop::Moon:
            p.fell(0, 0, 5, 5, rgb(0xfff6c8));
            p.dot(1, -2, rgb(0xe0d8a8), 2);
            p.dot(-2, 1, rgb(0xe0d8a8));
            break;
        case Prop::Iceberg:
            p.poly({{-12, 0}, {-7, -12}, {-2, -9}, {3, -18}, {12, 0}}, kIce);
            break;
        case Prop::Bridge:
            // The deck reaches 40 units to either side; at x = 40 and size 1 it spans the
            // picture's 80 pixels.
            p.img.fill_rect(int(p.X(-40)), int(p.Y(-2)), int(80 * p.s), int(3 * p.s), kWood.mid);
            for (int i = -40; i <= 40; i += 4) p.fline(i, -2, i, 1, 0.6, kWood.dark);
            p.fline(-40, -7, 40, -7, 0.6, kTan.light);
            for (int i = -40; i <= 40; i += 8) p.fline(i, -7, i, -2, 0.6, kTan.light);
            break;
        case Prop::Chest:
            p.rect(-6, -7, 12, 7, kWood);
            p.rect(-6, -10, 12, 3, kWood);
            p.rect(-1, -7, 2, 3, kGold, false);
            break;
        case Prop::DinoNeck:
            p.ell(0, -5, 10, 5, kGreen);
            p.line(-6, -7, -12, -22, 3, kGreen);
            p.ell(-13, -23, 3, 2, kGreen);
            // The legs are drawn over the body and reach 3 below the foot point.
            for (double x : {-6.0, 4.0}) p.rect(x, -2, 3, 5, kGreen);
            break;
        case Prop::Ghost:
            // The last points alternate between y = 4 and y = 2, which gives the ragged hem. The
            // world list places it at row 20, above the horizon, so it floats.
            p.poly({{-4, 4}, {-4, -3}, {0, -7}, {4, -3}, {4, 4}, {2, 2}, {0, 4}, {-2, 2}}, kSnow);
            p.dot(-2, -3, kInk);
            p.dot(1, -3, kInk);
            break;
        case Prop::Fence:
            // Posts stand 4 apart from -8 to 4, and the rail drawn after them ends just past the
            // last one.
            for (int i = 0; i < 4; ++i) p.rect(-8 + i * 4, -6, 1.6, 6, kWood, false);
            p.rect(-8, -5, 14, 1.2, kWood, false);
            break;
    }
}

Image info_picture(const World& w) {
    // Drawn at 80 by 45 and doubled at the end, to 160 by 90. The soil starts at the horizon row.
    const int W = 80, H = 45, horizon = 24;
    Image img(W, H);
    for (int y = 0; y < horizon; ++y) {
        const Rgba c = mix(w.sky_top, w.sky_low, double(y) / horizon);
        img.fill_rect(0, y, W, 1, c);
    }
    img.fill_rect(0, horizon, W, H - horizon, w.soil.mid);
    img.fill_rect(0, horizon, W, 2, w.soil.light);
    Dice d(name_seed(w.picture));
    // These rows start at 27, below the light edge at the horizon, and end at 44, the last row.
    for (int i = 0; i < 40; ++i)
        img.set(d.pick(W), horizon + 3 + d.pick(H - horizon - 3), w.soil.dark);
    for (int i = 0; i < 25; ++i)
        img.set(d.pick(W), horizon + 3 + d.pick(H - horizon - 3), w.detail.mid);
    // Scale 1 at the origin makes the Placed coordinates plain pixels.
    const Pen pen{img, 1, 0, 0};
    for (const Placed& p : w.props) draw_prop(pen, p);
    // A frame, so that the picture sits on the map panel like a photograph.
    for (int x = 0; x < W; ++x) {
        // Drawn after the props, so the ink also covers what reaches the border, such as Sea and
        // Bridge.
        img.set(x, 0, kInk);
        img.set(x, H - 1, kInk);
    }
    for (int y = 0; y < H; ++y) {
        img.set(0, y, kInk);
        img.set(W - 1, y, kInk);
    }
    return img.scaled(2);
}

}  // namespace

void make_worlds(Out& out) {
    // A world yields two pictures: the tile as a sprite with one frame, and the landscape as a
    // plain file. The paths come from `scene` and `picture`, so both must be unique in the list,
    // or two worlds would share a path.
    for (const World& w : worlds()) {
        out.sprite(SpriteInfo(std::string("Ground_") + w.scene,
                              std::string("textures/grounds/") + w.scene + ".png", 0, 0, "ground"),
                   {ground_tile(w)});
        out.save(std::string("textures/adventures/info_") + w.picture + ".png", info_picture(w));
    }
}

}  // namespace assetgen
