/*
 * Draws a picture file stretched to a control's rectangle, over the control's own fill.
 */
#include "platform/ui_picture.h"

namespace platform {

Picture::Picture(std::string name) : Control(std::move(name)) {
    set_takes_touches(false);
}

void draw_picture_in(Canvas& canvas, const std::string& file, const Rect& r, Tint tint,
                     bool flip_h) {
    if (file.empty()) return;
    Vec2 natural = canvas.picture_size(file);
    // Also keeps the divisions below from dividing by zero.
    if (natural.x <= 0 || natural.y <= 0) return;
    SpriteParams p;
    p.pos = {r.x, r.y};
    // Each axis scales separately, so proportions may change: 50 wide in a 200 wide box gives 4.
    // An empty box leaves the default scale.
    if (r.w > 0 && r.h > 0) p.scale = {r.w / natural.x, r.h / natural.y};
    p.flip_h = flip_h;
    p.modulate = to_color(tint);
    canvas.draw_picture(file, p);
}

void Picture::draw(Canvas& canvas) {
    Control::draw(canvas);
    draw_picture_in(canvas, file_, global_rect(), draw_tint(), flip_h_);
}

}  // namespace platform
