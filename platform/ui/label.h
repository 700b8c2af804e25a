// A label: a line of fixed-size text inside its rectangle. What it shows is a translation
// key (shown in the player's language), a number (shown as a whole decimal number), or text
// already built from numbers ("Lv. 7", "3 / 8").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace platform {

class Label : public Control {
  public:
    explicit Label(std::string name = "Label");

    // A translation key; the empty key shows nothing.
    void set_text(std::string key);
    // A number, shown without a fractional part (a record read back as reals shows 12, not
    // 12.0).
    void set_number(double value);
    void set_number(std::int64_t value);
    void set_number(int value) { set_number(static_cast<std::int64_t>(value)); }
    // Text shown as it is, for texts made of numbers.
    void set_plain_text(std::string text);

    // The key last set with set_text, empty in the other modes.
    const std::string& key() const { return is_key_ ? text_ : empty_; }
    // What the label shows now: the key's text while in a running tree (the key itself
    // outside one), or the number or plain text.
    std::string text() const;

    double font_size() const { return font_size_; }
    void set_font_size(double s) { font_size_ = s; }
    TextAlign align() const { return align_; }
    void set_align(TextAlign a) { align_ = a; }
    Tint text_color() const { return text_color_; }
    void set_text_color(Tint t) { text_color_ = t; }
    // Breaks the text into lines at spaces to fit the width (descriptions, prompts).
    bool wrap() const { return wrap_; }
    void set_wrap(bool on) { wrap_ = on; }

    void draw(Canvas& canvas) override;

    // A number as the labels show it: truncated toward zero, clamped to 64 bits, 0 for NaN.
    static std::string whole_number(double value);

  private:
    std::string text_;
    bool is_key_ = true;
    double font_size_ = 12;
    TextAlign align_ = TextAlign::Center;
    Tint text_color_;
    bool wrap_ = false;
    static inline const std::string empty_;
};

// Draws one line of text aligned inside `r` and centred vertically.
void draw_text_in(Canvas& canvas, const std::string& text, const Rect& r, double size, Color c,
                  TextAlign align);
// Splits `text` at spaces into lines no wider than `width` (a longer word keeps its own line).
std::vector<std::string> wrap_lines(Canvas& canvas, const std::string& text, double width,
                                    double size);

}  // namespace platform
