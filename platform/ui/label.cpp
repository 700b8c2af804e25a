/*
 * Turns what a label holds into drawn text. A key is stored as it is and translated whenever the
 * text is asked for, while numbers and plain text are stored ready to show. Drawing puts one line
 * in the rectangle, or breaks the text with `wrap_lines` and hands the lines one by one to
 * `draw_text_in`, which aligns them.
 */
#include "platform/ui/label.h"

#include <cmath>
#include <limits>

#include "platform/core/context.h"

namespace platform {

Label::Label(std::string name) : Control(std::move(name)) {
    set_takes_touches(false);
}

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
    if (!is_key_ || text_.empty() || !in_tree()) return text_;
    return context().translation().tr(text_);
}

// Casting NaN or a value outside 64 bits to an integer is undefined, so those are answered before
// the cast. -3.7 gives "-3" and 1e300 gives "9223372036854775807".
std::string Label::whole_number(double value) {
    if (std::isnan(value)) return "0";
    double t = std::trunc(value);
    // 2^63 is exactly representable; anything at or above it is clamped.
    if (t >= 9223372036854775808.0) return std::to_string(std::numeric_limits<std::int64_t>::max());
    if (t < -9223372036854775808.0) return std::to_string(std::numeric_limits<std::int64_t>::min());
    return std::to_string(static_cast<std::int64_t>(t));
}

void draw_text_in(Canvas& canvas, const std::string& text, const Rect& r, double size, Color c,
                  TextAlign align) {
    if (text.empty()) return;
    double x = r.x;
    if (align == TextAlign::Center) x = r.x + r.w / 2;
    if (align == TextAlign::Right) x = r.x + r.w;
    Vec2 measured = canvas.text_size(text, size);
    double h = measured.y > 0 ? measured.y : size;
    canvas.draw_text(text, {x, r.y + (r.h - h) / 2}, size, c, align);
}

std::vector<std::string> wrap_lines(Canvas& canvas, const std::string& text, double width,
                                    double size) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        std::string word = text.substr(i, j - i);
        i = j + 1;
        // Repeated spaces give empty words; dropping them shrinks a run of spaces to one.
        if (word.empty()) continue;
        std::string longer = line.empty() ? word : line + " " + word;
        // Without the test for an empty line, a first word wider than `width` would push an empty
        // line before itself.
        if (!line.empty() && canvas.text_size(longer, size).x > width) {
            lines.push_back(std::move(line));
            line = std::move(word);
        } else {
            line = std::move(longer);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void Label::draw(Canvas& canvas) {
    Control::draw(canvas);
    const std::string shown = text();
    const Rect r = global_rect();
    const Color c = to_color(text_color_ * draw_tint());
    if (!wrap_) {
        draw_text_in(canvas, shown, r, font_size_, c, align_);
        return;
    }
    const auto lines = wrap_lines(canvas, shown, r.w, font_size_);
    const double step = font_size_ * 1.25;
    // Three lines at size 12 take 45 units, so in a rectangle 60 high the block starts 7.5 below
    // the top. A taller block sticks out equally above and below.
    double y = r.y + (r.h - step * static_cast<double>(lines.size())) / 2;
    for (const auto& line : lines) {
        draw_text_in(canvas, line, {r.x, y, r.w, step}, font_size_, c, align_);
        y += step;
    }
}

}  // namespace platform
