/*
 * Keeps a value inside its range and paints the filled share over what Control::draw has drawn.
 */
#include "platform/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

namespace platform {

ProgressBar::ProgressBar(std::string name) : Control(std::move(name)) {
    set_takes_touches(false);
    set_color({0.1, 0.1, 0.1, 0.8});
}

void ProgressBar::set_max_value(double max) {
    max_ = std::isfinite(max) && max > 0 ? max : 0.0;
    // Cuts the old value to the new range: 80 becomes 50 when the maximum drops to 50.
    set_value(value_);
}

void ProgressBar::set_value(double v) {
    value_ = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, max_);
}

void ProgressBar::draw(Canvas& canvas) {
    Control::draw(canvas);
    Rect r = global_rect();
    r.w *= ratio();
    if (r.w > 0 && fill_.a > 0) canvas.fill_rect(r, to_color(fill_ * draw_tint()));
}

}  // namespace platform
