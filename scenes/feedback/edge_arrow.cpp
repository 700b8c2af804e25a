#include "scenes/feedback/edge_arrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bonewild {

std::optional<EdgeArrow> edge_arrow(platform::Vec2 from, platform::Vec2 to, platform::Vec2 size) {
    if (to.x >= 0 && to.y >= 0 && to.x <= size.x && to.y <= size.y) return std::nullopt;
    const platform::Vec2 d = to - from;
    if (d.x == 0 && d.y == 0) return std::nullopt;
    const platform::Rect area = kArrowArea;
    // From a point held inside the area, along the line, to where it leaves the area.
    const platform::Vec2 o{std::clamp(from.x, area.x, area.x + area.w),
                           std::clamp(from.y, area.y, area.y + area.h)};
    double t = 1e9;
    if (d.x > 0) t = std::min(t, (area.x + area.w - o.x) / d.x);
    if (d.x < 0) t = std::min(t, (area.x - o.x) / d.x);
    if (d.y > 0) t = std::min(t, (area.y + area.h - o.y) / d.y);
    if (d.y < 0) t = std::min(t, (area.y - o.y) / d.y);
    platform::Vec2 at = o + d * std::max(0.0, t);
    // Out of the skull-power corner by the shorter way: up or left.
    const platform::Rect k = kArrowKeepOut;
    if (k.contains(at)) {
        if (at.x - k.x < at.y - k.y)
            at.x = k.x;
        else
            at.y = k.y;
    }
    return EdgeArrow{at, std::atan2(d.y, d.x) * 180 / std::numbers::pi};
}

}  // namespace bonewild
