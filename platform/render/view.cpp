/*
 * Turns a camera node into the transform the world is drawn with, and keeps a stack of current
 * views whose last entry is in force. Position, limits, screen size and zoom are read afresh on
 * each call, so no cached transform can go stale. The stack holds bare pointers: a view must leave
 * it when it exits the tree.
 */
#include "platform/render/view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/context.h"

namespace platform {

namespace {

// The centre coordinate on one axis that keeps [c - half, c + half] inside [lo, lo + size].
double clamp_axis(double c, double half, double lo, double size) {
    // Also keeps the bounds of clamp in order: lo 0, size 400 and half 320 would give 320 and 80,
    // so the answer is the middle, 200.
    if (size <= 2 * half) return lo + size / 2;
    return std::clamp(c, lo + half, lo + size - half);
}

}  // namespace

void View::set_zoom(double zoom) {
    // The negated test refuses NaN as well; center() divides by the zoom.
    if (!(zoom > 0) || !std::isfinite(zoom)) {
        if (in_tree())
            context().log().error("View '" + name() + "': zoom " + std::to_string(zoom) +
                                  " refused");
        return;
    }
    zoom_ = zoom;
}

void View::set_screen_size(Vec2 size) {
    if (size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))
        screen_size_ = size;
}

Vec2 View::center() const {
    Node* t = target_.get();
    Vec2 c = t ? t->global_position() : global_position();
    if (limits_) {
        const Vec2 half = screen_size_ / (2 * zoom_);
        c.x = clamp_axis(c.x, half.x, limits_->x, limits_->w);
        c.y = clamp_axis(c.y, half.y, limits_->y, limits_->h);
    }
    return c;
}

Transform View::transform() const {
    // At zoom 2 on a 640 wide screen, centre x 100 gives offset 320 - 200 = 120, and 100 * 2 + 120
    // is 320 again.
    return Transform{screen_size_ / 2 - center() * zoom_, zoom_};
}

void View::set_current(bool current) {
    current_ = current;
    if (!in_tree()) return;
    Views* views = context().service<Views>();
    if (!views) return;
    views->remove(this);
    if (current) views->push(this);
}

void View::entered_tree() {
    Views* views = context().service<Views>();
    if (!views)
        context().log().error("View '" + name() + "': this tree keeps no views");
    else if (current_)
        views->push(this);
}

void View::exiting_tree() {
    if (Views* views = context().service<Views>()) views->remove(this);
}

Transform Views::world_transform() const {
    View* v = current();
    return v ? v->transform() : Transform{};
}

void Views::push(View* v) {
    remove(v);
    stack_.push_back(v);
}

void Views::remove(View* v) {
    std::erase(stack_, v);
}

}  // namespace platform
