// A button: a control that takes touches and shows a picture, a caption (a translation key),
// or both. Touch handlers connect to `gui_input`, raised on the press.
#pragma once

#include <string>

#include "platform/ui/control.h"

namespace platform {

class Button : public Control {
  public:
    explicit Button(std::string name = "Button");

    const std::string& picture() const { return picture_; }
    void set_picture(std::string file) { picture_ = std::move(file); }
    // Nine-slice margin of the picture (see Picture::slice).
    void set_slice(double margin) { slice_ = margin; }
    // The caption's translation key; empty for none.
    const std::string& text() const { return text_; }
    void set_text(std::string key) { text_ = std::move(key); }
    double font_size() const { return font_size_; }
    void set_font_size(double s) { font_size_ = s; }
    Tint text_color() const { return text_color_; }
    void set_text_color(Tint t) { text_color_ = t; }

    void draw(Canvas& canvas) override;

  private:
    std::string picture_;
    double slice_ = 0;
    std::string text_;
    double font_size_ = 12;
    Tint text_color_;
};

}  // namespace platform
