// A stretched copy of 32-bit ARGB pixels, nearest pixel, that lands on the same bytes as SDL's
// software blitter: the software canvas draws its stretched pictures (trees squashed by their
// idle clip, panels and bars drawn wider than their pictures) with it, several times faster
// than SDL's general per-pixel blitter, and leaves every other copy to SDL.
#pragma once

#include <cstdint>

#include "platform/render/canvas.h"

namespace platform {

// 0xAARRGGBB pixels, `pitch` bytes from one row to the next.
struct ArgbPixels {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Copies `from` of `src` stretched onto `to` of `dst`, both wholly inside their pixels and
// neither empty. Blended over what lies there when `blend` (alpha over, as SDL's BLEND mode),
// else written over it; each channel is first tinted by `tint` as SDL's colour and alpha
// modulation do. Returns false, drawing nothing, when the rectangles do not fit.
bool scaled_copy(const ArgbPixels& src, PixelRect from, const ArgbPixels& dst, PixelRect to,
                 bool blend, Color tint);

}  // namespace platform
