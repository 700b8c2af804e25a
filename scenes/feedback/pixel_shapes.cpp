/*
 * Rasterises shapes by testing the centre of each cell in a bounding box against a signed
 * distance, then filling that cell with the fill colour, with ink or not at all. The arrow and the
 * ring share this scheme; text gets its outline from shifted copies instead. Ink takes the fill's
 * alpha throughout, so an outline fades with its shape.
 */
#include "scenes/feedback/pixel_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>

namespace bonewild {
namespace {

using platform::Vec2;

// Twice the signed area of the triangle; divided by the length of a-b it is the distance of p from
// that line, as inside_by() uses it.
double cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// How far inside the triangle (a, b, c) the point lies, in px (negative outside).
double inside_by(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    double least = 1e9;
    for (auto [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        const double len = (v - u).length();
        // A triangle with a zero-length edge counts as outside, which also avoids dividing by
        // zero.
        if (len <= 0) return -1;
        least = std::min(least, cross(u, v, p) / len);
    }
    return least;
}

void cell(platform::Canvas& canvas, double x, double y, platform::Color c) {
    canvas.fill_rect({x, y, 1, 1}, c);
}

platform::Color with_alpha(platform::Color c, std::uint8_t a) {
    c.a = static_cast<std::uint8_t>(c.a * a / 255);
    return c;
}

}  // namespace

void draw_arrow(platform::Canvas& canvas, Vec2 at, double degrees, double length,
                platform::Color fill) {
    const double r = degrees * std::numbers::pi / 180;
    const Vec2 d{std::cos(r), std::sin(r)};
    const Vec2 n{-d.y, d.x};
    // The head takes the front 60 % of the length, the stem the rest: without its stem a
    // triangle turned at a slant reads as pointing the wrong way.
    const double half = length / 2;
    const Vec2 tip = at + d * half;
    // For length 20 the tip is 10 px ahead of the centre, the base 2 px behind it, and the head
    // reaches 7 px to each side.
    const Vec2 base = tip - d * (length * 0.6);
    Vec2 left = base + n * (length * 0.35), right = base - n * (length * 0.35);
    // One turning sense, so that inside is the positive side of every edge.
    if (cross(tip, left, right) < 0) std::swap(left, right);
    const double stem_half_width = std::max(1.5, length * 0.12);
    const double reach = half + 2;
    for (double y = std::floor(at.y - reach); y <= std::ceil(at.y + reach); ++y)
        for (double x = std::floor(at.x - reach); x <= std::ceil(at.x + reach); ++x) {
            const Vec2 p{x + 0.5, y + 0.5};
            const double along = (p.x - at.x) * d.x + (p.y - at.y) * d.y;
            const double across = std::abs((p.x - at.x) * n.x + (p.y - at.y) * n.y);
            // The least distance to the stem's tail, front end and sides. For length 20 it spans
            // -10 to 3 along the arrow, overlapping the head, which starts at -2.
            const double stem = std::min(
                {along + half, -half + length * 0.6 + 1 - along, stem_half_width - across});
            // The larger value joins the two shapes into one, so no ink is drawn where stem and
            // head meet.
            const double k = std::max(inside_by(tip, left, right, p), stem);
            if (k >= 0.5)
                cell(canvas, x, y, fill);
            else if (k >= -0.9)
                cell(canvas, x, y, with_alpha(kInk, fill.a));
        }
}

void draw_ground_ring(platform::Canvas& canvas, Vec2 at, double rx, platform::Color fill) {
    const double ry = std::max(1.0, rx / 2);
    const double ox = std::round(at.x), oy = std::round(at.y);
    for (double y = -ry - 2; y <= ry + 2; ++y)
        for (double x = -rx - 2; x <= rx + 2; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Distance from the ellipse's rim, roughly in px.
            const double rim = (std::sqrt((px * px) / (rx * rx) + (py * py) / (ry * ry)) - 1) * ry;
            // The measure is scaled by ry, so bands are about twice as wide along x: for rx 7, a
            // cell 9 px out gives (9/7 - 1) * 3.5 = 1 and still gets ink.
            if (std::abs(rim) <= 0.55)
                cell(canvas, ox + x, oy + y, fill);
            else if (std::abs(rim) <= 1.4)
                cell(canvas, ox + x, oy + y, with_alpha(kInk, fill.a));
        }
}

void draw_outlined_text(platform::Canvas& canvas, const std::string& text, Vec2 at, double size,
                        platform::Color fill, platform::TextAlign align) {
    const Vec2 measured = canvas.text_size(text, size);
    // Falls back to the font size when the canvas measures no height.
    const double h = measured.y > 0 ? measured.y : size;
    const Vec2 top{at.x, at.y - h};
    const platform::Color ink = with_alpha(kInk, fill.a);
    for (double dy = -1; dy <= 1; ++dy)
        for (double dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) canvas.draw_text(text, top + Vec2{dx, dy}, size, ink, align);
    // Drawn last, or the eight ink copies would cover it.
    canvas.draw_text(text, top, size, fill, align);
}

}  // namespace bonewild
