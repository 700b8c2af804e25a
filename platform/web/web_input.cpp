/*
 * Turns the browser's key codes and pointer presses into InputEvents. key() looks the code up in
 * the table, records it in down_ and counts held directions in held_; update_move then reports the
 * joint direction when it differs from sent_. web_touch stands apart and keeps no state.
 */
#include "platform/web/web_input.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

struct KeyRow {
    std::string_view code;
    Action action;
    std::optional<Action> with_shift = std::nullopt;
};

constexpr std::array<KeyRow, 14> kKeys = {{
    {"ArrowUp", Action::Up},
    {"ArrowDown", Action::Down},
    {"ArrowLeft", Action::Left},
    {"ArrowRight", Action::Right},
    {"KeyW", Action::Up},
    {"KeyS", Action::Down},
    {"KeyA", Action::Left},
    {"KeyD", Action::Right},
    {"Enter", Action::Confirm},
    {"NumpadEnter", Action::Confirm},
    {"Space", Action::Confirm},
    {"Escape", Action::Back},
    {"Backspace", Action::Back},
    {"Tab", Action::Next, Action::Previous},
}};
constexpr KeyRow kPause{"KeyP", Action::Pause};

bool is_direction(Action a) {
    // Counts on the directions being the first Action values, 0 to 3, since they also index held_.
    return static_cast<int>(a) <= static_cast<int>(Action::Right);
}

// Focus moves repeat while their key is held; a press or a step back does not.
bool repeats(Action a) {
    return is_direction(a) || a == Action::Next || a == Action::Previous;
}

const KeyRow* row_of(std::string_view code) {
    for (const KeyRow& r : kKeys)
        if (r.code == code) return &r;
    return code == kPause.code ? &kPause : nullptr;
}

}  // namespace

void WebKeys::key(std::string_view code, bool down, bool repeat, bool shift,
                  std::vector<InputEvent>& out) {
    const KeyRow* row = row_of(code);
    if (!row) return;
    const Action action = shift && row->with_shift ? *row->with_shift : row->action;
    // The table's own text outlives every event, so a code is kept by the row's view.
    const auto at = std::find(down_.begin(), down_.end(), row->code);
    if (down) {
        if (repeat || at != down_.end()) {
            // A repeat of a key not in down_ can still give a press, but does not count as held:
            // after release_all a direction needs a fresh press.
            if (repeat && repeats(action)) out.push_back(InputEvent::press(action));
            return;
        }
        down_.push_back(row->code);
        // A count and not a flag, because two keys share a direction: with ArrowUp and KeyW down,
        // letting one go leaves 1 and the movement goes on.
        if (is_direction(action)) ++held_[static_cast<int>(action)];
        out.push_back(InputEvent::press(action));
    } else {
        if (at == down_.end()) return;
        down_.erase(at);
        if (is_direction(row->action)) --held_[static_cast<int>(row->action)];
    }
    update_move(out);
}

void WebKeys::release_all(std::vector<InputEvent>& out) {
    std::fill(std::begin(held_), std::end(held_), 0);
    down_.clear();
    update_move(out);
}

void WebKeys::update_move(std::vector<InputEvent>& out) {
    const auto on = [this](Action a) { return held_[static_cast<int>(a)] > 0 ? 1.0 : 0.0; };
    // Opposite keys cancel to 0, y grows downwards, and a diagonal such as (1, 1) is not scaled to
    // length 1.
    const Vec2 v{on(Action::Right) - on(Action::Left), on(Action::Down) - on(Action::Up)};
    if (v == sent_) return;
    sent_ = v;
    out.push_back(InputEvent::moving(v));
}

std::optional<InputEvent> web_touch(Vec2 at, Vec2 size, Vec2 logical) {
    auto p = fit_viewport(size, logical).to_logical(at);
    if (!p) return std::nullopt;
    return InputEvent{InputEvent::Kind::TouchPress, *p};
}

}  // namespace platform
