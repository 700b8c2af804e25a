/*
 * Copies rectangles of 32-bit ARGB pixels, either stretched by nearest pixel with an optional
 * tint, or one to one without a tint. Both routines check the rectangles first, so a refused call
 * writes nothing, then walk the target row by row, and keep nothing between calls. Their blends
 * round differently: the stretched one divides by 255, the one-to-one copy shifts right by 8, so
 * they are not interchangeable byte for byte.
 */
#include "platform/frontend/scaled_copy.h"

#include <cstring>

namespace platform {

namespace {

// The blitter's own arithmetic, step for step: tint, then premultiply, then alpha over. Each
// division by 255 truncates as the blitter's does, so the bytes match.
struct Tinted {
    std::uint32_t r, g, b, a;
    // False when the tint is 255 there; multiplying and dividing by 255 changes nothing, so the
    // step can be skipped.
    bool colour, alpha;
};

inline std::uint32_t over(std::uint32_t s, std::uint32_t d, const Tinted& t, bool blend) {
    std::uint32_t sa = s >> 24, sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    if (t.colour) sr = sr * t.r / 255, sg = sg * t.g / 255, sb = sb * t.b / 255;
    if (t.alpha) sa = sa * t.a / 255;
    // Without blending the colours stay unmultiplied by alpha, and d has no effect.
    if (!blend) return sa << 24 | sr << 16 | sg << 8 | sb;
    if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
    const std::uint32_t k = 255 - sa;
    const std::uint32_t da = d >> 24, dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
    // No channel carries into its neighbour: a premultiplied colour is at most sa, and the target
    // adds at most 255 - sa. Half-clear red 0x80FF0000 over solid blue 0xFF0000FF gives
    // 0xFF80007F.
    return (sa + k * da / 255) << 24 | (sr + k * dr / 255) << 16 | (sg + k * dg / 255) << 8 |
           (sb + k * db / 255);
}

bool inside(const ArgbPixels& p, const PixelRect& r) {
    // The 0xFFFF limit keeps a size shifted left by 16 within 32 bits; 65536 would wrap to 0.
    return r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= p.w && r.y + r.h <= p.h &&
           r.w <= 0xFFFF && r.h <= 0xFFFF;
}

}  // namespace

bool scaled_copy(const ArgbPixels& src, PixelRect from, const ArgbPixels& dst, PixelRect to,
                 bool blend, Color tint) {
    if (!src.pixels || !dst.pixels || !inside(src, from) || !inside(dst, to)) return false;
    const Tinted t{
        tint.r,       tint.g, tint.b, tint.a, tint.r != 255 || tint.g != 255 || tint.b != 255,
        tint.a != 255};
    const bool plain = !t.colour && !t.alpha;
    // Sixteen-bit fixed point from the middle of the first pixel, as the blitter steps.
    const std::uint32_t step_y = (std::uint32_t(from.h) << 16) / std::uint32_t(to.h);
    // Rounding the step down keeps the last index inside the source. For 2 pixels onto 5 the step
    // is 26214, and positions 13107, 39321, 65535, 91749 and 117963 pick pixels 0, 0, 0, 1, 1.
    const std::uint32_t step_x = (std::uint32_t(from.w) << 16) / std::uint32_t(to.w);
    std::uint32_t at_y = step_y / 2;
    for (int y = 0; y < to.h; ++y, at_y += step_y) {
        // The pitch counts bytes, so the row is found before the cast; from.x counts pixels, so it
        // is added after.
        const auto* in = reinterpret_cast<const std::uint32_t*>(
                             src.pixels + std::ptrdiff_t(from.y + int(at_y >> 16)) * src.pitch) +
                         from.x;
        auto* out =
            reinterpret_cast<std::uint32_t*>(dst.pixels + std::ptrdiff_t(to.y + y) * dst.pitch) +
            to.x;
        std::uint32_t at_x = step_x / 2;
        if (plain && !blend) {
            for (int x = 0; x < to.w; ++x, at_x += step_x) out[x] = in[at_x >> 16];
        } else if (plain) {
            // Most of a pixel-art picture is wholly clear or wholly solid: nothing to blend.
            for (int x = 0; x < to.w; ++x, at_x += step_x) {
                const std::uint32_t s = in[at_x >> 16];
                const std::uint32_t a = s >> 24;
                // Both shortcuts give what over would: s at alpha 255, the old pixel at alpha 0.
                if (a == 255)
                    out[x] = s;
                else if (a != 0)
                    out[x] = over(s, out[x], t, true);
            }
        } else if (blend) {
            // A wholly clear pixel leaves what lies under it, however it is tinted.
            for (int x = 0; x < to.w; ++x, at_x += step_x) {
                const std::uint32_t s = in[at_x >> 16];
                if (s >> 24 != 0) out[x] = over(s, out[x], t, true);
            }
        } else {
            for (int x = 0; x < to.w; ++x, at_x += step_x)
                out[x] = over(in[at_x >> 16], out[x], t, false);
        }
    }
    return true;
}

bool plain_copy(const ArgbPixels& src, PixelRect from, const ArgbPixels& dst, PixelRect to,
                bool blend) {
    if (!src.pixels || !dst.pixels || from.w != to.w || from.h != to.h || !inside(src, from) ||
        !inside(dst, to))
        return false;
    for (int y = 0; y < to.h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(
                             src.pixels + std::ptrdiff_t(from.y + y) * src.pitch) +
                         from.x;
        auto* out =
            reinterpret_cast<std::uint32_t*>(dst.pixels + std::ptrdiff_t(to.y + y) * dst.pitch) +
            to.x;
        if (!blend) {
            // The source and target rows must not overlap here, as memcpy requires.
            std::memcpy(out, in, std::size_t(to.w) * 4);
            continue;
        }
        for (int x = 0; x < to.w; ++x) {
            const std::uint32_t s = in[x], a = s >> 24;
            if (a == 255) {
                out[x] = s;
            } else if (a != 0) {
                // Source alpha weighs the colours; the alpha channel weighs the source's by 255.
                const std::uint32_t d = out[x], k = 255 - a;
                // Each product is shifted on its own, and merging them would change bytes: white
                // at alpha 128 over white gives 127 + 126 = 253, not 254. The sum stays below 256,
                // so nothing spills into the next channel.
                const std::uint32_t r = (((s >> 16) & 255) * a >> 8) + (((d >> 16) & 255) * k >> 8);
                const std::uint32_t g = (((s >> 8) & 255) * a >> 8) + (((d >> 8) & 255) * k >> 8);
                const std::uint32_t b = ((s & 255) * a >> 8) + ((d & 255) * k >> 8);
                const std::uint32_t al = (a * 255 >> 8) + ((d >> 24) * k >> 8);
                out[x] = al << 24 | r << 16 | g << 8 | b;
            }
        }
    }
    return true;
}

}  // namespace platform
