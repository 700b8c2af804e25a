/*
 * Draws one line of text inside a control's rectangle. The setters store either a translation key
 * or finished text, and `is_key_` tells `text()` which it is. The lookup happens on each call
 * rather than when the key is set, so a label can be given its key before it joins the tree.
 */
#include "platform/ui_label.h"

#include <cmath>
#include <limits>

#include "platform/context.h"

namespace platform {

Label::Label(std::string name) : Control(std::move(name)) { set_takes_touches(false); }

void Label::set_text(std::string key) {
    text_ = std::move(key);
    is_key_ = true;
}

void Label::set_number(double value) {
    text_ = whole_number(value);
    is_key_ = false;
}

void Label::set_number(std::int64_t value) {
    text_ = std::to_string(value);
    is_key_ = false;
}

void Label::set_plain_text(std::string text) {
    text_ = std::move(text);
    is_key_ = false;
}

std::string Label::text() const {
    // The context is reached only from inside the tree; until then a key is returned untranslated.
    if (!is_key_ || text_.empty() || !in_tree()) return text_;
    return context().translation().tr(text_);
}

std::string Label::whole_number(double value) {
    if (std::isnan(value)) return "0";
    // Drops the fraction towards zero: 2.9 shows "2", and -0.5 shows "0".
    double t = std::trunc(value);
    // 2^63 is exactly representable; anything at or above it is clamped.
    if (t >= 9223372036854775808.0) return std::to_string(std::numeric_limits<std::int64_t>::max());
    // Strictly less, because -2^63 itself fits. Converting a double outside the range to an
    // integer is undefined behaviour, hence the clamps before the cast.
    if (t < -9223372036854775808.0) return std::to_string(std::numeric_limits<std::int64_t>::min());
    return std::to_string(static_cast<std::int64_t>(t));
}

void draw_text_in(Canvas& canvas, const std::string& text, const Rect& r, double size, Color c,
                  TextAlign align) {
    if (text.empty()) return;
    // `x` is the anchor that `align` refers to: the left edge, the middle or the right edge of the
    // rectangle.
    double x = r.x;
    if (align == TextAlign::Center) x = r.x + r.w / 2;
    if (align == TextAlign::Right) x = r.x + r.w;
    Vec2 measured = canvas.text_size(text, size);
    // Without a measured height the font size stands in, so the text is still centred: in a box 40
    // high at y 10, a height of 20 puts it at y 20.
    double h = measured.y > 0 ? measured.y : size;
    canvas.draw_text(text, {x, r.y + (r.h - h) / 2}, size, c, align);
}

void Label::draw(Canvas& canvas) {
    Control::draw(canvas);
    draw_text_in(canvas, text(), global_rect(), font_size_, to_color(text_color_ * draw_tint()), align_);
}

}  // namespace platform
