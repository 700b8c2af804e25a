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

// Where `src_size` pixels of a picture land on the output when drawn with `p` under `t` in
// `v`: the box before any turn, the pivot within it (which a turn goes about), the pivot's
// place, and whether the picture is mirrored (a negative horizontal scale mirrors it as
// `flip_h` does; a negative vertical one is taken as its size). Both canvases place pictures
// by it, so that the browser draws where the window does.
struct OutputPlacement {
    Rect box;
    Vec2 pivot;
    Vec2 at;
    bool flip = false;
};
inline OutputPlacement place_on_output(const SpriteParams& p, Vec2 src_size, const Transform& t,
                                       const Viewport& v) {
    const double k = t.zoom * v.scale;
    OutputPlacement o;
    o.at = v.to_output(t.apply(p.pos));
    o.flip = p.flip_h;
    Vec2 scale = p.scale;
    if (scale.x < 0) o.flip = !o.flip, scale.x = -scale.x;
    if (scale.y < 0) scale.y = -scale.y;
    o.pivot = {p.pivot.x * scale.x * k, p.pivot.y * scale.y * k};
    o.box = {o.at.x - o.pivot.x, o.at.y - o.pivot.y, src_size.x * scale.x * k,
             src_size.y * scale.y * k};
    return o;
}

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
