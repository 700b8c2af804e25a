/*
 * Paints a button from back to front: the control's plain fill, the picture, then the centred
 * caption.
 */
#include "platform/ui/button.h"

#include "platform/core/context.h"
#include "platform/ui/label.h"
#include "platform/ui/picture.h"

namespace platform {

Button::Button(std::string name) : Control(std::move(name)) {}

void Button::draw(Canvas& canvas) {
    Control::draw(canvas);
    const Rect r = global_rect();
    const Tint tint = draw_tint();
    draw_picture_in(canvas, picture_, r, tint, false, slice_);
    if (!text_.empty()) {
        // Outside a tree there is no context to translate with, so the key itself is shown.
        std::string shown = in_tree() ? context().translation().tr(text_) : text_;
        draw_text_in(canvas, shown, r, font_size_, to_color(text_color_ * tint), TextAlign::Center);
    }
}

}  // namespace platform
