/*
 * Brings mouse and finger presses to window coordinates first, so that one viewport fit serves
 * both.
 */
#include "platform/frontend/sdl_input.h"

namespace platform {

std::optional<InputEvent> touch_press(const PointerPress& press, Vec2 window, Vec2 logical) {
    if (press.synthesized) return std::nullopt;
    Vec2 at = press.point;
    if (press.source == PointerPress::Source::Mouse) {
        if (!press.left_button) return std::nullopt;
    } else {
        // A finger at 0.5 across an 800 wide window becomes 400.
        at = {at.x * window.x, at.y * window.y};
    }
    auto p = fit_viewport(window, logical).to_logical(at);
    if (!p) return std::nullopt;
    return InputEvent{InputEvent::Kind::TouchPress, *p};
}

}  // namespace platform
