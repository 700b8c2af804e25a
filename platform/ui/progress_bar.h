// A progress bar: a value between 0 and a range maximum, drawn as a filled share of the
// element's width. The value is kept within the range: set the maximum first when both grow.
#pragma once

#include <string>

#include "platform/ui/control.h"

namespace platform {

class ProgressBar : public Control {
  public:
    explicit ProgressBar(std::string name = "ProgressBar");

    double max_value() const { return max_; }
    // A maximum below 0 (or not finite) counts as 0; the value is cut to the new range.
    void set_max_value(double max);
    double value() const { return value_; }
    // Cut to 0 .. maximum; NaN counts as 0.
    void set_value(double v);
    // The filled share, 0 to 1 (0 when the range is empty).
    double ratio() const { return max_ > 0 ? value_ / max_ : 0.0; }

    Tint fill_color() const { return fill_; }
    void set_fill_color(Tint t) { fill_ = t; }

    void draw(Canvas& canvas) override;

  private:
    double max_ = 100;
    double value_ = 0;
    Tint fill_{0.2, 0.8, 0.2, 1};
};

}  // namespace platform
