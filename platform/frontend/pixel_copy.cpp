/*
 * Fills target pixels row by row with source pixels that are stretched and tinted, taken at equal
 * size, or turned by an angle. Each entry point checks its input first and gives up before writing
 * a pixel. The two rectangle copies share those checks but not their blending: over()
 * premultiplies and divides by 255, weighted() cuts products by a shift, and their bytes differ.
 * With SSE2, blended rows go four pixels at a time through vector twins and the scalar loops
 * finish the row, so scalar and vector arithmetic must change together.
 */
#include "platform/frontend/pixel_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// The blitter's own arithmetic, step for step: tint, then premultiply, then alpha over. Each
// division by 255 truncates as the blitter's does, so the bytes match.
struct Tinted {
    // Channels from 0 to 255, held in 32 bits so that products with a pixel's channels do not
    // overflow.
    std::uint32_t r, g, b, a;
    // Set when the tint changes the colour channels or the alpha; a factor of 255 changes nothing
    // and is skipped.
    bool colour, alpha;
};

// Half-clear red 0x80FF0000 over white 0xFFFFFFFF: alpha 128 premultiplies red to 128, k is 127,
// and the sums give 0xFFFF7F7F.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d, const Tinted& t, bool blend) {
    std::uint32_t sa = s >> 24, sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    if (t.colour) sr = sr * t.r / 255, sg = sg * t.g / 255, sb = sb * t.b / 255;
    if (t.alpha) sa = sa * t.a / 255;
    // Without blending the tinted pixel keeps its straight colours; they are not multiplied by its
    // alpha.
    if (!blend) return sa << 24 | sr << 16 | sg << 8 | sb;
    if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
    const std::uint32_t k = 255 - sa;
    const std::uint32_t da = d >> 24, dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
    // A premultiplied channel is at most sa and the target's share at most 255 - sa, so no sum
    // passes 255 and carries into the next channel.
    return (sa + k * da / 255) << 24 | (sr + k * dr / 255) << 16 | (sg + k * dg / 255) << 8 |
           (sb + k * db / 255);
}

// SDL's per-pixel-alpha blitter for same-format pictures: each channel a weighted sum, each
// weight's product cut to eight bits, the alpha channel's own weight 255.
inline std::uint32_t weighted(std::uint32_t s, std::uint32_t d) {
    // Callers must take alpha 0 and 255 aside: at 255 a channel of 255 becomes 255 * 255 >> 8 =
    // 254, and at 0 the target would darken the same way.
    const std::uint32_t a = s >> 24, k = 255 - a;
    const std::uint32_t r = (((s >> 16) & 255) * a >> 8) + (((d >> 16) & 255) * k >> 8);
    const std::uint32_t g = (((s >> 8) & 255) * a >> 8) + (((d >> 8) & 255) * k >> 8);
    const std::uint32_t b = ((s & 255) * a >> 8) + ((d & 255) * k >> 8);
    // Alpha 128 over a solid target gives 127 + 126 = 253, so the target does not stay wholly
    // solid.
    const std::uint32_t al = (a * 255 >> 8) + ((d >> 24) * k >> 8);
    return al << 24 | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)
// The same arithmetic four pixels at a time, in sixteen-bit lanes (blue, green, red, alpha).
const __m128i kAlphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
// The intrinsic lists lanes from the highest down, so 255 sits in each pixel's alpha lane. Put in
// place of the alpha weight, it keeps alpha from being multiplied by itself.
const __m128i kAlpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);

// x / 255 in each lane, exactly: (x * 0x8081) >> 23 for every sixteen-bit x.
inline __m128i div255(__m128i x) {
    // The high half of the product is already a shift by 16, and 7 more make 23: 65025 gives
    // 32640, then 255. The multiply must be the unsigned one, as 0x8081 is negative as a short.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

inline __m128i alpha_in_each_lane(__m128i px) {
    // 0xFF picks lane 3, the alpha, four times in each half, so each of the two pixels gets its
    // own alpha.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
}

// over() on two widened pixels. Premultiplying by 255 changes nothing, so the blitter's test
// for an opaque pixel needs no counterpart here.
inline __m128i over2(__m128i s, __m128i d, __m128i tint) {
    // Products reach at most 255 * 255 = 65025, which still fits an unsigned sixteen-bit lane. The
    // tint comes first because the alpha read next must be the tinted one.
    s = div255(_mm_mullo_epi16(s, tint));
    const __m128i a = alpha_in_each_lane(s);
    // Colours are multiplied by alpha, and alpha by 255, which the division takes back out.
    s = div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_andnot_si128(kAlphaLanes, a), kAlpha255)));
    const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(s, div255(_mm_mullo_epi16(d, k)));
}

inline __m128i over4(__m128i s, __m128i d, __m128i tint) {
    const __m128i z = _mm_setzero_si128();
    // Unpacking with zero widens bytes to lanes, two pixels per half; the lanes stay within 255,
    // so packing back clips nothing.
    return _mm_packus_epi16(over2(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z), tint),
                            over2(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z), tint));
}

// weighted() on two widened pixels.
inline __m128i weighted2(__m128i s, __m128i d) {
    const __m128i a = alpha_in_each_lane(s);
    const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i own = _mm_or_si128(_mm_andnot_si128(kAlphaLanes, a), kAlpha255);
    // Each product is shifted before the addition, as in weighted(); adding first could overflow a
    // lane and would keep fractions the scalar code drops.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, own), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, k), 8));
}

// Four source pixels over four target pixels: a wholly clear one leaves the target's, a wholly
// solid one replaces it, the rest are weighted, as the blitter's branches do.
inline void weighted4(const std::uint32_t* in, std::uint32_t* out) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    const __m128i solid = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    // One bit per byte, so 0xFFFF means that all four pixels passed the test.
    const int clear_bits = _mm_movemask_epi8(clear), solid_bits = _mm_movemask_epi8(solid);
    if (clear_bits == 0xFFFF) return;
    if (solid_bits == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), s);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i z = _mm_setzero_si128();
    const __m128i mixed =
        _mm_packus_epi16(weighted2(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z)),
                         weighted2(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z)));
    // The clear and solid masks cannot overlap, so each pixel comes from just one of target,
    // source or mixture.
    const __m128i keep = _mm_or_si128(clear, solid);
    const __m128i r = _mm_or_si128(_mm_or_si128(_mm_and_si128(solid, s), _mm_and_si128(clear, d)),
                                   _mm_andnot_si128(keep, mixed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), r);
}
#endif

// Rejecting empty rectangles keeps the step divisions from dividing by zero, and the limit of
// 0xFFFF lets a size shifted left by 16 fit in 32 bits.
bool inside(const ArgbPixels& p, const PixelRect& r) {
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
    // An untinted copy can move solid pixels unchanged.
    const bool plain = !t.colour && !t.alpha;
    // Sixteen-bit fixed point from the middle of the first pixel, as the blitter steps.
    const std::uint32_t step_y = (std::uint32_t(from.h) << 16) / std::uint32_t(to.h);
    // Three pixels onto six: the step is 32768 and the start 16384, so the columns read are 0, 0,
    // 1, 1, 2, 2. The truncated step and half-step start keep the last index below the source
    // width.
    const std::uint32_t step_x = (std::uint32_t(from.w) << 16) / std::uint32_t(to.w);
    std::uint32_t at_y = step_y / 2;
    for (int y = 0; y < to.h; ++y, at_y += step_y) {
        // The pitch counts bytes, so the row offset is added before the cast and the column after
        // it.
        const auto* in = reinterpret_cast<const std::uint32_t*>(
                             src.pixels + std::ptrdiff_t(from.y + int(at_y >> 16)) * src.pitch) +
                         from.x;
        auto* out =
            reinterpret_cast<std::uint32_t*>(dst.pixels + std::ptrdiff_t(to.y + y) * dst.pitch) +
            to.x;
        std::uint32_t at_x = step_x / 2;
        if (plain && !blend) {
            for (int x = 0; x < to.w; ++x, at_x += step_x) out[x] = in[at_x >> 16];
        } else if (blend) {
            int x = 0;
#if defined(__SSE2__)
            // Same lane order as an unpacked pixel, blue lowest and alpha highest, given for two
            // pixels.
            const __m128i tv = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
            for (; x + 4 <= to.w; x += 4) {
                // The four positions are the ones the scalar loop would step through, so both read
                // the same source pixels.
                const std::uint32_t a0 = at_x >> 16, a1 = (at_x + step_x) >> 16,
                                    a2 = (at_x + 2 * step_x) >> 16, a3 = (at_x + 3 * step_x) >> 16;
                at_x += 4 * step_x;
                // Stretched samples need not be neighbours, so they are gathered one by one, the
                // leftmost in the lowest lane.
                const __m128i sv =
                    _mm_set_epi32(int(in[a3]), int(in[a2]), int(in[a1]), int(in[a0]));
                const __m128i alpha = _mm_srli_epi32(sv, 24);
                // Wholly clear pixels leave what lies under them, however they are tinted; wholly
                // solid, untinted ones replace it.
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF)
                    continue;
                // A tinted solid pixel must still go through over4(), since the tint may change
                // its colour or alpha.
                if (plain &&
                    _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), sv);
                    continue;
                }
                const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), over4(sv, dv, tv));
            }
#endif
            // Takes the last zero to three pixels of the row, or the whole row without SSE2; at_x
            // already stands at the next sample.
            for (; x < to.w; ++x, at_x += step_x) {
                const std::uint32_t s = in[at_x >> 16];
                const std::uint32_t a = s >> 24;
                // Same result as over(): with alpha 0 the target's weight is 255, and d * 255 /
                // 255 is d.
                if (a == 0) continue;
                out[x] = plain && a == 255 ? s : over(s, out[x], t, true);
            }
        } else {
            // Tinted but not blended: the target's old value is passed along but has no effect on
            // the result.
            for (int x = 0; x < to.w; ++x, at_x += step_x)
                out[x] = over(in[at_x >> 16], out[x], t, false);
        }
    }
    return true;
}

bool plain_copy(const ArgbPixels& src, PixelRect from, const ArgbPixels& dst, PixelRect to,
                bool blend) {
    // Nothing is scaled here, so unequal sizes are refused like rectangles that do not fit.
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
            // Row by row because the pitches may differ; the source and target rows must not
            // overlap, as memcpy requires.
            std::memcpy(out, in, std::size_t(to.w) * 4);
            continue;
        }
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= to.w; x += 4) weighted4(in + x, out + x);
#endif
        for (; x < to.w; ++x) {
            const std::uint32_t s = in[x], a = s >> 24;
            // The same three cases as weighted4(), so a pixel gets the same bytes in the vector
            // part of a row as in its tail.
            if (a == 255)
                out[x] = s;
            else if (a != 0)
                out[x] = weighted(s, out[x]);
        }
    }
    return true;
}

// Turns the corners forward to size the box, then walks the box and turns each of its pixels back
// into the source, so the result has no holes where forward mapping would skip pixels.
PixelRect turned_copy(const ArgbPixels& src, double degrees, float centre_x, float centre_y,
                      bool mirror, std::vector<std::uint32_t>& out) {
    if (!src.pixels || src.w <= 0 || src.h <= 0) return {};
    // 180 / 90 is the whole number 2 and stops here, as does 0; 45 / 90 = 0.5 goes on. These early
    // returns leave `out` as it was.
    if (static_cast<int>(degrees / 90) == degrees / 90) return {};
    const double cx = centre_x, cy = centre_y;
    const double radians = degrees * (3.14159265358979323846 / 180.0);
    const double sine = std::sin(radians), cosine = std::cos(radians);
    // The box about the turned pixels' centres, widened to whole pixels.
    double xs[4], ys[4];
    // Centres of the four corner pixels, half a pixel in from the picture's edges.
    const double corners[4][2] = {
        {0.5, 0.5}, {src.w - 0.5, 0.5}, {0.5, src.h - 0.5}, {src.w - 0.5, src.h - 0.5}};
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i][0] - cx, y = corners[i][1] - cy;
        xs[i] = cosine * x - sine * y + cx;
        ys[i] = sine * x + cosine * y + cy;
    }
    const int min_x =
        static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int max_x =
        static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int min_y =
        static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int max_y =
        static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    // A 4 by 2 picture turned 45 degrees about {2, 1} spans x 0.59 to 3.41 and y -0.41 to 2.41,
    // giving the box {0, -1, 4, 4}. Its origin can be negative.
    const PixelRect box{min_x, min_y, max_x - min_x, max_y - min_y};
    if (box.w <= 0 || box.h <= 0) return {};
    // Drops earlier contents and zeroes the box, so pixels skipped below stay clear.
    out.assign(std::size_t(box.w) * box.h, 0);
    // Each output pixel's centre turned back into the picture, in sixteen-bit fixed point.
    const int step_sin = static_cast<int>(-sine * 65536.0),
              step_cos = static_cast<int>(cosine * 65536.0);
    // The turning centre in the same fixed point, added back after the offset from it is turned.
    const int fixed_cx = static_cast<int>(cx * 65536.0), fixed_cy = static_cast<int>(cy * 65536.0);
    // Taken off so that the centre of source pixel k, at k + 0.5, lands on k itself.
    constexpr int kHalf = 1 << 15;
    for (int y = 0; y < box.h; ++y) {
        const double from_x = double(box.x) + 0.5 - cx, from_y = double(box.y) + y + 0.5 - cy;
        // Worked out afresh for each row, so the error of the truncated steps builds up only along
        // a row, not down the box.
        int sx = static_cast<int>((step_cos * from_x - step_sin * from_y) + fixed_cx - kHalf);
        int sy = static_cast<int>((step_sin * from_x + step_cos * from_y) + fixed_cy - kHalf);
        std::uint32_t* row = out.data() + std::size_t(y) * box.w;
        for (int x = 0; x < box.w; ++x, sx += step_cos, sy += step_sin) {
            // The shift rounds down, so a position just left of the picture gives -1 and not
            // column 0.
            int px = sx >> 16;
            const int py = sy >> 16;
            // A negative index turns into a huge unsigned one, so one comparison covers both ends.
            if (unsigned(px) >= unsigned(src.w) || unsigned(py) >= unsigned(src.h)) continue;
            // Flipped after the bounds test, which holds for the flipped column too: in a width of
            // 4, column 0 reads column 3.
            if (mirror) px = src.w - 1 - px;
            row[x] = reinterpret_cast<const std::uint32_t*>(src.pixels +
                                                            std::ptrdiff_t(py) * src.pitch)[px];
        }
    }
    return box;
}

}  // namespace platform
