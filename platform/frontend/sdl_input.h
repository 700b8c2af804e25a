// Which pointer presses are touches for the game. SDL makes mouse events out of touches and
// touches out of the mouse; each tap must count once, so the made-up ones are dropped: a left
// mouse press from the mouse itself, or a finger that is not the mouse in disguise, each give
// one touch press at logical coordinates. Presses in the letterbox bars are not touches.
#pragma once

#include <optional>

#include "platform/core/input.h"
#include "platform/render/canvas_viewport.h"

namespace platform {

struct PointerPress {
    enum class Source { Mouse, Finger };
    Source source = Source::Mouse;
    bool synthesized = false;  // made by SDL from the other source
    bool left_button = true;   // mouse only
    // Mouse: window coordinates. Finger: 0..1 across the window (SDL clamps it to the edge).
    Vec2 point;
};

// `window` is the window's size in the same units as mouse coordinates.
std::optional<InputEvent> touch_press(const PointerPress& press, Vec2 window,
                                      Vec2 logical = kLogicalSize);

}  // namespace platform
