// Where the arrow that points to something off screen stands: on the screen's edge, on the
// line from the hero toward it, kept clear of the HUD's corners.
#pragma once

#include <optional>

#include "platform/core/vec2.h"
#include "platform/render/canvas.h"

namespace bonewild {

struct EdgeArrow {
    platform::Vec2 at;  // the arrow's centre, a screen point
    double angle = 0;   // degrees, clockwise from the right (the screen's y grows downwards)
};

// Inside this rectangle the arrows stand: a margin from each side, and below the top bar
// and the kill counter.
inline constexpr platform::Rect kArrowArea{14, 60, 640 - 28, 360 - 60 - 14};
// The skull-power corner, bottom right, which the arrows keep out of.
inline constexpr platform::Rect kArrowKeepOut{548, 268, 92, 92};

// The arrow from `from` toward `to` (screen points on a screen of `size`), or none when `to`
// is on the screen.
std::optional<EdgeArrow> edge_arrow(platform::Vec2 from, platform::Vec2 to, platform::Vec2 size);

}  // namespace bonewild
