// Where the fixed logical picture sits in a window of any size: scaled to fit, centred, with
// black bars on the two sides that are too long. Pure arithmetic, shared by drawing and input.
#pragma once

#include <algorithm>
#include <optional>

#include "platform/core/vec2.h"
#include "platform/render/canvas.h"

namespace platform {

// The game's logical resolution: a 16:9 phone held sideways, in pixel-art pixels.
inline constexpr Vec2 kLogicalSize{640, 360};
// The window's size when it opens, and the size of a headless screenshot.
inline constexpr Vec2 kDefaultWindowSize{1280, 720};

struct Viewport {
    Vec2 logical = kLogicalSize;  // logical size
    double scale = 1;             // output pixels per logical pixel
    Vec2 offset;                  // top left of the logical area in output pixels

    // The logical area in output pixels.
    Rect area() const { return {offset.x, offset.y, logical.x * scale, logical.y * scale}; }
    Vec2 to_output(Vec2 logical_point) const { return logical_point * scale + offset; }

    // A window point to logical coordinates; nothing when it lies in a bar (or off the window).
    std::optional<Vec2> to_logical(Vec2 output_point) const {
        if (scale <= 0) return std::nullopt;
        Vec2 p = (output_point - offset) / scale;
        if (!(p.x >= 0 && p.y >= 0 && p.x < logical.x && p.y < logical.y)) return std::nullopt;
        return p;
    }
};

// Fits `logical` into an output of `output` pixels, keeping its shape.
inline Viewport fit_viewport(Vec2 output, Vec2 logical = kLogicalSize) {
    Viewport v;
    v.logical = logical;
    if (!(output.x > 0 && output.y > 0 && logical.x > 0 && logical.y > 0)) {
        v.scale = 0;
        return v;
    }
    v.scale = std::min(output.x / logical.x, output.y / logical.y);
    v.offset = {(output.x - logical.x * v.scale) / 2, (output.y - logical.y * v.scale) / 2};
    return v;
}

}  // namespace platform
