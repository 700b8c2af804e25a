/*
 * Draws an image file over a rectangle, either as one stretched sprite or as nine patches cut by a
 * margin. Picture::draw hands its rectangle, tint and settings to draw_picture_in, which chooses
 * between the two ways; for the patches, draw_sliced asks spans for the cuts of each axis and
 * draws every column and row pair.
 */
#include "platform/ui/picture.h"

#include <algorithm>

namespace platform {

Picture::Picture(std::string name) : Control(std::move(name)) {
    set_takes_touches(false);
}

namespace {

// Three spans along one axis: source [0, m), [m, n - m), [n - m, n) onto a destination of
// `length` whose ends keep the margin (shrunk when the destination is too short for both).
struct Spans {
    double src[4];
    double dst[4];
};

// For a 30 pixel picture with margin 10 on a length of 50 from 100, the source cuts are 0, 10, 20,
// 30 and the destination cuts 100, 110, 140, 150. On a length of 12 the ends shrink to 6 each and
// the middle is empty.
Spans spans(double natural, double margin, double origin, double length) {
    const double m = std::min(margin, natural / 2);
    const double d = std::min(m, length / 2);
    return {{0, m, natural - m, natural},
            {origin, origin + d, origin + length - d, origin + length}};
}

void draw_sliced(Canvas& canvas, const std::string& file, Vec2 natural, const Rect& r,
                 Color modulate, double slice) {
    const Spans cols = spans(natural.x, slice, r.x, r.w);
    const Spans rows = spans(natural.y, slice, r.y, r.h);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double sw = cols.src[i + 1] - cols.src[i], sh = rows.src[j + 1] - rows.src[j];
            const double dw = cols.dst[i + 1] - cols.dst[i], dh = rows.dst[j + 1] - rows.dst[j];
            // Skips empty patches, which also keeps the scale below from dividing by zero.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            SpriteParams p;
            p.pos = {cols.dst[i], rows.dst[j]};
            p.src = {cols.src[i], rows.src[j], sw, sh};
            p.scale = {dw / sw, dh / sh};
            p.modulate = modulate;
            canvas.draw_picture(file, p);
        }
    }
}

}  // namespace

void draw_picture_in(Canvas& canvas, const std::string& file, const Rect& r, Tint tint, bool flip_h,
                     double slice) {
    if (file.empty()) return;
    Vec2 natural = canvas.picture_size(file);
    if (natural.x <= 0 || natural.y <= 0) return;
    if (slice > 0 && r.w > 0 && r.h > 0) {
        draw_sliced(canvas, file, natural, r, to_color(tint), slice);
        return;
    }
    SpriteParams p;
    p.pos = {r.x, r.y};
    if (r.w > 0 && r.h > 0) p.scale = {r.w / natural.x, r.h / natural.y};
    p.flip_h = flip_h;
    p.modulate = to_color(tint);
    canvas.draw_picture(file, p);
}

void Picture::draw(Canvas& canvas) {
    Control::draw(canvas);
    draw_picture_in(canvas, file_, global_rect(), draw_tint(), flip_h_, slice_);
}

}  // namespace platform
