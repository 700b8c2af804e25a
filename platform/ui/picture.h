// A picture by file name (relative to the asset directory), stretched over the element's
// rectangle, or at its own size when the element has none. No file draws nothing.
#pragma once

#include <string>

#include "platform/ui/control.h"

namespace platform {

class Picture : public Control {
  public:
    explicit Picture(std::string name = "Picture");

    const std::string& picture() const { return file_; }
    void set_picture(std::string file) { file_ = std::move(file); }
    // Nine-slice margin in picture pixels: corners keep their size, edges and middle stretch.
    double slice() const { return slice_; }
    void set_slice(double margin) { slice_ = margin; }
    bool flip_h() const { return flip_h_; }
    void set_flip_h(bool on) { flip_h_ = on; }

    void draw(Canvas& canvas) override;

  private:
    std::string file_;
    double slice_ = 0;
    bool flip_h_ = false;
};

// Draws `file` over `r` (its own size when `r` is empty) with the colour factors `tint`.
// With a nine-slice margin above 0 the corners keep their size and the rest stretches.
void draw_picture_in(Canvas& canvas, const std::string& file, const Rect& r, Tint tint, bool flip_h,
                     double slice = 0);

}  // namespace platform
