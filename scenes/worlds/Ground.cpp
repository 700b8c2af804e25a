/*
 * Looks up the tile picture by the parent's name once the element is ready, then on each draw lays
 * it only over the part of the rectangle that is on screen.
 */
#include "scenes/worlds/Ground.h"

#include <algorithm>
#include <cmath>

#include "scenes/kit/thing_factory.h"

namespace bonewild {

Ground::Ground(std::string name) : Control(std::move(name)) {
    set_takes_touches(false);
}

void Ground::ready() {
    ThingFactory* factory = thing_factory(context());
    if (!factory || !parent()) return;
    // Under a parent named "World_Iceberg" the key is "Ground_World_Iceberg"; without such a
    // sprite tile_ stays empty and draw() paints no tiles.
    auto it = factory->sprites().find("Ground_" + parent()->name());
    if (it != factory->sprites().end()) tile_ = it->second.file;
}

void Ground::draw(platform::Canvas& canvas) {
    Control::draw(canvas);
    if (tile_.empty()) return;
    const platform::Vec2 tile = canvas.picture_size(tile_);
    // A zero size would divide by zero below and keep the loops from advancing.
    if (tile.x < 1 || tile.y < 1) return;
    const platform::Rect r = global_rect();
    const platform::Transform t = canvas.transform();
    const platform::Vec2 seen_lo = t.inverse({0, 0}), seen_hi = t.inverse(canvas.logical_size());
    const double x0 = std::max(r.x, seen_lo.x), y0 = std::max(r.y, seen_lo.y);
    const double x1 = std::min(r.x + r.w, seen_hi.x), y1 = std::min(r.y + r.h, seen_hi.y);
    if (x0 >= x1 || y0 >= y1) return;
    // Steps back to a tile edge counted from the rectangle, so the pattern stays put as the view
    // moves: with r.x 0, tiles 64 wide and x0 150, drawing starts at 128.
    const double first_x = r.x + std::floor((x0 - r.x) / tile.x) * tile.x;
    const double first_y = r.y + std::floor((y0 - r.y) / tile.y) * tile.y;
    platform::SpriteParams p;
    p.modulate = platform::to_color(draw_tint());
    for (double y = first_y; y < y1; y += tile.y)
        for (double x = first_x; x < x1; x += tile.x) {
            p.pos = {x, y};
            // The last row and column are cut at the rectangle's edge.
            p.src = {0, 0, std::min(tile.x, r.x + r.w - x), std::min(tile.y, r.y + r.h - y)};
            canvas.draw_picture(tile_, p);
        }
}

}  // namespace bonewild
