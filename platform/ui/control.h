// The UI kit's base element: a rectangle in screen coordinates that may take touches.
// Labels, pictures, buttons, progress bars and popups build on it.
#pragma once

#include <optional>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/node.h"
#include "platform/core/signal.h"
#include "platform/render/canvas.h"

namespace platform {

// Colour factors, each 0 to 1, that multiply an element's drawing.
struct Tint {
    double r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Tint&) const = default;
    constexpr Tint operator*(const Tint& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Tint white() { return {}; }
    static constexpr Tint clear() { return {0, 0, 0, 0}; }
};

// A tint applied to a colour, for the canvas.
Color to_color(const Tint& t);

class Control : public Node {
  public:
    explicit Control(std::string name = "Control");

    Vec2 size() const { return size_; }
    void set_size(Vec2 s) { size_ = s; }
    // The rectangle in screen coordinates (the root's).
    Rect global_rect() const;

    // `modulate` multiplies this element and every element inside it; `self_modulate` only
    // this element's own drawing.
    Tint modulate() const { return modulate_; }
    void set_modulate(Tint t) { modulate_ = t; }
    Tint self_modulate() const { return self_modulate_; }
    void set_self_modulate(Tint t) { self_modulate_ = t; }
    // The product of this element's and every enclosing element's `modulate`.
    Tint inherited_modulate() const;

    // A plain filled rectangle behind the element's content; clear draws nothing.
    Tint color() const { return color_; }
    void set_color(Tint t) { color_ = t; }

    // Whether a touch on the element stops here. Controls and buttons take touches; labels
    // and pictures let them through to what lies beneath. One that takes touches listens for
    // input, so that the tree's listeners hold every control a touch may reach.
    bool takes_touches() const { return takes_touches_; }
    void set_takes_touches(bool on);

    // Raised at the start of a touch on the element (the press), with the screen point. The
    // touch goes to the topmost visible element that takes touches, and no further.
    Signal<Vec2> gui_input;

    // Whether a touch at `p` stops at this element (visible, taking touches, inside).
    bool hears(Vec2 p) const;

    // Presses the element as a touch on its centre would (the keyboard's confirm and back).
    void press();

    // Whether a press does nothing now (a locked slot, say): the keyboard's focus passes over
    // it. A touch still stops here, and does nothing.
    bool inert() const { return inert_; }
    void set_inert(bool on) { inert_ = on; }

    // What Back presses while the player is in this element: a popup's own close control or
    // dim area, a screen's own Back button; null for none. Back so takes the very path its
    // owner gave that control, with all it lifts or forgets.
    Control* back_control() const { return back_control_.get(); }
    void set_back_control(Control* c) { back_control_ = Handle<Control>(c); }

    void draw(Canvas& canvas) override;

  protected:
    bool input(const InputEvent& ev) override;
    // The colour factors for this element's own drawing.
    Tint draw_tint() const { return inherited_modulate() * self_modulate_; }

  private:
    Vec2 size_;
    Tint modulate_;
    Tint self_modulate_;
    Tint color_ = Tint::clear();
    bool takes_touches_ = false;
    bool inert_ = false;
    Handle<Control> back_control_;
};

// The element that a touch at `p` would reach below `root`: the last visible, running
// control in tree order that takes touches and holds the point. Null for none.
Control* control_at(Node& root, Vec2 p);
// A point where a touch reaches `c` itself: its centre, else the first uncovered point of a
// grid over it. Nothing when it is hidden or covered all over (by an open popup, say).
std::optional<Vec2> touch_point(Control& c);

}  // namespace platform
