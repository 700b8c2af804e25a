/*
 * Draws the base UI element and decides which element a touch reaches. A press that passes hears()
 * is emitted as gui_input and reported as handled, while press() emits at the centre without that
 * check. control_at() answers the same question without emitting, and touch_point() tries points
 * against it. Its quick path reads the tree's input listeners, so takes_touches_ and input
 * processing must change together, as set_takes_touches() does.
 */
#include "platform/ui/control.h"

#include <algorithm>
#include <cmath>

#include "platform/core/tree.h"

namespace platform {

namespace {
std::uint8_t channel(double v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    // Rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
    return static_cast<std::uint8_t>(std::lround(v * 255.0));
}
}  // namespace

Color to_color(const Tint& t) {
    return {channel(t.r), channel(t.g), channel(t.b), channel(t.a)};
}

Control::Control(std::string name) : Node(std::move(name)) {
    set_takes_touches(true);
}

Rect Control::global_rect() const {
    Vec2 p = global_position();
    return {p.x, p.y, size_.x, size_.y};
}

Tint Control::inherited_modulate() const {
    Tint t = modulate_;
    // Parents that are not controls add no factor but do not end the climb; 0.5 inside 0.5 gives
    // 0.25.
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

bool Control::hears(Vec2 p) const {
    return takes_touches_ && visible_in_tree() && global_rect().contains(p);
}

void Control::press() {
    const Rect r = global_rect();
    gui_input.emit({r.x + r.w / 2, r.y + r.h / 2});
}

bool Control::input(const InputEvent& ev) {
    if (ev.kind != InputEvent::Kind::TouchPress || !hears(ev.screen)) return false;
    gui_input.emit(ev.screen);
    return true;
}

namespace {
// Walks the subtree in reverse tree order (topmost first), as the tree dispatches touches.
Control* topmost(Node& n, Vec2 p) {
    // Children are asked before their parent, last child first; the test comes before the
    // decrement, so the unsigned index stops at zero.
    for (std::size_t i = n.child_count(); i-- > 0;)
        if (Control* hit = topmost(*n.child(i), p)) return hit;
    auto* c = dynamic_cast<Control*>(&n);
    return c && c->can_process() && c->hears(p) ? c : nullptr;
}
}  // namespace

Control* control_at(Node& root, Vec2 p) {
    // Below the whole running tree, the tree's input listeners in reverse are the same walk
    // cut down to the nodes that may hear a touch (a control that takes touches listens).
    if (Tree* tree = root.tree(); tree && &tree->root() == &root) {
        const auto& listeners = tree->input_listeners();
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            auto* c = dynamic_cast<Control*>(*it);
            if (c && c->can_process() && c->hears(p)) return c;
        }
        return nullptr;
    }
    return topmost(root, p);
}

std::optional<Vec2> touch_point(Control& c) {
    if (!c.visible_in_tree() || !c.takes_touches()) return std::nullopt;
    // The search starts at the very top, so that covering elements outside the control's own
    // branch count too.
    Node* root = &c;
    while (root->parent()) root = root->parent();
    const Rect r = c.global_rect();
    if (Vec2 centre{r.x + r.w / 2, r.y + r.h / 2}; control_at(*root, centre) == &c) return centre;
    constexpr int kSteps = 16;
    for (int j = 0; j < kSteps; ++j)
        for (int i = 0; i < kSteps; ++i) {
            // Samples cell middles, never the edges: a width of 160 is tried at 5, 15 and so on to
            // 155, row by row from the top. A gap narrower than a cell can be missed.
            Vec2 p{r.x + r.w * (i + 0.5) / kSteps, r.y + r.h * (j + 0.5) / kSteps};
            if (control_at(*root, p) == &c) return p;
        }
    return std::nullopt;
}

}  // namespace platform
