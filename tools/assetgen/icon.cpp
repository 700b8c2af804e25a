// The program's icon for the desktop's menus: a skull over a crossed bone on a green tile, drawn
// at 32 x 32 and written at the sizes of the freedesktop icon theme (icons/hicolor/, which
// `cmake --install` puts in share/icons).
#include <algorithm>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/gear.h"

namespace assetgen {

using namespace pal;

void make_icon(Out& out) {
    constexpr int kSize = 32;
    Image tile(kSize, kSize);
    Pen p{tile, 1, 0, 0};
    // The tile: a rounded square with a light edge at the top.
    tile.fill_shape(
        [](double x, double y) {
            const double cx = std::clamp(x, 7.0, kSize - 7.0), cy = std::clamp(y, 7.0, kSize - 7.0);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 49;
        },
        kGreen.mid);
    tile.fill_shape(
        [](double x, double y) {
            const double cx = std::clamp(x, 8.0, kSize - 8.0), cy = std::clamp(y, 8.0, kSize - 8.0);
            return y < 12 && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 36;
        },
        kGreen.light);
    // A bone from corner to corner, knobs at both ends.
    p.line(8, 24, 24, 8, 3, kBone);
    for (const P end : {P{7, 22}, P{10, 25}, P{22, 7}, P{25, 10}})
        p.ell(end.x, end.y, 2.5, 2.5, kBone);
    // The hero's first skull in front.
    tile.blit(skull_icon(0), 8, 8);
    tile.outline(kInk);
    for (const int k : {1, 2, 4, 8}) {
        const std::string px = std::to_string(kSize * k);
        out.save("icons/hicolor/" + px + "x" + px + "/apps/bonewild.png", tile.scaled(k));
    }
}

}  // namespace assetgen
