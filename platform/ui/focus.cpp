#include "platform/ui/focus.h"

#include <cmath>
#include <limits>

#include "platform/core/tree.h"
#include "platform/ui/button.h"
#include "platform/ui/popup.h"

namespace platform {
namespace {

Vec2 centre(const Control& c) {
    const Rect r = c.global_rect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// Every shown node's subtree in tree order; a hidden node hides all it holds.
template <class F>
void walk_shown(Node& n, F&& f) {
    for (const auto& child : n.children()) {
        if (!child->visible()) continue;
        f(*child);
        walk_shown(*child, f);
    }
}

bool is_below(const Node& n, const Node* top) {
    for (const Node* p = &n; p; p = p->parent())
        if (p == top) return true;
    return false;
}

// A touch on the button's centre would reach it, and its press would do something. (A button
// covered in the middle is no place for the focus, even if a touch could still reach an edge
// of it; and one look is cheap.)
bool reachable(Button& b) {
    Node* root = &b;
    while (root->parent()) root = root->parent();
    return !b.inert() && b.can_process() && b.takes_touches() && b.visible_in_tree() &&
           control_at(*root, centre(b)) == &b;
}

}  // namespace

FocusNavigator::FocusNavigator() : Node("FocusNavigator") {
    set_pause_mode(PauseMode::Process);
    set_process(true);
    set_process_input(true);
}

void FocusNavigator::ready() {
    tree()->input_heard.connect(this, [this](const InputEvent& ev) { heard(ev); });
}

std::vector<Button*> FocusNavigator::reachable_buttons(Node& screen) {
    std::vector<Button*> out;
    walk_shown(screen, [&](Node& n) {
        auto* b = dynamic_cast<Button*>(&n);
        if (b && reachable(*b)) out.push_back(b);
    });
    return out;
}

bool FocusNavigator::usable(Button* b) const {
    Node* screen = tree() ? tree()->current_screen() : nullptr;
    return b && screen && is_below(*b, screen) && reachable(*b);
}

void FocusNavigator::focus_first() {
    Node* screen = tree()->current_screen();
    const auto buttons = screen ? reachable_buttons(*screen) : std::vector<Button*>{};
    focused_ = Handle<Button>(buttons.empty() ? nullptr : buttons.front());
}

// Remembers whether the focus showed before this action, then shows it; a touch hides it.
void FocusNavigator::heard(const InputEvent& ev) {
    if (ev.kind == InputEvent::Kind::TouchPress) {
        shown_ = false;
    } else if (ev.kind == InputEvent::Kind::ActionPress) {
        shown_before_ = shown_ && usable(focused_.get());
        if (ev.action == Action::Back || ev.action == Action::Pause) shown_ = seek_ = true;
    }
}

// A focus that went away (covered, hidden, or freed with its screen), or one that Back asked
// for, is looked for once, not every frame.
void FocusNavigator::update(double) {
    if (shown_ && (focused_.get() ? !usable(focused_.get()) : seek_ || had_focus_)) focus_first();
    seek_ = false;
    had_focus_ = focused_.get() != nullptr;
}

bool FocusNavigator::input(const InputEvent& ev) {
    if (ev.kind != InputEvent::Kind::ActionPress) return false;
    // A Pause that nobody on the screen took (a menu, a world under a popup) is a Back.
    if (ev.action == Action::Back || ev.action == Action::Pause) return back();
    shown_ = true;
    if (!shown_before_) {
        // The player sees where the focus is before it moves or presses anything.
        if (!usable(focused_.get())) focus_first();
        return focused_.get() != nullptr;
    }
    Button* b = focused_.get();
    switch (ev.action) {
        case Action::Next:
            step(1);
            return true;
        case Action::Previous:
            step(-1);
            return true;
        case Action::Confirm:
            b->press();
            return true;
        default:
            move_toward(action_direction(ev.action));
            return true;
    }
}

// The topmost open popup closes as its own close control closes it; with none open, the
// screen's own Back is pressed, if it has one and it shows.
bool FocusNavigator::back() {
    Node* screen = tree()->current_screen();
    if (!screen) return false;
    if (Popup* open = top_open_popup(*screen)) {
        open->close();
        return true;
    }
    auto* own = dynamic_cast<Control*>(screen);
    Control* back = own ? own->back_control() : nullptr;
    if (!back || !back->visible_in_tree()) return false;
    back->press();
    return true;
}

// The nearest button whose centre lies that way, going straight counting less than going
// aside; none that way leaves the focus where it is.
void FocusNavigator::move_toward(Vec2 direction) {
    Button* from = focused_.get();
    const Vec2 c0 = centre(*from);
    Button* best = nullptr;
    double best_score = std::numeric_limits<double>::infinity();
    for (Button* b : reachable_buttons(*tree()->current_screen())) {
        if (b == from) continue;
        const Vec2 d = centre(*b) - c0;
        const double along = d.dot(direction);
        if (along < 1) continue;
        const double aside = std::abs(d.x * direction.y - d.y * direction.x);
        const double score = along + 2 * aside;
        if (score < best_score) {
            best = b;
            best_score = score;
        }
    }
    if (best) focused_ = Handle<Button>(best);
}

void FocusNavigator::step(int by) {
    const auto buttons = reachable_buttons(*tree()->current_screen());
    if (buttons.empty()) return;
    const auto n = static_cast<long>(buttons.size());
    long at = 0;
    for (long i = 0; i < n; ++i)
        if (buttons[static_cast<std::size_t>(i)] == focused_.get()) at = i;
    focused_ = Handle<Button>(buttons[static_cast<std::size_t>(((at + by) % n + n) % n)]);
}

void FocusNavigator::draw_highlight(Canvas& canvas) const {
    const Button* b = focused_.get();
    if (!shown_ || !b || !b->visible_in_tree()) return;
    canvas.set_transform({});
    const Rect r = b->global_rect();
    for (double grow = 1; grow <= 2; ++grow)
        canvas.outline_rect({r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow}, kHighlight);
}

Popup* top_open_popup(Node& top) {
    Popup* last = nullptr;
    walk_shown(top, [&](Node& n) {
        if (auto* p = dynamic_cast<Popup*>(&n); p && p->is_open()) last = p;
    });
    return last;
}

}  // namespace platform
