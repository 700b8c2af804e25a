// Copies of 32-bit ARGB pixels that land on the same bytes as SDL's software blitters: the
// software canvas draws its pictures and texts with them, without the renderer's work around
// each copy, and stretches and tints several times faster than SDL's general per-pixel blitter.
#pragma once

#include <cstdint>
#include <vector>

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

// Copies `from` of `src` at its own size with its top left at `to`'s, `to` the same size and
// both wholly inside their pixels: blended as SDL's own blitter for a picture with an alpha
// channel blends (each channel a weighted sum cut to eight bits, alpha and colour alike), or
// copied when not `blend`. Returns false, drawing nothing, when the rectangles do not fit.
bool plain_copy(const ArgbPixels& src, PixelRect from, const ArgbPixels& dst, PixelRect to,
                bool blend);

// `src` turned by `degrees` (clockwise on the screen) about `centre` (in its pixels, from its
// top left), mirrored first if `mirror`, nearest pixel, as SDL's software renderer turns a
// picture: `out` receives the turned picture, clear where nothing of it lands, and the result
// says where its box lies from the unturned picture's top left. An empty box for a turn by a
// multiple of 90 degrees, which SDL turns another way.
PixelRect turned_copy(const ArgbPixels& src, double degrees, float centre_x, float centre_y,
                      bool mirror, std::vector<std::uint32_t>& out);

}  // namespace platform
