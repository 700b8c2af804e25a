/*
 * Gives a node a rectangle, a fill colour and touch handling. Drawing and hit testing both use
 * `global_rect()`, so what is painted is also what can be pressed. Tints are multiplied as
 * fractions and become 8-bit channels only when something is drawn.
 */
#include "platform/ui_control.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::uint8_t channel(double v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    // Rounds to the nearest step, halves upwards: 0.5 gives 127.5 and so 128. The checks above
    // keep the result within a byte.
    return static_cast<std::uint8_t>(std::lround(v * 255.0));
}
}  // namespace

Color to_color(const Tint& t) { return {channel(t.r), channel(t.g), channel(t.b), channel(t.a)}; }

Control::Control(std::string name) : Node(std::move(name)) { set_takes_touches(true); }

Rect Control::global_rect() const {
    Vec2 p = global_position();
    return {p.x, p.y, size_.x, size_.y};
}

Tint Control::inherited_modulate() const {
    Tint t = modulate_;
    // Ancestors that are not controls add no tint but do not end the walk, so controls above them
    // still count.
    for (const Node* n = parent(); n; n = n->parent())
        if (auto* c = dynamic_cast<const Control*>(n)) t = t * c->modulate_;
    return t;
}

void Control::set_takes_touches(bool on) {
    takes_touches_ = on;
    set_process_input(on);
}

void Control::draw(Canvas& canvas) {
    if (color_.a <= 0) return;
    canvas.fill_rect(global_rect(), to_color(color_ * draw_tint()));
}

bool Control::input(const InputEvent& ev) {
    if (ev.kind != InputEvent::Kind::TouchPress || !takes_touches_ || !visible_in_tree()) return false;
    if (!global_rect().contains(ev.screen)) return false;
    // Listeners get the point in screen coordinates, not relative to this control.
    gui_input.emit(ev.screen);
    return true;
}

}  // namespace platform
